/*
 * Computes like a pocket calculator, strictly left to right, and hands the result to a callback.
 * Clicks and keystrokes both end in Press, which is the whole state machine. accumulator_ holds
 * the value before the waiting operation in pending_, entry_ the digits being typed, and the
 * display the current operand. An empty entry_ means that the display shows a computed or loaded
 * value, which the next digit replaces. AddCalculatorButton ties a pad to a line edit.
 */
#include "gui/grids/data_grid/calculator_pad.h"

#include "gui/grids/data_grid/popup_grid.h"
#include "widgets/guard.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace morvane {
namespace {

// Laid out as on the pad. Press compares these very strings, so a key changed here must be changed
// there too.
constexpr const char* kKeys[5][4] = {
    {"C", "←", "%", "/"}, {"7", "8", "9", "*"}, {"4", "5", "6", "-"}, {"1", "2", "3", "+"}, {"±", "0", ".", "="}};

bool IsOperation(QChar key) {
    return key == u'+' || key == u'-' || key == u'*' || key == u'/';
}

} // namespace

TCalculatorPad::TCalculatorPad(QWidget* parent) : QWidget(parent), display_(new QLabel("0")) {
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::StyledPanel);
    display_->setMinimumHeight(26);
    display_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    display_->setAccessibleName(tr("Result"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(display_, 0, 0, 1, 4);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            const QString key = QString::fromUtf8(kKeys[row][column]);
            auto* button = new QPushButton(key);
            // A click must not take the focus from the pad, or the keyboard would stop reaching
            // keyPressEvent.
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumSize(36, 26);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            Connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
            layout->addWidget(button, row + 1, column);
        }
    setFocusPolicy(Qt::StrongFocus);
}

// Resets all state, which also makes it the "C" key. With entry_ empty and nothing pending, an
// operation pressed next takes the loaded value as its left side.
void TCalculatorPad::SetText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    accumulator_ = 0;
    pending_ = {};
    error_ = false;
    entry_.clear();
    Show(ok ? value : 0);
}

QString TCalculatorPad::Text() const {
    return display_->text();
}

void TCalculatorPad::Show(double value) {
    error_ = !std::isfinite(value);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    display_->setText(error_ ? tr("Error") : QString::number(value, 'g', 15));
}

// Takes the operand from the display, so results of "%" and "±" count as well as typed digits.
// With nothing pending the operand becomes the accumulator. For 2 + 3 * 4 = the accumulator goes
// 2, 5, 20.
void TCalculatorPad::Apply() {
    const double operand = display_->text().toDouble();
    switch (pending_.unicode()) {
    case u'+': accumulator_ += operand; break;
    case u'-': accumulator_ -= operand; break;
    case u'*': accumulator_ *= operand; break;
    // NAN makes Show raise the error state, as an overflow to infinity does.
    case u'/': accumulator_ = operand == 0 ? NAN : accumulator_ / operand; break;
    default: accumulator_ = operand; break;
    }
    Show(accumulator_);
}

void TCalculatorPad::Press(const QString& key) {
    // Comes before the error check, since "C" is the key that leads out of an error.
    if (key == u"C")
        return SetText({});
    if (error_)
        return;
    const QChar first = key.isEmpty() ? QChar() : key.front();
    if (first.isDigit() || key == u".") {
        if (key == u"." && entry_.contains(u'.'))
            return;
        // A lone 0 is replaced by the next digit, so 0 then 5 gives 5, while 0 then a point gives
        // "0.".
        entry_ = (entry_ == u"0" && key != u".") ? key : entry_ + key;
        display_->setText(entry_.startsWith(u'.') ? u'0' + entry_ : entry_);
    } else if (key == u"←") {
        entry_.chop(1);
        display_->setText(entry_.isEmpty() ? QString("0") : entry_);
    } else if (key == u"±") {
        Show(-display_->text().toDouble());
        // Typing can go on after the sign: 5, "±", 2 gives -52.
        if (!entry_.isEmpty())
            entry_ = display_->text();
    } else if (key == u"%") {
        // As on a pocket calculator: a percentage of what stands before the operation.
        const double share = display_->text().toDouble() / 100;
        // In 200 + 10 % the share is 0.1 and the display becomes 200 * 0.1 = 20, so "=" then gives
        // 220.
        Show(pending_.isNull() ? share : accumulator_ * share);
        entry_.clear();
    } else if (key.size() == 1 && IsOperation(first)) {
        // A second operation in a row only replaces the first: 5 + * 3 = gives 15.
        if (!entry_.isEmpty() || pending_.isNull())
            Apply();
        pending_ = first;
        entry_.clear();
    } else if (key == u"=") {
        Apply();
        pending_ = {};
        entry_.clear();
        // Called last, when the state is settled, because the callback may close the pad. An error
        // is not handed over.
        if (!error_ && OnAccept)
            OnAccept(display_->text());
    }
}

void TCalculatorPad::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Tested by key code, as the text of Enter is a control character and not "=".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return Press("=");
    if (event->key() == Qt::Key_Backspace)
        return Press("←");
    if (event->key() == Qt::Key_Delete)
        return Press("C");
    // A comma counts as the decimal point, for keyboards whose number pad types one.
    if (text.size() == 1 && (text.front().isDigit() || QString(".,+-*/%=").contains(text.front())))
        return Press(text == u"," ? QString(".") : text);
    QWidget::keyPressEvent(event);
}

void AddCalculatorButton(QLineEdit& edit) {
    QAction* drop = edit.addAction(QIcon::fromTheme("accessories-calculator"), QLineEdit::TrailingPosition);
    drop->setToolTip(QWidget::tr("Calculator"));
    Connect(drop, &QAction::triggered, &edit, [&edit] {
        // Asked at each press, since the editor can become read-only later.
        if (edit.isReadOnly())
            return;
        auto* pad = new TCalculatorPad;
        pad->SetText(edit.text());
        pad->resize(pad->sizeHint());
        pad->OnAccept = [&edit, pad](const QString& text) {
            edit.setText(text);
            edit.setFocus();
            // The result is taken as if the user had typed it and left the editor.
            emit edit.editingFinished();
            // The pad normally sits inside a popup, which is its window and is what has to close.
            if (QWidget* host = pad->window(); host != pad)
                host->close();
        };
        // The deletion is deferred because the popup is closed from within the pad's own Press.
        DropDownBelow(edit, *pad, [pad] { pad->deleteLater(); });
        pad->setFocus();
    });
}

} // namespace morvane
