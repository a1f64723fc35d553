/*
 * Shows the objects of a metadata list and runs commands on them, such as create, edit, drop,
 * rename and move. The base frame holds the list, its subscriptions and the actions; TfrmDataItems
 * turns the list into numbered rows, and TfrmPresentation draws these in a tree with columns from
 * a controller. Control runs from SetObjectList or a reported change to Rebuild, and from there to
 * RowsRebuilt. Commands that change objects go through the managers or the list itself before the
 * rows are rebuilt. An update counter holds back change reports while a caller has a bracket open.
 */
#include "gui/objects/items_frame.h"

#include "core/localization/localizer.h"
#include "core/system/clipboard.h"
#include "gui/common/images.h"
#include "gui/forms/clipboard_form.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/framework/environment_info.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/objects/interfaces.h"
#include "metadata/objects/meta_object.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/objects/script_text.h"
#include "metadata/security/member.h"
#include "metadata/security/permission.h"
#include "metadata/tables/table.h"
#include "platform/data/memory_table.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTreeWidget>

namespace morvane {
namespace {

/// The picture of a kind's command: the kind's own picture with the command's emblem. The kinds number their command
/// pictures in a range that the object pictures share (a column's New is 66, which is also a group), so those numbers
/// are not looked up.
QIcon CommandImage(const TNvObject& prototype, TDisplayState state) {
    // Any state other than create or edit gets the emblem of a drop.
    const char* emblem = state == disCreate ? "list-add" : state == disEdit ? "document-edit" : "list-remove";
    return EmblemImage(ObjectImage(prototype.GetClassImageIndex()), ThemeIcon(emblem));
}

TMetaObject* MetaObject(TNvObject* object) {
    return dynamic_cast<TMetaObject*>(object);
}

/// Brackets the list's reports, so that its views rebuild once.
class TListUpdate {
public:
    explicit TListUpdate(TNvObjectList* list)
        : list_(list), owner_(list ? list->GetOwner() : nullptr), owned_(owner_.GetObject() != nullptr) {
        if (list_)
            list_->BeginUpdate();
    }
    ~TListUpdate() {
        // A database that goes meanwhile, as a dialog is open, takes the list with its owner.
        if (list_ && (!owned_ || owner_.GetObject()))
            list_->EndUpdate();
    }
    Q_DISABLE_COPY_MOVE(TListUpdate)

private:
    TNvObjectList* list_;
    TNvObjectLink owner_;
    // Tells a list that never had an owner from one whose owner has gone. The first must still get
    // its EndUpdate, while the second may no longer be touched.
    bool owned_;
};

QString PropertyText(const TNvObject& object, const char* name) {
    return object.property(name).toString();
}

} // namespace

TfrmItems::TfrmItems(QWidget* parent) : TfrmBase(parent) {
    TActionList& actions = FrameActions();
    new_ = actions.Add({"acNewObject", LookupLangString("langNewObject", "New Object..."), [this] { NewObject(); }});
    edit_ =
        actions.Add({"acEditObject", LookupLangString("langEditObject", "Edit Object..."), [this] { EditObject(); }});
    drop_ =
        actions.Add({"acDropObject", LookupLangString("langDropObject", "Drop Object"), [this] { DropSelected(); }});
    restore_ = actions.Add({"acRestoreDroppedObject",
                            Format(LookupLangString("langRestoreDroppedObject", "Restore dropped %s"), "object"),
                            [this] { RestoreDroppedObject(); }});
    rename_ = actions.Add(
        {"acRenameObject", LookupLangString("langRenameObject", "Rename Object"), [this] { RenameObject(); }});
    enable_ = actions.Add(
        {"acEnableObject", LookupLangString("langEnableObject", "Enable"), [this] { ToggleObjectEnabled(); }});
    describe_ =
        actions.Add({"acDescribeObject", Format(LookupLangString("langDescribeObjectBlank", "Describe %s..."), ""),
                     [this] { DescribeObject(); }});
    copy_ = actions.Add({.Name = "acCopyToClipboard",
                         .Caption = LookupLangString("langCopy", "Copy"),
                         .OnExecute = [this] { CopyToClipboard(); },
                         .Tag = afBeginGroup | afNoToolbar});
    paste_ = actions.Add({.Name = "acPasteFromClipboard",
                          .Caption = LookupLangString("langPaste", "Paste"),
                          .OnExecute = [this] { PasteFromClipboard(); },
                          .Tag = afNoToolbar});
    refresh_ = actions.Add({"acRefresh",
                            LookupLangString("langRefresh", "Refresh"),
                            [this] { RefreshItems(); },
                            {},
                            ThemeIcon("view-refresh")});
    moveUp_ = actions.Add(
        {"acMoveUp", LookupLangString("langMoveUp", "Move up"), [this] { MoveSelected(-1); }, {}, ThemeIcon("go-up")});
    moveDown_ = actions.Add({"acMoveDown",
                             LookupLangString("langMoveDown", "Move down"),
                             [this] { MoveSelected(1); },
                             {},
                             ThemeIcon("go-down")});
    reorder_ =
        actions.Add({"acReorder", LookupLangString("langReorder", "Reorder..."), [this] { ShowReorderDialog(); }});
}

// The handlers on the list capture this frame, so they must go before it does; the list may well
// live longer.
TfrmItems::~TfrmItems() {
    Unsubscribe();
}

TBehaviourManager& TfrmItems::Behaviour() const {
    return GetFormManager().GetBehaviourManager();
}

// Swaps the list in a fixed order. BeforeListChange still sees the old list, and Unsubscribe must
// run before the link changes, as it finds the list through that link. Loading comes before
// Rebuild, so the rows show what was read, and Subscribe comes after it, so reports from the
// loading do not rebuild this frame a second time. Assigning the present list again does nothing.
void TfrmItems::SetObjectList(TNvObjectList* list) {
    if (list == GetObjectList())
        return;
    ++updateCount_;
    const auto done = qScopeGuard([this] { --updateCount_; });
    BeforeListChange();
    Unsubscribe();
    list_.SetObject(list);
    const TMetaObject* owner = list ? dynamic_cast<const TMetaObject*>(list->GetOwner()) : nullptr;
    // Set before ListChanged and the loading, as both the refresh below and the state of the
    // commands depend on it. A list without an owner that is a metadata object is never in
    // creation mode.
    creationMode_ = owner && owner->IsNew();
    ListChanged();
    UpdateCaptions();
    moveUp_->setVisible(IsOrderable());
    moveDown_->setVisible(IsOrderable());
    reorder_->setVisible(list && list->CanReorder());
    if (auto* refreshable = dynamic_cast<IRefreshable*>(list); refreshable && AutoRefreshOnAssign() && !creationMode_) {
        // A list that was never read is read also under an editor's lock: it holds nothing that the user changed.
        if (!refreshable->IsLoaded())
            Behaviour().EnsureLoaded(*list);
        else if (GetDBAProperties().AlwaysRefreshSubitems)
            Behaviour().RefreshDetails(*list);
    }
    Rebuild();
    Subscribe();
    initial_ = false;
    // Gives the commands an object to work on from the start, unless a row already has the focus.
    if (GetItemCount() > 0 && GetFocusedIndex() < 0)
        SetFocusedIndex(0);
    UpdateFrameActions();
}

void TfrmItems::BeginUpdate() {
    ++updateCount_;
    BeginUpdateHook();
}

// Brackets nest. With the counter at 2, the first EndUpdate leaves 1 and a held change stays
// noted; the second reaches 0, clears the note and rebuilds once. An EndUpdate too many leaves the
// counter at 0.
void TfrmItems::EndUpdate() {
    EndUpdateHook();
    if (updateCount_ > 0)
        --updateCount_;
    // A change of the list that came inside the bracket was held back until now.
    const bool changed = updateCount_ == 0 && std::exchange(changedInUpdate_, false) && GetObjectList();
    if (CanRebuildAfterUpdate() || changed)
        Rebuild();
}

// True only until the first SetObjectList has finished, which clears initial_. After that, a
// bracket rebuilds the rows only if the list reported a change within it.
bool TfrmItems::CanRebuildAfterUpdate() const {
    return initial_ && updateCount_ == 0 && GetObjectList();
}

QString TfrmItems::GetSelectedName() const {
    const TNvObject* object = GetSelectedObject();
    return object ? object->GetName() : QString();
}

// In creation mode there is nothing stored to read, and that counts as success. Otherwise it
// answers false unless a metadata object owns a list of metadata objects.
bool TfrmItems::RefreshOwnerObject() {
    if (creationMode_)
        return true;
    TNvObjectList* list = GetObjectList();
    auto* owner = list ? dynamic_cast<TMetaObject*>(list->GetOwner()) : nullptr;
    if (!owner || !dynamic_cast<TMetaObjectList*>(list))
        return false;
    Behaviour().RefreshObject(*owner);
    return true;
}

void TfrmItems::Subscribe() {
    TNvObjectList* list = GetObjectList();
    if (!list)
        return;
    // Both handlers are registered under this frame, which is the key that Unsubscribe removes
    // them by. The link is cleared before the rebuild, so the rows empty out and nothing reads the
    // list that is going.
    list->AddDestroyHandler(this, [this](TNvObject*) {
        list_.SetObject(nullptr);
        Rebuild();
    });
    list->AddListChangeHandler(this, [this](TNvObjectList*, TNvObject*) {
        if (updateCount_ == 0)
            Rebuild();
        else
            changedInUpdate_ = true;
    });
}

void TfrmItems::Unsubscribe() {
    if (TNvObjectList* list = GetObjectList()) {
        list->RemoveDestroyHandlers(this);
        list->RemoveListChangeHandlers(this);
    }
}

void TfrmItems::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateFrameActions();
}

int TfrmItems::GetItemCount() const {
    const TNvObjectList* list = GetObjectList();
    return list ? list->GetCount() : 0;
}

// Gives an object only when exactly one is selected; none and several both give null. Commands for
// a single object rely on this instead of counting for themselves.
TNvObject* TfrmItems::GetSelectedObject() const {
    const std::vector<TNvObject*> selected = GetSelectedObjects();
    return selected.size() == 1 ? selected.front() : nullptr;
}

bool TfrmItems::IsOrderable() const {
    const TNvObjectList* list = GetObjectList();
    return list && !readOnly_ && list->AllowsReorder();
}

QString TfrmItems::GetPlacementSuffix() const {
    return creationMode_ ? "Wizard" : QString();
}

// The key is built from the captions of the owner's and the list's classes, not from names, so the
// lists of any two owners of the same kind share one layout. Without an owner the key is empty,
// which callers take as nothing to save or restore.
QString TfrmItems::GetPlacementKey() const {
    const TNvObjectList* list = GetObjectList();
    const TNvObject* owner = list ? list->GetOwner() : nullptr;
    if (!owner)
        return {};
    return GetWindowsKey() + "\\Frames\\" + owner->GetDescriptionText(acClassCaption) + "\\" +
           list->GetDescriptionText(acClassCaption) + "\\" + GetPlacementSuffix();
}

// Makes the script of the selected objects from freshly read details: it marks them, reads either
// the whole list or each object, drops those that the environment hides, and joins the scripts in
// dependency order. In creation mode nothing is read. The marks stay set afterwards.
QString TfrmItems::GetSelectedScripts() {
    TNvObjectList* list = GetObjectList();
    const std::vector<TNvObject*> selected = GetSelectedObjects();
    if (!MarkSelected(selected))
        return {};
    // Should a refresh delete an object, its QPointer turns null and shown() passes over it; a
    // plain pointer would be left dangling.
    QList<QPointer<TNvObject>> marked;
    for (TNvObject* item : selected)
        marked.append(item);
    // Many selected objects are read faster with their list than one by one.
    const bool wholeList = list->CountMarkedItems() >= list->GetCount() / 5;
    // The threshold is an integer division. Of 12 objects, 12 / 5 gives 2, so two marked ones are
    // enough to read the whole list, while one is read alone. With fewer than five objects it is
    // 0, and any selection reads the list.
    if (wholeList && dynamic_cast<IRefreshable*>(list) && !creationMode_)
        Behaviour().RefreshDetails(*list);
    const TNvEnvironmentInfo* environment = GetEnvironmentInfo();
    const auto shown = [&](const QPointer<TNvObject>& item) {
        auto* meta = dynamic_cast<TMetaObject*>(item.data());
        return meta && (!environment || environment->IsVisible(meta)) ? meta : nullptr;
    };
    if (!wholeList && !creationMode_)
        for (const QPointer<TNvObject>& item : std::as_const(marked))
            if (TMetaObject* meta = shown(item))
                Behaviour().RefreshDetails(*meta);
    // The keys of each table are read by now, so a table can follow the ones it points at.
    std::vector<TMetaObject*> objects;
    for (const QPointer<TNvObject>& item : std::as_const(marked))
        if (TMetaObject* meta = shown(item))
            objects.push_back(meta);
    // A line break goes before each script but the first, and blank scripts are left out, so they
    // add no empty lines.
    QString text;
    for (const QString& script : CreateScriptsInDependencyOrder(objects))
        if (!script.trimmed().isEmpty())
            text += (text.isEmpty() ? QString() : QString("\r\n")) + script.trimmed();
    return text;
}

// Makes the marks equal the selection, clearing earlier ones first. The bracket turns the many
// changes into one report. An empty selection returns false and leaves the old marks alone.
bool TfrmItems::MarkSelected(const std::vector<TNvObject*>& selected) {
    TNvObjectList* list = GetObjectList();
    if (!list || selected.empty())
        return false;
    const TListUpdate update(list);
    for (TNvObject* item : list->Items())
        item->SetMarked(false);
    for (TNvObject* item : selected)
        item->SetMarked(true);
    return true;
}

// Unlike GetSelectedScripts, this reads nothing again and takes the objects as they are in memory,
// leaving out those about to be dropped. It walks the list's own items, so the order in which the
// user selected them does not matter.
QString TfrmItems::GetListScript() {
    auto* list = dynamic_cast<TMetaObjectList*>(GetObjectList());
    if (!list || !MarkSelected(GetSelectedObjects()))
        return {};
    // The script is run as it stands, so no key may refer to a table that is not there yet.
    std::vector<TMetaObject*> marked;
    for (TMetaObject* item : list->GetOwnItems())
        if (item->IsMarked() && !item->IsDropping())
            marked.push_back(item);
    return JoinParagraphs(CreateScriptsInDependencyOrder(marked));
}

// The first selected object answers for all of them. Several at once are refused in creation mode
// and for kinds that are part of another object.
bool TfrmItems::CanEditObject() const {
    const std::vector<TNvObject*> selected = GetSelectedObjects();
    if (!editingAllowed_ || selected.empty() || !selected.front()->CanEdit())
        return false;
    if (selected.size() == 1)
        return true;
    // Columns, indexes, keys and parameters are edited one at a time.
    const TNvObjectList* list = GetObjectList();
    const bool oneAtATime = list && list->GetItemClass() && list->GetItemClass()->Prototype().IsSubObject();
    return !creationMode_ && !oneAtATime;
}

bool TfrmItems::CanDropObjects() const {
    const std::vector<TNvObject*> selected = GetSelectedObjects();
    return !selected.empty() && selected.front()->CanDrop();
}

bool TfrmItems::CanRenameObject() const {
    const TNvObject* object = GetSelectedObject();
    return object && Behaviour().CanRename(*object);
}

void TfrmItems::FillSelectedObjects(TNvLinkList& objects) const {
    for (TNvObject* object : GetSelectedObjects())
        objects.Add(object);
}

// The extra commands of the registry follow the paste command, so other actions return early. The
// command context is created on first need and then kept for later menus.
void TfrmItems::AddActionButton(TAction* action, QMenu* menu) {
    TfrmBase::AddActionButton(action, menu);
    if (action != paste_ || !commandRegistry_)
        return;
    if (!commandContext_)
        commandContext_ = GetDBACoreClassManager().CreateCommandContext();
    AddCommandsToMenu(*menu, false, *commandContext_, *this, *commandRegistry_);
}

// Needs a single object with a path, as the path is what goes on the clipboard. An object in
// creation mode is never copied.
bool TfrmItems::CanCopy() const {
    const TNvObject* single = creationMode_ ? nullptr : GetSelectedObject();
    return single && IsFrameActive() && !single->GetObjectPath().isEmpty();
}

// The clipboard is looked at only once the cheaper conditions hold. The class name is taken from
// the copied path and the list decides whether it accepts that class, so the copied object itself
// need not be found here.
bool TfrmItems::CanPaste() const {
    const TNvObjectList* list = GetObjectList();
    if (creationMode_ || readOnly_ || !list || !IsFrameActive())
        return false;
    TClipboard& clipboard = GetClipboard();
    if (!clipboard.HasFormat(kObjectClipboardFormat))
        return false;
    const QString className = GetPathClassName(QString::fromUtf8(clipboard.GetBuffer(kObjectClipboardFormat)));
    return !className.isEmpty() && list->AcceptsClassName(className);
}

// Works out the state of each action anew from the selection, the list and the mode; nothing is
// carried over from the last call. Captions follow, and OnChange is fired last, when the actions
// are already up to date.
void TfrmItems::DoUpdateActions() {
    const TNvObjectList* list = GetObjectList();
    const TNvObject* single = GetSelectedObject();
    const TMetaObject* meta = MetaObject(const_cast<TNvObject*>(single));
    // The index is -1 for no selection or several, which disables both moves. Of three items, the
    // one at 0 can only go down, as 0 < 2, and the one at 2 can only go up.
    const int index = single && list ? list->IndexOf(single) : -1;
    moveUp_->setEnabled(IsOrderable() && index > 0);
    moveDown_->setEnabled(IsOrderable() && index >= 0 && index < GetItemCount() - 1);
    reorder_->setEnabled(list && list->CanReorder() && GetItemCount() > 1);
    const auto* switchable = dynamic_cast<const ISwitchable*>(meta);
    const bool switches = switchable && switchable->SupportsEnabling();
    // A hidden action cannot be enabled, so each is shown first.
    Show(*enable_, switches, switches && !readOnly_);
    const bool commentable = meta && meta->IsCommentable();
    Show(*describe_, commentable, commentable && !readOnly_ && GetFormManager().CanEditText());
    const bool copies = CanCopy();
    Show(*copy_, !creationMode_ || copies, copies);
    const bool pastes = CanPaste();
    Show(*paste_, !creationMode_ || pastes, pastes);
    edit_->setEnabled(!readOnly_ && CanEditObject());
    rename_->setEnabled(single && !readOnly_ && CanRenameObject());
    // Restore and drop exclude each other: an object already marked for dropping offers its
    // restoring, and its drop is disabled.
    const bool restores = meta && meta->IsDropping() && !readOnly_ && CanDropObjects();
    Show(*restore_, restores, restores);
    drop_->setEnabled(GetSelectedCount() > 0 && !readOnly_ && CanDropObjects() && !restores);
    const TNvObject* owner = list ? NewObjectOwner() : nullptr;
    new_->setEnabled(owner && !readOnly_ && list->AllowsItemChanges() &&
                     GetDBAFormManager().CanCreateNewObject(*owner, list->GetItemClass()));
    Show(*refresh_, !creationMode_, !creationMode_);
    UpdateCaptions();
    Fire(OnChange);
}

void TfrmItems::Show(QAction& action, bool visible, bool enabled) {
    action.setVisible(visible);
    action.setEnabled(enabled);
}

// Words the commands after the one selected object or, failing that, after the prototype of the
// list's item class, so an empty list still names its kind. Several selected objects take the
// list's wording for edit and drop. With neither object nor class the captions stay as they were.
void TfrmItems::UpdateCaptions() {
    const TNvObjectList* list = GetObjectList();
    const TNvObject* single = GetSelectedObject();
    const TNvObject* prototype =
        single ? single : (list && list->GetItemClass() ? &list->GetItemClass()->Prototype<TNvObject>() : nullptr);
    if (!prototype)
        return;
    const bool several = GetSelectedCount() > 1 && list;
    new_->setText(prototype->GetActionCaption(acCreate));
    edit_->setText(several ? list->GetActionCaption(acEdit) : prototype->GetActionCaption(acEditBlank));
    drop_->setText(several ? list->GetActionCaption(acDrop) : prototype->GetActionCaption(acDropBlank));
    rename_->setText(prototype->GetActionCaption(acRenameBlank));
    describe_->setText(prototype->GetActionCaption(acDescribeBlank));
    const QString kind = prototype->GetClassLocalizedCaption();
    restore_->setText(Format(LookupLangString("langRestoreDroppedObject", "Restore dropped %s"), kind));
    // Only a single object can show "Disable", because with several there is no one state to turn
    // around.
    if (const auto* switchable = dynamic_cast<const ISwitchable*>(single); switchable && switchable->IsSwitchedOn())
        enable_->setText(Format(LookupLangString("langDisableObjectBlank", "Disable %s"), kind));
    else
        enable_->setText(several ? list->GetActionCaption(acEnable) : prototype->GetActionCaption(acEnableBlank));
    new_->setIcon(CommandImage(*prototype, disCreate));
    edit_->setIcon(CommandImage(*prototype, disEdit));
    drop_->setIcon(CommandImage(*prototype, disDrop));
    if (list)
        reorder_->setText(list->GetActionCaption(acReorder));
}

// Finds the object under which a new one is made; null disables the New command. For a plain list
// it is the list's owner.
TNvObject* TfrmItems::NewObjectOwner() const {
    TNvObjectList* list = GetObjectList();
    if (!list || !list->GetItemClass())
        return nullptr;
    if (!list->IsUnion())
        return list->GetOwner();
    // A union gathers objects of several containers: the new one goes where the selected, or the first, one is.
    const TNvObject* anchor = GetSelectedObject() ? GetSelectedObject() : list->GetFirstItem();
    // Two steps up from the anchor: first the list that holds it, then that list's owner. An empty
    // union has no anchor and so gives null.
    TNvObject* container = anchor ? anchor->GetOwner() : nullptr;
    return container ? container->GetOwner() : nullptr;
}

TNvObject* TfrmItems::NewObject() {
    TNvObjectList* list = GetObjectList();
    TNvObject* owner = NewObjectOwner();
    if (!owner)
        return nullptr;
    TMetaObject* created = nullptr;
    bool openEditor = false;
    // Taken before the dialog opens, as it is the means to notice afterwards that the owner has
    // gone. Past that point neither the frame's members nor the list may be used unless the link
    // still holds.
    const TNvObjectLink kept(owner);
    {
        // The inner block ends the bracket before the rows are rebuilt and before an editor opens,
        // so other views of the list are up to date by then.
        const TListUpdate update(list);
        created = GetDBAFormManager().CreateNewObject(*owner, list->GetItemClass(), &openEditor);
    }
    // The owner and its list went while the new object was asked for, and the window that shows them goes too.
    if (!kept.GetObject())
        return nullptr;
    Rebuild();
    if (created)
        FocusObject(created);
    if (created && openEditor)
        GetDBAFormManager().EditObject(*created);
    return created;
}

bool TfrmItems::EditObject() {
    TNvObject* object = GetSelectedObject();
    if (!editingAllowed_ || !object)
        return false;
    // Fires on each way out from here, also when the edit was given up.
    const auto end = qScopeGuard([this] { Fire(OnObjectOperation); });
    if (!Behaviour().EditObject(*object, false))
        return false;
    RefreshItems();
    return true;
}

// In creation mode nothing exists in the database yet, so no question is asked and cascade stays
// false. Otherwise the question is about the object, or about the list when several are selected.
bool TfrmItems::DropSelected() {
    const std::vector<TNvObject*> objects = GetSelectedObjects();
    if (!GetObjectList() || objects.empty())
        return false;
    bool cascade = false;
    if (!creationMode_) {
        const bool ask = GetDBAProperties().Confirmations()->DropObject;
        TNvObject* subject = objects.size() == 1 ? objects.front() : GetObjectList();
        if (!GetDBAFormManager().ConfirmDrop(subject, ask, cascade))
            return false;
    }
    DropObjects(objects, cascade);
    return true;
}

// Removes objects from the list alone in creation mode, and for kinds that live inside their
// owner's definition; others are dropped through the behaviour manager. The guard is declared
// first and so runs last, after the refresh or the applying of the owner. A list must be assigned.
void TfrmItems::DropObjects(const std::vector<TNvObject*>& objects, bool cascade) {
    TNvObjectList* list = GetObjectList();
    MORVANE_ASSERT(list);
    // What the database holds afterwards is shown, also when a drop failed half way.
    const auto shown = qScopeGuard([this] { ObjectsDropped(); });
    {
        const TListUpdate update(list);
        // Goes from the last selected object to the first.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            // A parameter has no drop statement of its own: it goes with the next definition of its routine.
            if (creationMode_ || !MetaObject(*object) || list->IsPartOfOwnerDefinition())
                list->Remove(*object);
            else
                Behaviour().DropObject(**object, cascade);
        }
    }
    if (creationMode_)
        return;
    const auto* metaList = dynamic_cast<const TMetaObjectList*>(list);
    // A union gathers other lists' objects, and a pseudo list is worked out from other objects: both are read again.
    if (list->IsUnion() || (metaList && metaList->IsPseudoList())) {
        Behaviour().RefreshDetails(*list);
        return;
    }
    // An object removed from its owner's definition leaves the owner changed, and applying the
    // owner carries the removal out. An owner that is itself new is left for its own creation.
    auto* owner = dynamic_cast<TMetaObject*>(list->GetOwner());
    if (owner && owner->IsChanged() && !owner->IsNew())
        Behaviour().ApplyObject(*owner);
}

void TfrmItems::ObjectsDropped() {
    Rebuild();
}

bool TfrmItems::RestoreDroppedObject() {
    TMetaObject* object = MetaObject(GetSelectedObject());
    if (!object || !object->IsDropping())
        return false;
    // The bracket lets the list report the cleared flag when it ends, which brings the rows up to
    // date through the change handler.
    const TListUpdate update(GetObjectList());
    object->SetDropping(false);
    return true;
}

bool TfrmItems::RenameObject() {
    TNvObject* object = GetSelectedObject();
    if (!object || readOnly_ || !CanRenameObject())
        return false;
    // Runs after a cancelled dialog too, so the rows are rebuilt from the objects whatever the
    // outcome.
    const auto end = qScopeGuard([this] {
        Rebuild();
        Fire(OnObjectOperation);
    });
    if (!GetFormManager().RenameObjectDialog(*object))
        return false;
    // In creation mode the new name is only kept in memory, and a descendant can hold back the
    // applying through ApplyAfterRename.
    if (!creationMode_ && ApplyAfterRename() && MetaObject(object))
        Behaviour().ApplyObject(*object);
    return true;
}

bool TfrmItems::ToggleObjectEnabled() {
    TMetaObject* object = MetaObject(GetSelectedObject());
    auto* switchable = dynamic_cast<ISwitchable*>(object);
    if (!switchable || !switchable->SupportsEnabling())
        return false;
    const auto end = qScopeGuard([this] { Fire(OnObjectOperation); });
    switchable->SetSwitchedOn(!switchable->IsSwitchedOn());
    // The switch is a change like any other: a refresh here would read the old state back.
    if (!creationMode_)
        Behaviour().ApplyObject(*object);
    Rebuild();
    return true;
}

bool TfrmItems::DescribeObject() {
    TMetaObject* object = MetaObject(GetSelectedObject());
    if (!object || readOnly_ || !object->IsCommentable())
        return false;
    const auto end = qScopeGuard([this] { Fire(OnObjectOperation); });
    if (!GetDBAFormManager().DescribeObject(*object))
        return false;
    Rebuild();
    return true;
}

void TfrmItems::CopyToClipboard() {
    if (!CanCopy())
        return;
    const TNvObject& object = *GetSelectedObject();
    TClipboard& clipboard = GetClipboard();
    clipboard.Open();
    clipboard.Clear();
    // Two forms go out together: the path under the program's own format, which CanPaste and
    // PasteFromClipboard read, and the bare name as text for other programs.
    clipboard.SetBuffer(kObjectClipboardFormat, object.GetObjectPath().toUtf8());
    clipboard.SetAsText(object.GetName());
    clipboard.Close();
    // Copying may make pasting possible at once, so the action is set here and does not wait for
    // the next update.
    paste_->setEnabled(CanPaste());
}

void TfrmItems::PasteFromClipboard() {
    if (!CanPaste())
        return;
    Behaviour().PasteObjects(*GetObjectList(), QString::fromUtf8(GetClipboard().GetBuffer(kObjectClipboardFormat)));
    ObjectsPasted();
}

// Moves the single selected object by step places. With nothing selected from is -1, and a step of
// 1 would give 0, a valid place; that is why from is checked as well as to. The object is focused
// again after the rebuild, so repeated moves carry the same one along.
bool TfrmItems::MoveSelected(int step) {
    TNvObjectList* list = GetObjectList();
    TNvObject* object = GetSelectedObject();
    const int from = object && list ? list->IndexOf(object) : -1;
    const int to = from + step;
    if (!IsOrderable() || from < 0 || to < 0 || to >= list->GetCount())
        return false;
    list->Move(from, to);
    Rebuild();
    FocusObject(object);
    return true;
}

bool TfrmItems::ShowReorderDialog() {
    TNvObjectList* list = GetObjectList();
    if (!list || !GetFormManager().ShowReorderDialog(*list))
        return false;
    Rebuild();
    return true;
}

void TfrmItems::RefreshItems() {
    // Remembered before the refresh and held weakly: if reading the list replaces the object, the
    // pointer turns null and FocusObject does nothing.
    const QPointer<TNvObject> selected = GetSelectedObject();
    TNvObjectList* list = GetObjectList();
    const auto* owner = list ? dynamic_cast<const TMetaObject*>(list->GetOwner()) : nullptr;
    if (!creationMode_ && dynamic_cast<IRefreshable*>(list) && owner && !owner->IsNew())
        Behaviour().RefreshDetails(*list);
    Rebuild();
    FocusObject(selected);
}

void TfrmItems::DoSelectionChanged() {
    UpdateFrameActions();
    Fire(OnSelectionChange);
}

std::vector<TItemColumn> TItemsController::Columns() const {
    return {{"Name", LookupLangString("langName", "Name"), [](const TNvObject& object) { return object.GetName(); }}};
}

namespace {

/// A membership or an authority: an entry that stands in its list whether it is granted or not.
TItemColumn GrantedColumn() {
    const auto member = [](const TNvObject& object) { return dynamic_cast<const TCustomMember*>(&object); };
    const auto permission = [](const TNvObject& object) { return dynamic_cast<const TMetaPermission*>(&object); };
    return {"Granted", LookupLangString("langGranted", "Granted"), [](const TNvObject&) { return QString(); },
            [=](const TNvObject& object) {
                return member(object) ? member(object)->IsGranted() : permission(object)->IsGranted();
            },
            [](TNvObject& object, bool ticked) {
                if (auto* entry = dynamic_cast<TCustomMember*>(&object))
                    entry->SetGranted(ticked);
                else if (auto* authority = dynamic_cast<TMetaPermission*>(&object))
                    authority->SetGranted(ticked);
            }};
}

} // namespace

// Extends the controller's columns by the kind of object in the list. Grants get one ticked column
// and end there, while table columns get type, key and default details. BoxClicked finds a column
// by its number here, so the order must match what RowsRebuilt showed.
std::vector<TItemColumn> TItemsController::ColumnsOf(const TNvObjectList* list) const {
    std::vector<TItemColumn> columns = Columns();
    if (list && (list->HoldsKind(TCustomMember::StaticClass()) || list->HoldsKind(TMetaPermission::StaticClass()))) {
        columns.push_back(GrantedColumn());
        return columns;
    }
    if (!list || !list->HoldsKind(TMetaField::StaticClass()))
        return columns;
    const auto field = [](const TNvObject& object) { return dynamic_cast<const TMetaField*>(&object); };
    // Turns a yes-or-no question of TMetaField, given as a member pointer, into a column text:
    // "Yes" in the user's language, or nothing. An object of another class also gives an empty
    // text.
    const auto mark = [field](bool (TMetaField::*question)() const) {
        return [field, question](const TNvObject& object) {
            const TMetaField* column = field(object);
            return column && (column->*question)() ? LookupLangString("langYes", "Yes") : QString();
        };
    };
    columns.push_back({"DataType", LookupLangString("langDataType", "Data type"), [field](const TNvObject& object) {
                           return field(object) ? field(object)->GetDataTypeText() : QString();
                       }});
    // Key columns make sense for the columns of a table; when the parent is something else, the
    // cast gives null and they are left out.
    const TMetaTable* table = dynamic_cast<const TMetaTable*>(list->GetParentItem());
    if (table) {
        columns.push_back({"PK", "PK", mark(&TMetaField::IsInPrimaryKey)});
        if (table->SupportsForeignKeys())
            columns.push_back({"FK", "FK", mark(&TMetaField::IsForeignKeyColumn)});
    }
    columns.push_back({"NotNull", LookupLangString("langNotNull", "Not Null"), mark(&TMetaField::IsNotNull)});
    columns.push_back({"Default", LookupLangString("langDefault", "Default"), [field](const TNvObject& object) {
                           const TMetaField* column = field(object);
                           return column && column->HasDefault() ? column->GetDefaultValue() : QString();
                       }});
    return columns;
}

std::vector<TItemColumn> TMetaVariablesController::Columns() const {
    std::vector<TItemColumn> columns = TItemsController::Columns();
    // The first of each pair serves three times: as the column's key, as the property read from
    // the object, and after "lang" as the caption's lookup name. The second is the caption's
    // fallback, so DefaultValue looks up "langDefaultValue" and falls back to "Default". The
    // functions keep plain pointers to these names, which must therefore be string literals.
    const std::pair<const char*, const char*> values[] = {
        {"Value", "Value"}, {"DefaultValue", "Default"}, {"MinValue", "Min Value"}, {"MaxValue", "Max Value"}};
    for (const auto& [property, caption] : values)
        columns.push_back({property, LookupLangString(QString("lang") + property, caption),
                           [property](const TNvObject& object) { return PropertyText(object, property); }});
    return columns;
}

std::vector<TItemColumn> TDependenciesController::Columns() const {
    std::vector<TItemColumn> columns = TItemsController::Columns();
    columns.push_back({"Type", LookupLangString("langType", "Type"),
                       [](const TNvObject& object) { return object.GetClassLocalizedCaption(); }});
    return columns;
}

TfrmDataItems::TfrmDataItems(QWidget* parent)
    : TfrmItems(parent),
      rows_(std::make_unique<TMemoryTable>(std::vector<TFieldDef>{{"Name", ftString, 255}, {"ItemIndex", ftInteger}})) {
}

// Defined here, where TMemoryTable is a complete type, as the unique_ptr that owns the table
// requires.
TfrmDataItems::~TfrmDataItems() = default;

// Leaves out what the environment hides, so row numbers can differ from indexes in the list.
std::vector<TNvObject*> TfrmDataItems::ItemsToShow() const {
    const TNvObjectList* list = GetObjectList();
    std::vector<TNvObject*> shown;
    if (!list)
        return shown;
    const TNvEnvironmentInfo* environment = GetEnvironmentInfo();
    for (TNvObject* item : list->Items()) {
        if (!environment || environment->IsVisible(item))
            shown.push_back(item);
    }
    return shown;
}

// Fills the table of names and the array of objects side by side: the ItemIndex of a record is the
// object's place in items_, taken before it is appended, so the first is 0. RowsRebuilt runs last,
// when both are complete.
void TfrmDataItems::Rebuild() {
    rows_->EmptyTable();
    items_.clear();
    for (TNvObject* item : ItemsToShow()) {
        rows_->AppendRecord({item->GetName(), qint64(items_.size())});
        items_.append(item);
    }
    RowsRebuilt();
}

// value() gives an empty entry for a row out of range, so the answer is null there, and loops over
// the rows can stop at it.
TNvObject* TfrmDataItems::ItemOfRow(int row) const {
    return items_.value(row).data();
}

// Searches the names regardless of case, then goes from the record's ItemIndex to the object and
// on to its node. It is false when no name matches or the object has no node.
bool TfrmDataItems::LocateByName(const QString& name) {
    if (!rows_->Locate({"Name"}, {name}, {.CaseInsensitive = true}))
        return false;
    return FocusObject(ItemOfRow(int(rows_->FieldByName(u"ItemIndex").AsInteger())));
}

TfrmPresentation::TfrmPresentation(std::unique_ptr<TItemsController> controller, QWidget* parent)
    : TfrmDataItems(parent), controller_(controller ? std::move(controller) : std::make_unique<TItemsController>()),
      view_(NewControl<QTreeWidget>("tlObjects", this)) {
    // No list is assigned yet, so the controller's plain columns are shown; RowsRebuilt brings
    // those that depend on the list.
    ShowCaptions(controller_->Columns());
    view_->setHeaderHidden(view_->columnCount() == 1);
    view_->setRootIsDecorated(controller_->IsTreeMode());
    view_->setUniformRowHeights(true);
    NewColumn(this)->addWidget(view_);
    UseContextMenuFor(view_);
    view_->setAcceptDrops(true);
    // Mouse and drag events of a tree arrive at its viewport, so both the accepting of drops and
    // the filter have to be set there.
    view_->viewport()->setAcceptDrops(true);
    view_->viewport()->installEventFilter(this);
    Connect(view_, &QTreeWidget::itemSelectionChanged, this, [this] { DoSelectionChanged(); });
    Connect(view_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* node, int column) { BoxClicked(node, column); });
    Connect(view_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (TNvObject* object = ObjectOfNode(node); object && OnItemDblClick)
            OnItemDblClick(object);
        else if (object)
            EditObject();
    });
}

std::unique_ptr<QMimeData> TfrmPresentation::CreateDragObject() const {
    if (OnStartDrag)
        return OnStartDrag();
    auto drag = std::make_unique<TDragNvObject>();
    drag->Source = view_;
    for (TNvObject* object : GetSelectedObjects())
        drag->Objects.Add(object);
    return drag;
}

// A node without an object, such as a container, stands for the whole list. The empty space below
// the nodes is no target at all.
TNvObject* TfrmPresentation::DropTargetAt(const QPoint& point) const {
    const QTreeWidgetItem* node = view_->itemAt(point);
    if (!node)
        return nullptr;
    TNvObject* object = ObjectOfNode(node);
    return object ? object : GetObjectList();
}

// Refuses data that is not the program's own drag object and anything dragged from this same view.
// Also called for each movement of a drag, so it must not change anything.
bool TfrmPresentation::CanDropAt(const QMimeData* data, const QPoint& point) const {
    const auto* drag = qobject_cast<const TDragNvObject*>(data);
    TNvObject* target = DropTargetAt(point);
    if (!drag || !target || drag->Source == view_)
        return false;
    return OnDragOver ? OnDragOver(*drag, *target)
                      : GetFormManager().GetBehaviourManager().CanDropObjectsOn(*target, drag->Objects);
}

bool TfrmPresentation::DropAt(const QMimeData* data, const QPoint& point) {
    // Checked again at the drop itself, because the lines below use the drag object and the target
    // without testing them.
    if (!CanDropAt(data, point))
        return false;
    const auto& drag = *qobject_cast<const TDragNvObject*>(data);
    TNvObject& target = *DropTargetAt(point);
    if (OnDragDrop)
        OnDragDrop(drag, target);
    else
        GetFormManager().GetBehaviourManager().DropObjectsOn(target, drag.Objects);
    RefreshItems();
    return true;
}

bool TfrmPresentation::StartsDrag(const QPoint& point) const {
    // A small movement of the mouse is still a click.
    const QPoint moved = point - mouseDownPoint_;
    // A movement of 5 points in both directions still counts as a click; 6 in either one starts a
    // drag, provided that the press and the present point both lie on a node.
    if (std::abs(moved.x()) <= 5 && std::abs(moved.y()) <= 5)
        return false;
    return view_->itemAt(mouseDownPoint_) && view_->itemAt(point);
}

// Handles the viewport's events before the tree sees them. A press is passed on, so selecting
// works as usual, while drag and drop events are consumed, which keeps the tree's own drop
// handling out of the way.
bool TfrmPresentation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_->viewport())
        return TfrmDataItems::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        mouseDownPoint_ = mouse->position().toPoint();
        if (OnItemMouseDown)
            RunGuarded([&] { OnItemMouseDown(*mouse); });
        break;
    }
    case QEvent::MouseMove:
        if (auto* mouse = static_cast<QMouseEvent*>(event);
            dragEnabled_ && (mouse->buttons() & Qt::LeftButton) && StartsDrag(mouse->position().toPoint())) {
            RunGuarded([&] {
                auto* drag = new QDrag(view_);
                // release() hands the data over to the QDrag, which owns it from then on.
                drag->setMimeData(CreateDragObject().release());
                drag->exec(Qt::CopyAction | Qt::MoveAction);
            });
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Stays false unless the check runs to its end, so a drag is refused by default.
        bool accepted = false;
        RunGuarded([&] { accepted = CanDropAt(drag->mimeData(), drag->position().toPoint()); });
        drag->setAccepted(accepted);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        RunGuarded([&] { drop->setAccepted(DropAt(drop->mimeData(), drop->position().toPoint())); });
        return true;
    }
    default: break;
    }
    return TfrmDataItems::eventFilter(watched, event);
}

TfrmPresentation::~TfrmPresentation() {
    // An exception that left a destructor would end the program, so a failed save is caught here.
    // The tree is still alive at this point, as child widgets are deleted later, by the base
    // class.
    try {
        SavePlacement();
    } catch (const std::exception&) {
        // A layout that cannot be kept is no reason to fail a closing window.
    }
}

// Column 0 of an object's node carries its row number; container nodes carry none and give null.
// Selection, focus and drops rely on this to tell the two apart.
TNvObject* TfrmPresentation::ObjectOfNode(const QTreeWidgetItem* node) const {
    const QVariant row = node ? node->data(0, Qt::UserRole) : QVariant();
    return row.isValid() ? ItemOfRow(row.toInt()) : nullptr;
}

QTreeWidgetItem* TfrmPresentation::NodeOfObject(const TNvObject* object) const {
    for (QTreeWidgetItemIterator it(view_); object && *it; ++it) {
        if (ObjectOfNode(*it) == object)
            return *it;
    }
    return nullptr;
}

// Climbs past owners that are lists to the first real object. If that is the owner of the shown
// list, the answer is null and the node stands at the top. In a list of A that also gathers
// objects of B, those of B come under a node for B, and those of A stand at the top.
TNvObject* TfrmPresentation::ContainerOf(const TNvObject& object) const {
    TNvObject* owner = object.GetOwner();
    while (owner && dynamic_cast<TNvObjectList*>(owner))
        owner = owner->GetOwner();
    const TNvObject* root = GetObjectList() ? GetObjectList()->GetOwner() : nullptr;
    return owner == root ? nullptr : owner;
}

// Creates the nodes above an object on demand, calling itself for each container higher up until
// one has none. The map holds the nodes made in this rebuild, so objects of the same container
// share one node.
QTreeWidgetItem* TfrmPresentation::ContainerNode(TNvObject& container, QHash<TNvObject*, QTreeWidgetItem*>& nodes) {
    if (QTreeWidgetItem* known = nodes.value(&container))
        return known;
    TNvObject* above = ContainerOf(container);
    QTreeWidgetItem* parent = above ? ContainerNode(*above, nodes) : nullptr;
    auto* node = new QTreeWidgetItem(QStringList{ContainerCaption(container)});
    node->setIcon(0, ObjectImage(container.GetImageIndex()));
    parent ? parent->addChild(node) : view_->addTopLevelItem(node);
    nodes.insert(&container, node);
    return node;
}

void TfrmPresentation::ShowCaptions(const std::vector<TItemColumn>& columns) {
    QStringList captions;
    for (const TItemColumn& column : columns)
        captions << column.Caption;
    QStringList shown;
    for (int column = 0; column < view_->columnCount(); ++column)
        shown << view_->headerItem()->text(column);
    // Setting the same captions again would forget the widths that the user gave the columns.
    if (shown == captions)
        return;
    view_->setColumnCount(int(captions.size()));
    view_->setHeaderLabels(captions);
}

void TfrmPresentation::BoxClicked(QTreeWidgetItem* node, int column) {
    const std::vector<TItemColumn> columns = controller_->ColumnsOf(GetObjectList());
    TNvObject* object = ObjectOfNode(node);
    // The signal also comes for changes other than a tick and for container nodes; both end here,
    // as do columns that cannot be ticked.
    if (!object || column < 0 || column >= int(columns.size()) || !columns[size_t(column)].Tick)
        return;
    const TItemColumn& box = columns[size_t(column)];
    const bool ticked = node->checkState(column) == Qt::Checked;
    // A box that already agrees with the object means that nothing was asked for, so no change is
    // posted.
    if (ticked == box.Ticked(*object))
        return;
    // The change rebuilds the rows, and the node that reports the click must outlive its report.
    Post(this, [target = QPointer<TNvObject>(object), tick = box.Tick, ticked] {
        if (target)
            tick(*target, ticked);
    });
}

void TfrmPresentation::RowsRebuilt() {
    const QPointer<TNvObject> focused = GetSelectedObject();
    view_->clear();
    const std::vector<TItemColumn> columns = controller_->ColumnsOf(GetObjectList());
    ShowCaptions(columns);
    QHash<TNvObject*, QTreeWidgetItem*> containers;
    // ItemOfRow gives null past the last row, which ends the loop.
    for (int row = 0; ItemOfRow(row); ++row) {
        TNvObject& object = *ItemOfRow(row);
        QStringList texts;
        for (const TItemColumn& column : columns)
            texts << column.Text(object);
        auto* node = new QTreeWidgetItem(texts);
        node->setIcon(0, ObjectImage(object.GetImageIndex()));
        node->setData(0, Qt::UserRole, row);
        node->setToolTip(0, object.GetPropertiesText());
        // The boxes are set while the node stands outside the tree, so this does not raise
        // itemChanged and BoxClicked does not take it for a click.
        for (int column = 0; column < int(columns.size()); ++column) {
            if (columns[size_t(column)].Ticked)
                node->setCheckState(column, columns[size_t(column)].Ticked(object) ? Qt::Checked : Qt::Unchecked);
        }
        TNvObject* container = controller_->IsTreeMode() ? ContainerOf(object) : nullptr;
        if (container)
            ContainerNode(*container, containers)->addChild(node);
        else
            view_->addTopLevelItem(node);
    }
    view_->expandAll();
    // The last column is left out of the fitting.
    for (int column = 0; column + 1 < view_->columnCount(); ++column)
        view_->resizeColumnToContents(column);
    // The saved header is applied once, after the first fill has created and fitted the columns,
    // so it has the last word over the fitted widths. The flag is set first, so no later rebuild
    // reads it again.
    if (!placementRestored_) {
        placementRestored_ = true;
        RestorePlacement();
    }
    FocusObject(focused);
}

int TfrmPresentation::GetSelectedCount() const {
    return int(GetSelectedObjects().size());
}

// Gives the objects in the order of the tree from top to bottom, not in the order of selecting.
// Selected container nodes are skipped, so the count can be smaller than the number of highlighted
// rows.
std::vector<TNvObject*> TfrmPresentation::GetSelectedObjects() const {
    std::vector<TNvObject*> selected;
    for (QTreeWidgetItemIterator it(view_, QTreeWidgetItemIterator::Selected); *it; ++it) {
        if (TNvObject* object = ObjectOfNode(*it))
            selected.push_back(object);
    }
    return selected;
}

// Making a node current selects it and thus leads to DoSelectionChanged. A null object, or one
// without a node, changes nothing and gives false.
bool TfrmPresentation::FocusObject(const TNvObject* object) {
    QTreeWidgetItem* node = NodeOfObject(object);
    if (!node)
        return false;
    view_->setCurrentItem(node);
    view_->scrollToItem(node);
    return true;
}

// The index is a position in the list, not a row of the tree, which may hide items or group them.
// SetFocusedIndex counts the same way.
int TfrmPresentation::GetFocusedIndex() const {
    const TNvObject* object = ObjectOfNode(view_->currentItem());
    const TNvObjectList* list = GetObjectList();
    return object && list ? list->IndexOf(object) : -1;
}

void TfrmPresentation::SetFocusedIndex(int index) {
    const TNvObjectList* list = GetObjectList();
    if (list && index >= 0 && index < list->GetCount())
        FocusObject(list->GetItem(index));
}

void TfrmPresentation::SelectAll() {
    view_->selectAll();
}

bool TfrmPresentation::CanSelectAll() const {
    return view_->selectionMode() == QAbstractItemView::ExtendedSelection ||
           view_->selectionMode() == QAbstractItemView::MultiSelection;
}

// Skipped in creation mode and without a key. Errors pass to the caller, which is why the
// destructor catches them.
void TfrmPresentation::SavePlacement() const {
    const QString key = GetPlacementKey();
    if (!key.isEmpty() && !IsCreationMode())
        TRegistryKey(key).WriteBinary("Header", view_->header()->saveState());
}

void TfrmPresentation::RestorePlacement() {
    try {
        const QString key = GetPlacementKey();
        if (key.isEmpty() || IsCreationMode())
            return;
        if (const QByteArray state = TRegistryKey(key).ReadBinary("Header"); !state.isEmpty())
            view_->header()->restoreState(state);
    } catch (const std::exception&) {
        // A layout that cannot be read leaves the columns as they are, and is no reason to fail the list.
    }
}

TfrmOwnObjectsPresentation::TfrmOwnObjectsPresentation(QWidget* parent)
    : TfrmColumnPresentation(std::make_unique<TDependenciesController>(), parent) {}

// Groups by database whatever list an object belongs to. The null for a database also ends the
// climb in ContainerNode, which asks for the container of each container in turn.
TNvObject* TfrmOwnObjectsPresentation::ContainerOf(const TNvObject& object) const {
    // The databases themselves stand at the top.
    if (dynamic_cast<const TMetaDatabase*>(&object))
        return nullptr;
    const auto* meta = dynamic_cast<const TMetaObject*>(&object);
    return meta ? meta->GetDatabase() : nullptr;
}

QString TfrmOwnObjectsPresentation::ContainerCaption(const TNvObject& container) const {
    return Format(LookupLangString("langObjectsFromDatabase", "Objects from database [%s]"),
                  container.GetDisplayName());
}

TfrmGridPresentation::TfrmGridPresentation(std::unique_ptr<TItemsController> controller, QWidget* parent)
    : TfrmPresentation(std::move(controller), parent), footer_(new QLabel(this)) {
    // Set after the base constructor has run, which hides the header of a single column and lets
    // the controller choose the tree decoration; a grid overrides both.
    View()->setRootIsDecorated(false);
    View()->setHeaderHidden(false);
    footer_->setObjectName("laFooter");
    footer_->setContentsMargins(4, 2, 4, 2);
    // The base constructor has already made the column layout with the tree in it, so the footer
    // comes below the tree. It stays hidden until SetShowFooter asks for it.
    layout()->addWidget(footer_);
    footer_->hide();
}

void TfrmGridPresentation::SetMultiSelect(bool multiSelect) {
    View()->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TfrmGridPresentation::SetShowFooter(bool show) {
    footer_->setVisible(show);
}

// The footer text is set on each rebuild even while hidden, so it is current as soon as it is
// shown.
void TfrmGridPresentation::RowsRebuilt() {
    TfrmPresentation::RowsRebuilt();
    footer_->setText(Format(LookupLangString("langItemCount", "Count: %d"), GetItemCount()));
}

} // namespace morvane
