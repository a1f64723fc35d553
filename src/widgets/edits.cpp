#include "widgets/edits.h"

#include "widgets/dialogs.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/palettes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

namespace morvane {
namespace {

class TSectionTyping : public QObject {
public:
    explicit TSectionTyping(QDateTimeEdit& box) : QObject(&box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ && event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            const QLineEdit* edit = box_.findChild<QLineEdit*>();
            if (text.size() == 1 && text[0].isDigit() && edit && !edit->hasSelectedText() && edit->validator() &&
                !Takes(*edit, text))
                box_.setSelectedSection(box_.currentSection());
        }
        return false;
    }

private:
    /// Whether the box would take the digit as the caret stands.
    static bool Takes(const QLineEdit& edit, const QString& digit) {
        QString typed = edit.text();
        int caret = edit.cursorPosition();
        typed.insert(caret++, digit);
        return edit.validator()->validate(typed, caret) != QValidator::Invalid;
    }

    QDateTimeEdit& box_;
};

constexpr std::pair<const char*, QRgb> kStandardColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF}};

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 2));
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush());
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    return pixmap;
}

} // namespace

void SetLetterCase(QLineEdit& edit, TLetterCase letterCase) {
    static constexpr char kProperty[] = "morvaneLetterCase";
    const bool followed = edit.property(kProperty).isValid();
    edit.setProperty(kProperty, int(letterCase));
    if (followed)
        return;
    Connect(&edit, &QLineEdit::textEdited, &edit, [&edit] {
        const auto wanted = TLetterCase(edit.property(kProperty).toInt());
        if (wanted == TLetterCase::AsTyped)
            return;
        const int cursor = edit.cursorPosition();
        edit.setText(wanted == TLetterCase::Upper ? edit.text().toUpper() : edit.text().toLower());
        edit.setCursorPosition(cursor);
    });
}

TButtonEdit::TButtonEdit(QWidget* parent)
    : QLineEdit(parent), button_(addAction(ThemeIcon("view-more-horizontal-symbolic"), TrailingPosition)) {
    button_->setText("...");
    button_->setShortcut(Qt::CTRL | Qt::Key_Return);
    button_->setShortcutContext(Qt::WidgetShortcut);
    Connect(button_, &QAction::triggered, this, [this] { Fire(OnButtonClick); });
}

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    for (const auto& [name, rgb] : kStandardColors) {
        const QByteArray key = "langdxSBAR_COLOR_STR_" + QByteArray::number(count());
        InsertColor(count(), QCoreApplication::translate(key, name), FromQColor(QColor(rgb)));
    }
    addItem(QCoreApplication::translate("langdxSBAR_COLORCUSTOMTEXT", "Custom..."));
    setMaxVisibleItems(count() + 1);
    Connect(this, &QComboBox::activated, this, [this] { TakeChoice(); });
}

void TColorBox::SetColor(TColor color) {
    color_ = color;
    const QSignalBlocker quiet(this);
    if (findData(qint64(color)) < 0) {
        // One place, just above "Custom...", shows the colour that is not a standard one.
        const int place = int(std::size(kStandardColors));
        if (customShown_)
            removeItem(place);
        customShown_ = true;
        const QColor shown = ToQColor(color);
        InsertColor(place, shown.isValid() ? shown.name().toUpper() : "None", color);
    }
    setCurrentIndex(findData(qint64(color)));
}

void TColorBox::InsertColor(int index, const QString& name, TColor color) {
    insertItem(index, Swatch(ToQColor(color)), name, qint64(color));
}

void TColorBox::TakeChoice() {
    const TColor previous = color_;
    if (currentData().isValid()) {
        SetColor(TColor(currentData().toLongLong()));
    } else {
        const std::optional<QColor> chosen = Dialogs().ChooseColor(ToQColor(color_));
        SetColor(chosen ? FromQColor(*chosen) : color_);
    }
    if (color_ != previous)
        Fire(OnChange);
}

void TypeOverSections(QDateTimeEdit& box) {
    box.installEventFilter(new TSectionTyping(box));
}

} // namespace morvane
