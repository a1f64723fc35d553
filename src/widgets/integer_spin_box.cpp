/*
 * Steps and checks a number that is kept only as the text of the line edit and parsed again at
 * each use.
 */
#include "widgets/integer_spin_box.h"

#include "widgets/guard.h"

#include <QLineEdit>
#include <limits>

namespace morvane {

TIntegerSpinBox::TIntegerSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight);
    // textEdited reports the user's typing but not setText, so SetText stays silent and stepBy has
    // to call OnChange itself.
    Connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (OnChange)
            OnChange();
    });
}

QString TIntegerSpinBox::Text() const {
    return lineEdit()->text();
}

void TIntegerSpinBox::SetText(const QString& text) {
    lineEdit()->setText(text);
}

QValidator::State TIntegerSpinBox::validate(QString& input, int&) const {
    // Both are stages on the way to a number and must pass, or a negative one could not be typed.
    // Numbers beyond 64 bits fail to parse and are refused.
    if (input.isEmpty() || input == u"-")
        return QValidator::Intermediate;
    bool number = false;
    input.toLongLong(&number);
    return number ? QValidator::Acceptable : QValidator::Invalid;
}

void TIntegerSpinBox::stepBy(int steps) {
    bool number = false;
    const qint64 value = Text().toLongLong(&number);
    // An empty box starts from 0; the ends of the range hold.
    qint64 stepped = steps;
    // A step of 10 from 9223372036854775805 overflows and stops at 9223372036854775807.
    if (number && __builtin_add_overflow(value, qint64(steps), &stepped))
        stepped = steps > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    SetText(QString::number(stepped));
    if (OnChange)
        OnChange();
}

QAbstractSpinBox::StepEnabled TIntegerSpinBox::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    bool number = false;
    const qint64 value = Text().toLongLong(&number);
    // Text that is no number can go either way, since stepBy then counts from 0.
    if (!number)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (value < std::numeric_limits<qint64>::max())
        enabled |= StepUpEnabled;
    if (value > std::numeric_limits<qint64>::min())
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace morvane
