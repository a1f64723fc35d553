/*
 * Shows a list of TPropertyRow descriptions as a scrolling grid of captions and editors and
 * carries values between the editors and the rows' callbacks. SetRows builds a line per row
 * through NewEditor, which puts the widget kinds behind a Read and a Write function, and Load
 * fills the editors from Get. An edit ends in Edited, which marks the line; Save hands marked
 * lines to Set, at once in live mode or when the owner calls it. The showing_ flag is raised while
 * the grid itself writes to editors, so that their change signals do not count as edits.
 */
#include "widgets/property_grid.h"

#include "platform/errors.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"
#include "widgets/popup_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>

namespace morvane {
namespace {

constexpr int kIndent = 14;

/// An editor widget with a uniform way to its value.
struct TRowEditor {
    QWidget* Widget = nullptr;
    std::function<QVariant()> Read;
    std::function<void(const QVariant&)> Write;
    // Set for pop-up rows alone, where Widget may be a box around the edit.
    TPopupEdit* Popup = nullptr;
};

using TEdited = std::function<void()>;

TRowEditor TextEditor(QLineEdit* edit, const TEdited& edited) {
    Connect(edit, &QLineEdit::textChanged, edit, edited);
    return {edit, [edit] { return edit->text(); },
            [edit](const QVariant& value) {
                edit->setText(value.toString());
                // A text longer than the row shows its start, as a value that is read, not typed.
                if (!edit->hasFocus())
                    edit->setCursorPosition(0);
            }};
}

template <class TSpinBox>
TRowEditor NumberEditor(TSpinBox* spin, const TPropertyRow& row, const TEdited& edited) {
    using TNumber = decltype(spin->value());
    // The range is set before the signal is connected, since it may move the spin box's initial 0
    // into the range, which is no edit.
    spin->setRange(TNumber(row.Minimum), TNumber(row.Maximum));
    Connect(spin, &TSpinBox::valueChanged, spin, edited);
    return {spin, [spin] { return spin->value(); },
            [spin](const QVariant& value) { spin->setValue(value.value<TNumber>()); }};
}

TRowEditor CheckEditor(const TEdited& edited) {
    auto* box = new QCheckBox;
    Connect(box, &QCheckBox::toggled, box, edited);
    return {box, [box] { return box->isChecked(); }, [box](const QVariant& value) { box->setChecked(value.toBool()); }};
}

/// Remembers its text when the list opens, so that a chosen item can join what was typed.
class TRowComboBox : public QComboBox {
public:
    QString TextBeforePopup;

    void showPopup() override {
        TextBeforePopup = currentText();
        QComboBox::showPopup();
    }
};

// Has three forms: a Choice holds the index of an item, a fixed list its text, and an editable
// choice whatever is typed. The items are added before the signal is connected, because a combo
// box selects the first one by itself.
TRowEditor ChoiceEditor(const TPropertyRow& row, const TEdited& edited) {
    auto* box = new TRowComboBox;
    // Long items, such as the names of collations, must not widen the grid beyond its window.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->addItems(row.Items);
    for (int item = 0; item < std::min<int>(row.ItemIcons.size(), box->count()); ++item)
        box->setItemIcon(item, row.ItemIcons[item]);
    if (row.Kind == TRowKind::Choice) {
        Connect(box, &QComboBox::currentIndexChanged, box, edited);
        return {box, [box] { return box->currentIndex(); },
                [box](const QVariant& value) { box->setCurrentIndex(value.toInt()); }};
    }
    if (row.FixedList) {
        Connect(box, &QComboBox::currentIndexChanged, box, edited);
        return {box, [box] { return box->currentText(); },
                [box](const QVariant& value) {
                    // A value outside the items, such as an owner that the list does not offer, is shown all the same.
                    if (box->findText(value.toString()) < 0)
                        box->addItem(value.toString());
                    box->setCurrentIndex(box->findText(value.toString()));
                }};
    }
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn a typed "mm" into the "MM" of some item.
    box->setCompleter(nullptr);
    Connect(box, &QComboBox::editTextChanged, box, edited);
    if (row.OnItemChosen) {
        // By the time activated fires, the box shows the chosen item and the typed text is gone,
        // hence TextBeforePopup. With "a" typed and "b" chosen, the callback gets both, and its
        // answer, perhaps "a,b", becomes the text.
        Connect(box, &QComboBox::activated, box, [box, chosen = row.OnItemChosen](int index) {
            box->setEditText(chosen(box->TextBeforePopup, box->itemText(index)));
            box->lineEdit()->end(false);
        });
    }
    if (row.OnButtonClick) {
        QAction* button =
            box->lineEdit()->addAction(ThemeIcon("view-more-horizontal-symbolic"), QLineEdit::TrailingPosition);
        button->setText("...");
        button->setObjectName(row.Name + "Button");
        Connect(button, &QAction::triggered, box, row.OnButtonClick);
    }
    return {box, [box] { return box->currentText(); },
            [box](const QVariant& value) { box->setEditText(value.toString()); }};
}

/// A button that shows the ticked items, joined by commas, and drops down the list of all of them.
TRowEditor CheckListEditor(const TPropertyRow& row, const TEdited& edited) {
    auto* button = new QToolButton;
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* menu = new QMenu(button);
    const auto showTicked = [button, menu] {
        QStringList ticked;
        for (const QAction* action : menu->actions()) {
            if (action->isChecked())
                ticked << action->text();
        }
        button->setText(ticked.join(u','));
    };
    for (const QString& item : row.Items) {
        QAction* action = menu->addAction(item);
        action->setCheckable(true);
        Connect(action, &QAction::toggled, button, [showTicked, edited] {
            showTicked();
            edited();
        });
    }
    button->setMenu(menu);
    return {button,
            [menu] {
                // Bit n stands for item n: with the first and third items ticked the mask is 1 + 4
                // = 5. An int of 32 bits limits the row to 32 items.
                int mask = 0;
                for (int index = 0; index < menu->actions().size(); ++index)
                    mask |= menu->actions()[index]->isChecked() ? 1 << index : 0;
                return mask;
            },
            [menu, showTicked](const QVariant& value) {
                for (int index = 0; index < menu->actions().size(); ++index)
                    menu->actions()[index]->setChecked(value.toInt() & (1 << index));
                showTicked();
            }};
}

TRowEditor ColorEditor(const TEdited& edited) {
    auto* box = new TColorBox;
    box->OnChange = edited;
    return {box, [box] { return qint64(box->Color()); },
            [box](const QVariant& value) { box->SetColor(TColor(value.toLongLong())); }};
}

/// The value is chosen in the row's drop-down only; an extra button may stand beside the box.
TRowEditor PopupEditor(const TPropertyRow& row) {
    // No edited callback is passed in: a choice reaches the grid through PickValue, which calls
    // Edited itself.
    auto* edit = new TPopupEdit(row.CreatePopup);
    edit->OnPopup = [edit, onPopup = row.OnPopup] {
        if (onPopup)
            onPopup(*edit->Popup());
    };
    TRowEditor editor{edit, [edit] { return edit->DisplayText(); },
                      [edit](const QVariant& value) { edit->SetDisplay(value.toString()); }, edit};
    if (row.OnButtonClick && !row.ButtonCaption.isEmpty()) {
        auto* box = new QWidget;
        QHBoxLayout* line = NewRow(box, 0, 2);
        edit->setParent(box);
        line->addWidget(edit, 1);
        auto* button = NewControl<QToolButton>(row.Name + "Button", box);
        button->setText(row.ButtonCaption);
        Connect(button, &QToolButton::clicked, button, row.OnButtonClick);
        line->addWidget(button);
        box->setFocusProxy(edit);
        // From here on enabling and hiding the row act on the box and so take in the button, while
        // Popup still leads to the edit.
        editor.Widget = box;
    }
    return editor;
}

// Makes the editor for a row's kind, not yet filled with the row's value. Kinds without a case get
// a plain line edit; categories do not come here, as AddLine returns before.
TRowEditor NewEditor(const TPropertyRow& row, const TEdited& edited) {
    switch (row.Kind) {
    case TRowKind::Password: {
        auto* edit = new QLineEdit;
        edit->setEchoMode(QLineEdit::Password);
        return TextEditor(edit, edited);
    }
    case TRowKind::Button: {
        auto* edit = new TButtonEdit;
        edit->OnButtonClick = row.OnButtonClick;
        // A row that only shows a value is changed through its button alone.
        edit->setReadOnly(row.Get && !row.Set);
        return TextEditor(edit, edited);
    }
    case TRowKind::Integer: return NumberEditor(new QSpinBox, row, edited);
    case TRowKind::Float: {
        auto* spin = new QDoubleSpinBox;
        // The decimals come before the range, which is rounded to them: with the default of 2, a
        // minimum of 0.001 would become 0.
        spin->setDecimals(row.Decimals);
        return NumberEditor(spin, row, edited);
    }
    case TRowKind::Check: return CheckEditor(edited);
    case TRowKind::Choice:
    case TRowKind::EditableChoice: return ChoiceEditor(row, edited);
    case TRowKind::CheckList: return CheckListEditor(row, edited);
    case TRowKind::Color: return ColorEditor(edited);
    case TRowKind::Popup: return PopupEditor(row);
    case TRowKind::Memo: {
        auto* memo = new QPlainTextEdit;
        memo->setTabChangesFocus(true);
        // Two lines show and more scroll, so that a comment leaves room for the rows below it in a window's upper
        // half.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 2 * memo->frameWidth() + 8);
        Connect(memo, &QPlainTextEdit::textChanged, memo, edited);
        return {memo, [memo] { return memo->toPlainText(); },
                [memo](const QVariant& value) { memo->setPlainText(value.toString()); }};
    }
    default: return TextEditor(new QLineEdit, edited);
    }
}

QLabel* NewCaption(const TPropertyRow& row, QWidget* parent) {
    auto* label = new QLabel(row.Caption, parent);
    label->setTextFormat(Qt::PlainText);
    if (row.Kind == TRowKind::Category) {
        SetHeadingFont(label);
        label->setContentsMargins(6, 5, 6, 5);
        label->setBackgroundRole(QPalette::AlternateBase);
        label->setAutoFillBackground(true);
    } else {
        // A row of level 2 starts at 6 + 14 * 2 = 34 pixels.
        label->setContentsMargins(6 + kIndent * row.Level, 0, 0, 0);
    }
    return label;
}

} // namespace

// A row together with its widgets and state. lines_ holds it by unique_ptr, so its address stays
// the same as the vector grows and the editors' callbacks can keep a reference to it.
struct TPropertyGrid::TLine {
    TPropertyRow Row;
    QLabel* Caption = nullptr;
    TRowEditor Editor;
    // What SetRowEnabled asked for; the row's own Enabled callback has to agree as well.
    bool Enabled = true;
    bool Edited = false;
    /// A spin box shows no text until it is first given a value, even the one that it holds.
    bool Shown = false;
};

TPropertyGrid::TPropertyGrid(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::NoFocus);
}

TPropertyGrid::~TPropertyGrid() {
    // An editor that loses the focus as it goes may still report an edit.
    showing_ = true;
    // Deleted here because the base class would do so only after lines_ is gone, to which the
    // editors' callbacks refer.
    delete takeWidget();
}

// Replaces the whole grid, and edits not yet saved are lost. The old widgets go before lines_ is
// cleared, since their callbacks refer to the lines, and Load comes after the new lines are
// complete.
void TPropertyGrid::SetRows(std::vector<TPropertyRow> rows) {
    auto* content = new QWidget;
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(4);
    // Without a fixed header width the columns share the room 2 to 3; with one, the caption column
    // does not stretch and the editors take the rest.
    layout->setColumnStretch(0, headerWidth_ > 0 ? 0 : 2);
    layout->setColumnStretch(1, 3);
    layout->setColumnMinimumWidth(0, headerWidth_);
    {
        const QScopedValueRollback showing(showing_, true);
        delete takeWidget();
    }
    lines_.clear();
    for (TPropertyRow& row : rows)
        AddLine(*layout, std::move(row));
    // An empty last row takes up the spare height and keeps the lines together at the top.
    layout->setRowStretch(int(lines_.size()), 1);
    setWidget(content);
    Load();
    ApplyCompact();
    updateGeometry();
}

void TPropertyGrid::SetCompact(bool compact) {
    compact_ = compact;
    const Qt::ScrollBarPolicy policy = compact ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    if (!compact) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    ApplyCompact();
}

// Narrows the editors, lets the captions wrap and fixes the height to that of the content, so that
// the rows show without scroll bars. It acts on the present widgets, so SetRows calls it again for
// new ones.
void TPropertyGrid::ApplyCompact() {
    QWidget* content = widget();
    if (!compact_ || !content)
        return;
    const int character = fontMetrics().averageCharWidth();
    for (auto* list : content->findChildren<QComboBox*>()) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(3);
        list->setMinimumWidth(character * 8);
    }
    for (auto* box : content->findChildren<QAbstractSpinBox*>())
        box->setMinimumWidth(character * 8);
    for (auto* box : content->findChildren<QLineEdit*>())
        box->setMinimumWidth(character * 4);
    for (auto* caption : content->findChildren<QLabel*>())
        caption->setWordWrap(true);
    if (auto* grid = qobject_cast<QGridLayout*>(content->layout())) {
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }
    // Measured last, since the widths and the wrapping above decide how tall the rows become.
    setFixedHeight(content->sizeHint().height() + 2 * frameWidth());
    // The places around take the new height at once, also those whose layouts kept an earlier answer.
    for (QWidget* around = parentWidget(); around && !around->isWindow(); around = around->parentWidget()) {
        if (around->layout())
            around->layout()->invalidate();
        around->updateGeometry();
    }
}

void TPropertyGrid::AddLine(QGridLayout& layout, TPropertyRow row) {
    const int index = int(lines_.size());
    TLine& line = *lines_.emplace_back(std::make_unique<TLine>(TLine{std::move(row)}));
    line.Caption = NewCaption(line.Row, layout.parentWidget());
    if (line.Row.Kind == TRowKind::Category) {
        layout.addWidget(line.Caption, index, 0, 1, 2);
        return;
    }
    line.Editor = NewEditor(line.Row, [this, &line] { Edited(line); });
    line.Editor.Widget->setObjectName(line.Row.Name);
    line.Editor.Widget->setAccessibleName(line.Row.Caption);
    layout.addWidget(line.Caption, index, 0);
    layout.addWidget(line.Editor.Widget, index, 1);
    line.Caption->setMinimumHeight(fontMetrics().height() + 10);
}

void TPropertyGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateEnabled();
}

// Discards pending edits: rows with a Get show its value, rows without one keep what they show,
// and both count as unedited.
void TPropertyGrid::Load() {
    for (const auto& line : lines_) {
        if (line->Row.Get)
            Show(*line, line->Row.Get());
        line->Edited = false;
    }
    UpdateEnabled();
}

void TPropertyGrid::Save() {
    for (const auto& line : lines_) {
        // The flag is cleared before Set runs, so a Set that leads back into Save does not store
        // the line twice.
        if (std::exchange(line->Edited, false))
            Fire(line->Row.Set, line->Editor.Read());
    }
}

void TPropertyGrid::Show(TLine& line, const QVariant& value) {
    const QScopedValueRollback showing(showing_, true);
    // Writing an equal value would move the caret of the editor in which the user is typing.
    if (!std::exchange(line.Shown, true) || line.Editor.Read() != value)
        line.Editor.Write(value);
}

// Reached from the editors' signals and from PickValue. In live mode it saves first and then shows
// the other rows anew, since storing one value may change what their Get returns; after that
// OnChange learns the row's name.
void TPropertyGrid::Edited(TLine& line) {
    if (showing_)
        return;
    line.Edited = true;
    if (live_) {
        Save();
        // Half-typed input may not read back as typed, so the edited row is the one that stays as it is.
        for (const auto& other : lines_) {
            if (other.get() != &line && other->Row.Get)
                Show(*other, other->Row.Get());
        }
    }
    UpdateEnabled();
    Fire(OnChange, line.Row.Name);
    // The listener may change what the rows' editability is answered from, as unticking a key does for the boxes
    // that a key excludes.
    UpdateEnabled();
}

void TPropertyGrid::UpdateEnabled() {
    for (const auto& line : lines_) {
        // SetRowEnabled and the row's callback must both agree; a row without a callback counts as
        // agreeing.
        const bool enabled = line->Enabled && (!line->Row.Enabled || line->Row.Enabled());
        line->Caption->setEnabled(enabled);
        // Read-only mode disables the editors but leaves the captions undimmed.
        if (line->Editor.Widget)
            line->Editor.Widget->setEnabled(enabled && !readOnly_);
    }
}

// Gives the first row of that name, so a second one with the same name cannot be reached. An
// unknown name throws; HasRow asks without that.
TPropertyGrid::TLine& TPropertyGrid::Line(const QString& name) const {
    const auto found = std::ranges::find_if(lines_, [&](const auto& line) { return line->Row.Name == name; });
    if (found == lines_.end())
        throw EError("The property grid has no row named " + name);
    return **found;
}

// Reads the editor, thus also an edit not yet saved. A category has no Read, so the name must
// belong to a row with an editor.
QVariant TPropertyGrid::Value(const QString& name) const {
    return Line(name).Editor.Read();
}

// Marks the row for the next Save, but unlike PickValue neither saves in live mode nor fires
// OnChange.
void TPropertyGrid::SetValue(const QString& name, const QVariant& value) {
    TLine& line = Line(name);
    Show(line, value);
    line.Edited = true;
    UpdateEnabled();
}

// Works on combo box rows and keeps their value across the change of list. For a Choice that value
// is an index, so position 2 stays selected whatever item now stands there; a fixed list looks for
// the same text and adds it if it is missing.
void TPropertyGrid::SetItems(const QString& name, const QStringList& items) {
    TLine& line = Line(name);
    auto* box = qobject_cast<QComboBox*>(line.Editor.Widget);
    MORVANE_ASSERT(box);
    const QScopedValueRollback showing(showing_, true);
    const QVariant value = line.Editor.Read();
    box->clear();
    box->addItems(items);
    line.Editor.Write(value);
}

void TPropertyGrid::SetRowEnabled(const QString& name, bool enabled) {
    Line(name).Enabled = enabled;
    UpdateEnabled();
}

void TPropertyGrid::SetRowVisible(const QString& name, bool visible) {
    const TLine& line = Line(name);
    line.Caption->setVisible(visible);
    if (line.Editor.Widget)
        line.Editor.Widget->setVisible(visible);
}

QWidget* TPropertyGrid::Editor(const QString& name) const {
    return Line(name).Editor.Widget;
}

TPopupEdit& TPropertyGrid::PopupEdit(const QString& name) const {
    TPopupEdit* edit = Line(name).Editor.Popup;
    MORVANE_ASSERT(edit);
    return *edit;
}

QWidget* TPropertyGrid::Popup(const QString& name) const {
    return PopupEdit(name).Popup();
}

// Takes a choice made in a pop-up along the same path as typing, with Save in live mode and
// OnChange. Edited has to follow Show, which has put showing_ back by then.
void TPropertyGrid::PickValue(const QString& name, const QVariant& value) {
    TLine& line = Line(name);
    ClosePopup(name);
    Show(line, value);
    Edited(line);
}

void TPropertyGrid::ClosePopup(const QString& name) {
    // The check keeps OnClosed from firing for a pop-up that is not open. False is passed even for
    // PickValue, which reports the choice through Edited.
    if (TPopupEdit& edit = PopupEdit(name); edit.IsPopupVisible())
        edit.ClosePopup(false);
}

bool TPropertyGrid::HasRow(const QString& name) const {
    return std::ranges::any_of(lines_, [&](const auto& line) { return line->Row.Name == name; });
}

// Finds a height up to most that cuts no row in two. With a frame of 1, most at 100 and row
// bottoms at 30, 60, 90 and 120, the last row needs 122 and ends the loop, so the result is 90 + 2
// + 2 = 94. The spare 2 pixels stay within the row spacing of 4. If no row fits, most comes back
// unchanged.
int TPropertyGrid::HeightOfWholeRows(int most) const {
    const QWidget* content = widget();
    if (!content)
        return most;
    // The rows stand where the layout put them; they keep their heights when the grid's height changes.
    const int frame = frameWidth();
    int best = 0;
    for (const auto& line : lines_) {
        if (line->Caption->isHidden())
            continue;
        int bottom = line->Caption->geometry().bottom() + 1;
        if (const QWidget* editor = line->Editor.Widget)
            bottom = std::max(bottom, editor->geometry().bottom() + 1);
        if (bottom + 2 * frame > most)
            break;
        best = bottom;
    }
    return best > 0 ? std::min(most, best + 2 * frame + 2) : most;
}

int TPropertyGrid::HeightOfAllRows() const {
    return (widget() ? widget()->sizeHint().height() : 0) + 2 * frameWidth();
}

bool TPropertyGrid::IsRowVisible(const QString& name) const {
    // isHidden tells what was asked for; isVisible would be false for every row while the window
    // is not yet shown.
    return !Line(name).Caption->isHidden();
}

// False for a category and, in read-only mode, for every row.
bool TPropertyGrid::IsRowEnabled(const QString& name) const {
    const TLine& line = Line(name);
    return line.Editor.Widget && line.Editor.Widget->isEnabled();
}

// A category is judged once its rows are passed, at the next category or after the loop. With A, a
// hidden row, a shown row, B and a hidden row, A stays and B goes. A category whose rows have come
// back is shown again, so the call belongs after those to SetRowVisible.
void TPropertyGrid::HideEmptyCategories() {
    TLine* category = nullptr;
    bool shown = false;
    const auto close = [&] {
        if (category)
            category->Caption->setVisible(shown);
    };
    for (const auto& line : lines_) {
        if (line->Row.Kind == TRowKind::Category) {
            close();
            category = line.get();
            shown = false;
        } else if (!line->Caption->isHidden()) {
            shown = true;
        }
    }
    close();
}

std::vector<QString> TPropertyGrid::VisibleEditableRows() const {
    std::vector<QString> names;
    for (const auto& line : lines_) {
        if (line->Editor.Widget && !line->Caption->isHidden() && line->Editor.Widget->isEnabled())
            names.push_back(line->Row.Name);
    }
    return names;
}

// Passes over categories and rows that are disabled or hidden; if none is left, the focus stays
// where it is.
void TPropertyGrid::FocusFirstRow() {
    for (const auto& line : lines_) {
        if (QWidget* editor = line->Editor.Widget; editor && editor->isEnabled() && !editor->isHidden()) {
            editor->setFocus();
            return;
        }
    }
}

QSize TPropertyGrid::sizeHint() const {
    constexpr QSize kLargest(720, 560);
    const int frame = 2 * frameWidth();
    // A content hint of 400 x 300 with a frame of 1 gives 426 x 302; beyond 720 x 560 the hint is
    // cut and the content scrolls.
    return widget() ? (widget()->sizeHint() + QSize(frame + 24, frame)).boundedTo(kLargest) : QScrollArea::sizeHint();
}

} // namespace morvane
