/*
 * Shows the base and the strip styles of an export format on two tabs beside an editor, and keeps
 * that editor on the style in focus. The strip list knows its styles solely through IStripStyles,
 * so one list serves formats with different style records. Its commands change the styles first
 * and then rebuild the list, whose names come from the count alone. A focus change in either list
 * and a change of tab both lead to ShowFocusedStyle, which a descendant implements, so these
 * reports are connected last in construction and cut first in destruction.
 */
#include "pages/export/styles/style_lists.h"

#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "pages/common/controls.h"
#include "pages/export/styles/object_list.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

namespace morvane {

TRadioGroup::TRadioGroup(const QString& title, const QStringList& captions, int index)
    : QGroupBox(title), buttons_(new QButtonGroup(this)) {
    QHBoxLayout* row = NewRow(this, kTabMargin);
    for (const QString& caption : captions) {
        auto* button = new QRadioButton(caption);
        // The id is the number of buttons already in the row, so the first caption gets 0, the
        // next 1, and ids double as item indexes.
        buttons_->addButton(button, row->count());
        row->addWidget(button);
    }
    SetItemIndex(index);
}

int TRadioGroup::ItemIndex() const {
    // Gives -1 while no button is checked.
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button leaves the choice as it was.
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}

// Takes over the styles. The captions of the strip types must stand in the order of TStripType,
// because StripType() casts the button's index to it.
TfrmExportStripStyles::TfrmExportStripStyles(std::unique_ptr<IStripStyles> styles, QWidget* parent)
    : TfrmBase(parent), styles_(std::move(styles)), toolBar_(new QToolBar),
      list_(NewControl<TfrmTreeListObject>("tlStripStyles")),
      type_(new TRadioGroup(LookupLangString("langStripType", " Strip type "),
                            {LookupLangString("langNone", "None"), LookupLangString("langCol", "Col"),
                             LookupLangString("langRow", "Row")},
                            stNone)) {
    toolBar_->setIconSize({16, 16});
    AddCommand({"aAddStyle",
                LookupLangString("langAddStyle", "Add style"),
                [this] { AddStyle(); },
                {},
                ThemeIcon("list-add")});
    AddCommand({"aDeleteStyle", LookupLangString("langDeleteStyle", "Delete style"), [this] { DeleteStyle(); },
                [this] { return list_->FocusedIndex() >= 0; }, ThemeIcon("list-remove")});
    AddCommand({"aMoveUp", LookupLangString("langMoveStyleUp", "Move style up"), [this] { Move(-1); },
                [this] { return CanMove(-1); }, ThemeIcon("go-up")});
    AddCommand({"aMoveDown", LookupLangString("langMoveStyleDown", "Move style down"), [this] { Move(1); },
                [this] { return CanMove(1); }, ThemeIcon("go-down")});
    PlaceControl(toolBar_, this);
    PlaceControl(list_, this, 1);
    PlaceControl(type_, this);
    UseContextMenuFor(list_);
    Rebuild();
}

// Both commands keep their own copy of the file description, so the caller's may go away after
// this call.
void TfrmExportStripStyles::OfferStyleFiles(const TStyleFile& file) {
    const auto load = [this, file] {
        if (QString name; ExecuteFileDialog(fdOpen, name, file.Filter, {}, file.Extension)) {
            file.Load(name);
            // Loading appends, so the index in focus before still means the same style afterwards.
            Rebuild(list_->FocusedIndex());
        }
    };
    const auto save = [file] {
        if (QString name; ExecuteFileDialog(fdSave, name, file.Filter, {}, file.Extension))
            file.Save(name);
    };
    AddCommand({"aLoadStyle",
                LookupLangString("langLoadStyle", "Load style"),
                load,
                {},
                ThemeIcon("document-open"),
                {},
                afBeginGroup});
    AddCommand({"aSaveStyle", LookupLangString("langSaveStyle", "Save style"), save,
                [this] { return styles_->Count() > 0; }, ThemeIcon("document-save")});
}

// Names follow position, not identity: three styles are STYLE_1 to STYLE_3, and a moved style
// takes the name of its new place. Call this after the styles change in number or order. An editor
// bound to an element of a vector needs binding anew once that vector grows or shrinks, and the
// list's OnFocusChange is the way to it.
void TfrmExportStripStyles::Rebuild(int focusedIndex) {
    QStringList names;
    for (int number = 1; number <= styles_->Count(); ++number)
        names.append("STYLE_" + QString::number(number));
    list_->SetNodes(names, focusedIndex);
}

void TfrmExportStripStyles::AddCommand(const TActionInfo& info) {
    TAction* action = FrameActions().Add(info);
    AddItemLink(toolBar_, action, action->HasFlag(afBeginGroup));
}

void TfrmExportStripStyles::AddStyle() {
    styles_->Append();
    // The count is read after the append: with two styles before, the new one has index 2.
    Rebuild(styles_->Count() - 1);
}

void TfrmExportStripStyles::DeleteStyle() {
    const int index = list_->FocusedIndex();
    if (index < 0)
        return;
    styles_->Delete(index);
    // The style that followed the deleted one now has its index and gets the focus.
    Rebuild(index);
}

bool TfrmExportStripStyles::CanMove(int step) const {
    const int index = list_->FocusedIndex();
    // With three styles and the first in focus, -1 leads to -1 and is refused, while 1 leads to 1
    // and is allowed. The first test matters when nothing is in focus, as -1 + 1 would pass for a
    // valid target.
    return index >= 0 && index + step >= 0 && index + step < styles_->Count();
}

void TfrmExportStripStyles::Move(int step) {
    if (!CanMove(step))
        return;
    const int index = list_->FocusedIndex();
    styles_->Exchange(index, index + step);
    // The focus goes along with the style, so repeated moves carry the same one further.
    Rebuild(index + step);
}

TfrmStyleLists::TfrmStyleLists(const QStringList& baseNames, std::unique_ptr<IStripStyles> strips, QWidget* editor)
    : tabs_(NewControl<QTabWidget>("pcStyles")), basePage_(new QWidget),
      baseList_(NewControl<TfrmTreeListObject>("tlBaseStyles")), strips_(new TfrmExportStripStyles(std::move(strips))) {
    baseList_->SetNodes(baseNames);
    PlaceControl(baseList_, basePage_, 1);
    AddTab(*tabs_, basePage_, LookupLangString("langBaseStyles", "Base styles"));
    AddTab(*tabs_, strips_, LookupLangString("langStripStyles", "Strip styles"));

    QHBoxLayout* buttons = NewRow();
    buttons->addStretch();
    buttons->addWidget(
        NewButton("buResetItem", LookupLangString("langResetItem", "Reset Item"), [this] { ResetFocusedStyle(); }));
    // The lambda looks up OnResetAll at the click, so a function assigned after construction takes
    // effect.
    buttons->addWidget(
        NewButton("buResetAll", LookupLangString("langResetAll", "Reset All"), [this] { OnResetAll(); }));
    QVBoxLayout* editing = NewColumn(nullptr, 0, kSectionSpacing);
    editing->addWidget(editor, 1);
    editing->addLayout(buttons);
    QHBoxLayout* row = NewRow(this, 0, kSectionSpacing);
    row->addWidget(tabs_, 1);
    row->addLayout(editing, 2);

    // Connected after the lists and tabs are filled, since adding the first tab already emits
    // currentChanged, and ShowFocusedStyle is still pure virtual while this constructor runs. The
    // descendant therefore binds its editor itself at the end of its own constructor.
    OnResetAll = [this] { AskToResetShownList(); };
    baseList_->OnFocusChange = strips_->List().OnFocusChange = [this] { ShowFocusedStyle(); };
    Connect(tabs_, &QTabWidget::currentChanged, this, [this] { ShowFocusedStyle(); });
}

TfrmStyleLists::~TfrmStyleLists() {
    // Tabs and lists report a change as they are taken apart.
    tabs_->disconnect(this);
    baseList_->OnFocusChange = strips_->List().OnFocusChange = {};
}

void TfrmStyleLists::SetTabCaptions(const QString& base, const QString& strip) {
    // The numbers rely on the order in which the constructor adds the tabs.
    tabs_->setTabText(0, base);
    tabs_->setTabText(1, strip);
}

void TfrmStyleLists::AddBelowBaseList(QWidget* control) {
    PlaceControl(control, basePage_);
}

bool TfrmStyleLists::IsBaseListShown() const {
    return tabs_->currentIndex() == 0;
}

int TfrmStyleLists::FocusedIndex() const {
    return (IsBaseListShown() ? *baseList_ : strips_->List()).FocusedIndex();
}

// The question belongs to the default of OnResetAll; a function put in its place runs without it.
void TfrmStyleLists::AskToResetShownList() {
    if (ConfirmYesNo(
            LookupLangString("langResetListFormats", "This will reset all formats in the selected list. Continue?")))
        ResetShownList();
}

} // namespace morvane
