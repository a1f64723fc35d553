/*
 * Builds edit controls and ties each to a variable through a pair of callbacks: a loader that
 * shows the variable and a signal handler that writes it. Every edit goes through Change, which
 * writes the variable, runs all loaders again and then fires OnChange. Controls can thus depend on
 * each other's variables without knowing of each other. The loading_ flag breaks the circle in
 * which a loader moves a control and its signal asks for another change.
 */
#include "pages/export/styles/control_binder.h"

#include "gui/common/file_dialogs.h"
#include "pages/common/controls.h"
#include "pages/export/styles/palette_dialog.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QCheckBox>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolButton>

namespace morvane {

namespace {

constexpr int kSwatchSize = 16;
constexpr int kFontNameLength = 16;
constexpr int kDefaultFontSize = 10;

// Text that is no number, is out of the range of a short, or is zero or negative gives the
// default: "abc" and "40000" both give 10, while "12" gives 12.
int FontSizeOf(const QString& text) {
    const int size = text.toShort();
    return size > 0 ? size : kDefaultFontSize;
}

QIcon Swatch(TColor color) {
    QPixmap swatch(kSwatchSize, kSwatchSize);
    swatch.fill(Qt::gray);
    // The inset of one pixel leaves a gray frame, so that a colour close to that of the button can
    // still be seen.
    QPainter(&swatch).fillRect(swatch.rect().adjusted(1, 1, -1, -1), ToQColor(color));
    return swatch;
}

} // namespace

void TControlBinder::Load() {
    // Setting a control's value emits its signal, and Change ignores those while this flag is up.
    // The rollback restores the flag even if a loader throws.
    const QScopedValueRollback loading(loading_, true);
    for (const auto& show : loaders_)
        show();
}

void TControlBinder::Change(const std::function<void()>& write) {
    if (loading_)
        return;
    write();
    // The loaders run before OnChange, so its listeners find the controls in step with the
    // variables.
    Load();
    Fire(OnChange);
}

QComboBox* TControlBinder::FontNameBox(QString& name) {
    // The document may name a font that only its reader has, so any text is allowed.
    QComboBox* box = NewEditableComboBox("cbFontName", DocumentFontFamilies());
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(kFontNameLength);
    OnLoad([box, &name] {
        // Setting the text moves the cursor to its end, so text that already matches is left
        // alone; otherwise each typed letter would throw the cursor there.
        if (box->currentText() != name)
            box->setEditText(name);
    });
    Connect(box, &QComboBox::editTextChanged, box, [this, box, &name] { Change([&] { name = box->currentText(); }); });
    return box;
}

QComboBox* TControlBinder::FontSizeBox(int& size) {
    QComboBox* box =
        NewEditableComboBox("cbFontSize", QString("10 11 12 14 16 18 20 22 24 26 28 36 48 72").split(u' '));
    // With the focus in the box and "abc" typed, the size becomes 10 and the text stays, since it
    // also reads as 10. Without the focus the next load writes "10".
    OnLoad([box, &size] {
        // Half-typed text stays as it is.
        if (!box->hasFocus() || FontSizeOf(box->currentText()) != size)
            box->setEditText(QString::number(size));
    });
    Connect(box, &QComboBox::editTextChanged, box,
            [this, box, &size] { Change([&] { size = FontSizeOf(box->currentText()); }); });
    return box;
}

QWidget* TControlBinder::CheckBox(const QString& name, const QString& caption, bool& value) {
    auto* box = NewControl<QCheckBox>(name, caption);
    OnLoad([box, &value] { box->setChecked(value); });
    Connect(box, &QCheckBox::toggled, box, [this, box, &value] { Change([&] { value = box->isChecked(); }); });
    return box;
}

QWidget* TControlBinder::ColorBox(const QString& name, TColor& color) {
    auto* box = NewControl<TColorBox>(name);
    OnLoad([box, &color] { box->SetColor(color); });
    box->OnChange = [this, box, &color] { Change([&] { color = box->Color(); }); };
    return box;
}

QAbstractButton* TControlBinder::ColorButton(const QString& name, const QString& caption, TColor& color) {
    return SwatchButton(
        name, caption, [&color] { return color; }, [&color](QWidget*) { return ExecuteColorDialog(color); });
}

QAbstractButton* TControlBinder::PaletteButton(const QString& name, const QString& caption, TxlsColor& color) {
    return SwatchButton(
        name, caption, [&color] { return XLSColorToColor(color); },
        [&color](QWidget* owner) { return ExecuteXLSColorDialog(owner, color); });
}

QAbstractButton* TControlBinder::SwatchButton(const QString& name, const QString& caption, std::function<TColor()> get,
                                              std::function<bool(QWidget*)> ask) {
    auto* button = NewControl<QPushButton>(name, caption);
    OnLoad([button, get] { button->setIcon(Swatch(get())); });
    // `ask` edits the variable through its own reference, so its result is not needed here; the
    // reload then repaints the swatch.
    Connect(button, &QPushButton::clicked, button, [this, button, ask] { Change([&] { ask(button); }); });
    return button;
}

QAbstractButton* TControlBinder::Toggle(const TToolButtonInfo& info, bool& value) {
    return Toggle(
        info, [&value] { return value; }, [&value](bool down) { value = down; });
}

QAbstractButton* TControlBinder::Toggle(const TToolButtonInfo& info, std::function<bool()> get,
                                        std::function<void(bool)> set) {
    auto* button = NewControl<QToolButton>(info.Name);
    button->setCheckable(true);
    button->setText(info.Hint);
    button->setToolTip(info.Hint);
    if (!info.Image.isEmpty())
        button->setIcon(ThemeIcon(info.Image));
    OnLoad([button, get] { button->setChecked(get()); });
    Connect(button, &QToolButton::toggled, button, [this, button, set] { Change([&] { set(button->isChecked()); }); });
    return button;
}

// The buttons form no exclusive group. Pressing one sets the value, and the reload that follows
// raises the others, since their values no longer match.
QWidget* TControlBinder::ValueButtons(const QList<TValueButtonInfo>& buttons, TGetIndex get, TSetIndex set,
                                      std::optional<int> released) {
    auto* group = new QWidget;
    QHBoxLayout* row = NewRow(group, 0, 2);
    for (const TValueButtonInfo& info : buttons) {
        const int value = info.Value;
        // Releasing the button that is down sets `released` if there is one. Without it the same
        // value is set again, and the reload presses the button back down, so one stays chosen.
        row->addWidget(Toggle(
            info.Button, [=] { return get() == value; },
            [=](bool down) { set(down ? value : released.value_or(value)); }));
    }
    return group;
}

// The position in the list is the value itself, so the items must stand in the order of the
// enumeration.
QComboBox* TControlBinder::Choice(QComboBox* box, TGetIndex get, TSetIndex set) {
    OnLoad([box, get] { box->setCurrentIndex(get()); });
    Connect(box, &QComboBox::currentIndexChanged, box, [this, box, set] { Change([&] { set(box->currentIndex()); }); });
    return box;
}

} // namespace morvane
