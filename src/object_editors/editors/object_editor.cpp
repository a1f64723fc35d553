/*
 * Builds the tabbed window on one database object and keeps its pages in step with that object. A
 * change of object decides which tabs show and which one is active; a change of tab or a reload
 * ends in RefreshContent, which frees the frames of the pages left behind and fills the page on
 * show, so a frame lives no longer than its page is active. Two flags steer this path:
 * updatingPages_ reduces tab changes made by the code itself to bookkeeping, and refreshingObject_
 * makes the fill routines read from the database lists that they would otherwise take from the
 * model. The stored page index is noted in RestoreState and applied by a later ObjectChanged.
 */
#include "object_editors/editors/object_editor.h"

#include "core/localization/localizer.h"
#include "core/settings/form_storer.h"
#include "core/text/strings.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/items_frame.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/loading/dependencies.h"
#include "metadata/objects/meta_object.h"
#include "object_editors/editors/dependencies_frame.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/privileges/grants_frames.h"
#include "platform/errors.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/sql/sql_edit_frame.h"
#include "widgets/action.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane {
namespace {

// Registering, reading and writing the active page all use this key, so the three must change
// together; an index stored under another key is not found.
constexpr const char* kActivePageValue = "Pages_ActivePageIndex";
// The help topics of the pages that every editor has.
constexpr int kPermissionsHelp = 51;
constexpr int kGrantsHelp = 52;
constexpr int kDependenciesHelp = 53;
constexpr int kSQLHelp = 54;

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

// The name is more than a label: UpdateHelpContexts passes it to the form manager to find the
// page's help topic. The column made here is the layout to which the fill routines later add the
// page's frame.
QWidget* NewPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    NewColumn(page);
    return page;
}

/// A tab names the object alone where its place is plain, and with what holds it otherwise.
QString TabCaption(const TMetaObject& object) {
    const QString name = object.GetOldName();
    // What holds the object is two steps up: the object's owner is a list, and the list's owner is
    // the holder. Either can be null, so the second step is taken only when the first gave
    // something.
    const TNvObject* list = object.GetOwner();
    const TNvObject* owner = list ? list->GetOwner() : nullptr;
    const TMetaDatabase* database = object.GetDatabase();
    const bool inNameSpace = dynamic_cast<const TMetaNameSpace*>(owner) != nullptr;
    // This test has to come before the next one, which would give every object held by a name
    // space its bare name. Where the database qualifies by name space, an object "orders" with the
    // qualifier "sales" becomes "orders@sales"; an empty qualifier falls through, so no caption
    // ends in a bare "@".
    if (inNameSpace && database && database->QualifyByNameSpace() && !object.GetQualifierName().isEmpty())
        return Format("%s@%s", name, object.GetQualifierName());
    // An object without a holder, or one held directly by a name space, database or server, shows
    // its name alone. With any other holder, "id" inside something displayed as "orders" becomes
    // "id@orders".
    if (!owner || inNameSpace || dynamic_cast<const TMetaDatabase*>(owner) || dynamic_cast<const TMetaServer*>(owner))
        return name;
    return Format("%s@%s", name, owner->GetDisplayName());
}

} // namespace

// Permissions and Grants start hidden, because whether they apply is known only when ObjectChanged
// has an object to ask about. The frames are not made here; each page is an empty column until it
// is first filled.
TfmDBObjectEditor::TfmDBObjectEditor(TDBACoreClassManager& classManager) : TfmDBObject(classManager) {
    GeneralGroup()->SetCaption(Lang("langObject", "Object"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName("Pages");
    pages_->setDocumentMode(true);
    pages_->setUsesScrollButtons(true);
    Client()->addWidget(pages_, 1);
    tsDepends_ = NewPage("tsDepends");
    tsGrants_ = NewPage("tsGrants");
    tsActiveGrants_ = NewPage("tsActiveGrants");
    tsSQL_ = NewPage("tsSQL");
    pages_->addTab(tsDepends_, Lang("langDependenciesPage", "&Dependencies"));
    pages_->addTab(tsGrants_, Lang("langPermissionsPage", "P&ermissions"));
    pages_->addTab(tsActiveGrants_, Lang("langGrantsPage", "&Grants"));
    pages_->addTab(tsSQL_, Lang("langSQLPage", "&SQL"));
    SetPageVisible(*tsGrants_, false);
    SetPageVisible(*tsActiveGrants_, false);
    // Connected only once the tabs are in place. Adding the first tab makes it current and emits
    // currentChanged, which would otherwise run PagesChange before the actions and groups below
    // exist.
    Connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { PagesChange(index); });

    // Both conditions ask for the current object each time they are evaluated, so the actions
    // follow the window to another object without being rebuilt.
    const auto hasObject = [this] { return GetCurrentObject() != nullptr; };
    const auto unlocked = [this] { return GetCurrentObject() && !GetCurrentObject()->IsRenameLocked(); };
    TActionList& actions = ObjectActions();
    refresh_ = actions.Add(
        {"aRefresh", Lang("langRefresh", "Refresh"), [this] { RefreshObject(); }, hasObject, MenuImage(34)});
    duplicate_ = actions.Add({"aDuplicate",
                              Lang("langDuplicate", "Duplicate"),
                              [this] { GetDBAFormManager().DuplicateObject(GetCurrentObject()); },
                              [this, unlocked] {
                                  return unlocked() && !GetCurrentObject()->IsShownOnly() &&
                                         GetDBAFormManager().CanDuplicateObject();
                              },
                              MenuImage(58),
                              {},
                              4});
    rename_ = actions.Add({"aRenameObject",
                           Lang("langRenameObject", "Rename Object"),
                           [this] { RenameObject(); },
                           [this] {
                               const TMetaObject* object = GetCurrentObject();
                               return object && GetFormManager().GetBehaviourManager().CanRename(*object);
                           },
                           MenuImage(29),
                           {},
                           3});
    drop_ = actions.Add({"aDropObject",
                         Lang("langDropObject", "Drop Object"),
                         [this] { DropObject(); },
                         [this] { return GetCurrentObject() && GetCurrentObject()->CanDrop(); },
                         MenuImage(22),
                         {},
                         6});
    print_ = actions.Add({"aPrint", Lang("langPrintStructure", "Print structure"), {}, {}, MenuImage(35)});
    print_->setVisible(false);
    print_->setEnabled(false);
    report_ =
        actions.Add({"aReport",
                     Lang("langReportStructure", "Report structure"),
                     [this] { GetDBAFormManager().ShowDatabaseReportWizard(*GetCurrentObject()); },
                     [unlocked] { return unlocked() && bool(GetFormManager().Factories.ShowDatabaseReportWizard); },
                     MenuImage(35),
                     {},
                     5});
    for (TAction* action : {refresh_, duplicate_, rename_, drop_, print_, report_})
        GeneralGroup()->AddAction(action);
    // The names are matched against the buttons that the group has at this moment, so the call
    // must follow the loop that adds them. A name without a button is passed over.
    ArrangeNavItems(*GeneralGroup(),
                    {"aRefresh", "aDuplicate", "aRenameObject", "aDropObject", "aPrint", "aReport", "aSQLHelp"});

    CreateDependencyActions();
    CreatePrivilegeActions();
    CreateSubItemActions();
    // The text handed over is what the SQL frame shows, not a newly built script, so the command
    // depends on that frame and works only while the SQL page is active. The handler tests the
    // database and the frame again, as either may have gone since the condition was last
    // evaluated.
    sqlScript_ =
        actions.Add({"aSQLScript",
                     Lang("langCopyToSQLScriptEditor", "Copy to SQL Script Editor"),
                     [this] {
                         if (GetDatabase() && sqlFrame_)
                             GetDBAFormManager().OpenScriptText(*GetDatabase(), sqlFrame_->GetText(), false);
                     },
                     [this] { return GetDatabase() && sqlFrame_ && GetDBAFormManager().CanOpenScriptEditor(); },
                     MenuImage(73),
                     {},
                     0,
                     "10_SQL"});
    nbgSQL_ = AddNavGroup("nbgSQL", Lang("langSQL", "SQL"));
    nbgSQL_->AddAction(sqlScript_);
    // Starts without a caption; BuildSubObjectGroup sets it from the description of the list whose
    // commands the group offers.
    nbgSubObject_ = AddNavGroup("nbgSubObject", {});
}

TfmDBObjectEditor::~TfmDBObjectEditor() {
    // The frames hold links to the object and its lists, which must go before the window's own parts do.
    delete sqlFrame_;
    delete dependencies_;
    delete permissions_;
    delete grants_;
}

// A widget that is not among the tabs has the index -1 and counts as not visible. The const_cast
// serves only the signature of indexOf; the page is not changed.
bool TfmDBObjectEditor::IsPageVisible(const QWidget& page) const {
    const int index = pages_->indexOf(const_cast<QWidget*>(&page));
    return index >= 0 && pages_->isTabVisible(index);
}

// A page outside the tab widget is ignored, and so is a state that is already set. Hiding the
// active tab can move the selection and emit currentChanged, so a caller that wants no page filled
// on the way must hold updatingPages_ while it calls this.
void TfmDBObjectEditor::SetPageVisible(QWidget& page, bool visible) {
    const int index = pages_->indexOf(&page);
    if (index >= 0 && pages_->isTabVisible(index) != visible)
        pages_->setTabVisible(index, visible);
}

// When pages 0 and 1 are hidden and 0 is current, page 2 becomes current if it is visible; when no
// page is visible, nothing changes. The switch emits currentChanged, so outside updatingPages_ it
// also fills the page that it activates.
void TfmDBObjectEditor::EnsureVisibleActivePage() {
    const int current = pages_->currentIndex();
    if (current >= 0 && pages_->isTabVisible(current))
        return;
    for (int index = 0; index < pages_->count(); ++index)
        if (pages_->isTabVisible(index)) {
            pages_->setCurrentIndex(index);
            return;
        }
}

// Needs a current object, which the command's condition demands as well. The change is applied
// only when the dialog returns true, so a cancelled one sends nothing.
void TfmDBObjectEditor::RenameObject() {
    TMetaObject* object = GetCurrentObject();
    MORVANE_ASSERT(object);
    if (GetFormManager().RenameObjectDialog(*object))
        GetFormManager().GetBehaviourManager().ApplyObject(*object);
}

// Returns normally when there is no object or the confirmation is refused, but ends in an
// exception after a drop. Code placed behind a call to this method therefore does not run once the
// object has been dropped.
void TfmDBObjectEditor::DropObject() {
    TMetaObject* object = GetCurrentObject();
    bool cascade = false;
    if (!object || !GetDBAFormManager().ConfirmDrop(object, GetDBAProperties().Confirmations()->DropObject, cascade))
        return;
    GetFormManager().GetBehaviourManager().DropObject(*object, cascade);
    // The window closes when the object goes; nothing after the action may touch the object.
    throw EAbort();
}

// The rollback restores the flag even when the refresh throws. While it is set, the Dependencies
// and Permissions pages read the lists behind their rows again; filling a page after a mere tab
// change leaves it off and works with what the model already holds.
void TfmDBObjectEditor::RefreshObject() {
    const QScopedValueRollback refreshing(refreshingObject_, true);
    RefreshWindow();
}

// With no object the base refresh still runs. When RereadObject reports the object gone, the
// method stops, since there is nothing left to fill the pages from.
void TfmDBObjectEditor::DoRefresh() {
    // The behaviour leaves new objects and those under an editor's lock alone.
    if (TMetaObject* object = GetCurrentObject(); object && !RereadObject(*object))
        return;
    TfmDBObject::DoRefresh();
}

bool TfmDBObjectEditor::RereadObject(TMetaObject& object) {
    // The message is put together before the refresh, because the refresh can destroy the object
    // and its name and description could not be read afterwards.
    const QString gone = Format(Lang("langObjectNoLongerExists", "%s '%s' no longer exists in the database."),
                                object.GetDescriptionText(acCaption), object.GetName());
    GetFormManager().GetBehaviourManager().RefreshObject(object);
    // Whether the object survived is judged by the window still having one, not by the reference,
    // which may be dangling after the call above.
    if (GetCurrentObject())
        return true;
    ShowInfoMessage(gone);
    return false;
}

QString TfmDBObjectEditor::GetCaption() const {
    const TMetaObject* object = GetCurrentObject();
    if (!object)
        return TfmDBObject::GetCaption();
    if (GetFormManager().IsTabbedMDI())
        return TabCaption(*object);
    // With the description "Table" and the display name "orders", the caption reads "Table -
    // [orders]".
    return object->GetDescriptionText(acCaption) + " - [" + object->GetDisplayName() + "]";
}

QIcon TfmDBObjectEditor::GetImage() const {
    const TMetaObject* object = GetCurrentObject();
    return object ? ObjectImage(object->GetImageIndex()) : TfmDBObject::GetImage();
}

// A class description "Table" and an object path "orders" give "\Table\orders". Without an object
// the name is empty, as there is nothing to tell one state from another.
QString TfmDBObjectEditor::GetWindowStorageName() const {
    const TMetaObject* object = GetCurrentObject();
    if (!object)
        return {};
    return "\\" + object->GetDescriptionText(acClassCaption) + "\\" + GetObjectPath();
}

void TfmDBObjectEditor::RegisterStoredValues(TFormStorer& storer) {
    TfmDBObject::RegisterStoredValues(storer);
    // The default -1 is no valid index; it means that no page was stored, and RestoreActivePage
    // turns it into the first page. RestoreState reads with the same default.
    storer.AddStoredValue(kActivePageValue, -1);
}

// The index is only noted here, since which tabs are visible depends on the object. Clearing
// pageRestored_ allows one application of it, which ObjectChanged asks for.
void TfmDBObjectEditor::RestoreState() {
    TfmDBObject::RestoreState();
    storedPage_ = GetFormStorer().ReadInteger(kActivePageValue, -1);
    pageRestored_ = false;
}

void TfmDBObjectEditor::SaveState() {
    // The index counts hidden tabs too, so showing or hiding pages does not shift it. Adding a tab
    // ahead of others or changing their order does, and a stored index then selects a different
    // page.
    GetFormStorer().WriteInteger(kActivePageValue, pages_->currentIndex());
    TfmDBObject::SaveState();
}

void TfmDBObjectEditor::ShowSQLHelp() {
    const TMetaObject* object = GetCurrentObject();
    const QWidget* page = pages_->currentWidget();
    // The two privilege pages ask for kind 2 whatever the object is, and the other pages for the
    // object's own statement kind. Without an object both the kind and the server version passed
    // on are 0.
    int kind = 0;
    if (object)
        kind = page == tsGrants_ || page == tsActiveGrants_ ? 2 : object->GetStatementKind();
    GetClassManager().ShowHelpTopic(kind, object ? object->GetServerVersion() : 0);
}

// The navigation bar is found as the parent of the General group, so focus on a button of any
// group in that bar counts. The window's context also serves when there is no current page.
int TfmDBObjectEditor::GetHelpContext() const {
    const QWidget* focus = focusWidget();
    const QWidget* bar = GeneralGroup()->parentWidget();
    const QWidget* page = pages_->currentWidget();
    if ((focus && bar && bar->isAncestorOf(focus)) || !page)
        return TfmDBObject::GetHelpContext();
    return FindHelpContext(page);
}

void TfmDBObjectEditor::ObjectChanged() {
    TfmDBObject::ObjectChanged();
    TMetaObject* object = GetCurrentObject();
    if (object) {
        UpdateHelpContexts(*object);
        // Until this scope ends, tabs can be shown, hidden and selected without PagesChange
        // filling a page or asking whether the old one may be left; it merely notes the active
        // page. Without the flag, one change of object could fill several pages in turn.
        const QScopedValueRollback updating(updatingPages_, true);
        // A description such as "Drop Table..." becomes "Drop Table", and the tool tip is copied
        // from the finished text so that the two agree.
        const auto caption = [object](TAction* action, int kind) {
            action->setText(RemoveEllipsis(object->GetDescriptionText(kind)));
            action->setToolTip(action->text());
        };
        caption(drop_, acDropBlank);
        caption(rename_, acRenameBlank);
        caption(duplicate_, acDuplicateBlank);
        TBehaviourManager& behaviour = GetFormManager().GetBehaviourManager();
        SetPageVisible(*tsDepends_, behaviour.CanShowDependencies(*object));
        SetPageVisible(*tsGrants_, behaviour.CanShowPermissions(*object));
        SetPageVisible(*tsActiveGrants_, behaviour.CanShowGrants(*object));
        SetPageVisible(*tsSQL_, object->ShowsSQLPage());
        // Privilege commands left visible by an object shown earlier could otherwise stay in the
        // group for one that has no privileges.
        if (!object->GetPrivilegeSet().any())
            for (TAction* action : privilegeActions_)
                action->setVisible(false);
        if (RestoresActivePage())
            RestoreActivePage();
        // RestoreActivePage does nothing once the stored page has been applied, and a descendant
        // can turn restoring off. This call covers those cases when the new object hides the page
        // that was active.
        EnsureVisibleActivePage();
    }
    UpdateWindowIcon();
    SetHasObject(object != nullptr);
}

void TfmDBObjectEditor::UpdateHelpContexts(const TMetaObject& object) {
    const TCommonFormManager& forms = GetFormManager();
    // The loop also reaches tabs that a descendant has added. The fixed topics must be set after
    // it, because they replace what the loop gave to the four common pages.
    for (int index = 0; index < pages_->count(); ++index) {
        QWidget* page = pages_->widget(index);
        SetHelpContext(page, forms.GetObjectHelpContext(object, page->objectName()));
    }
    // The pages that every editor has are the same topic for every kind.
    SetHelpContext(tsDepends_, kDependenciesHelp);
    SetHelpContext(tsGrants_, kPermissionsHelp);
    SetHelpContext(tsActiveGrants_, kGrantsHelp);
    SetHelpContext(tsSQL_, kSQLHelp);
    SetHelpContext(this, forms.GetObjectHelpContext(object));
}

void TfmDBObjectEditor::ObjectDestroyed() {
    // The links trigger commands that belong to the list's frame, so they are removed before the
    // base deals with the loss of the object.
    ClearSubObjectGroup();
    TfmDBObject::ObjectDestroyed();
}

void TfmDBObjectEditor::RestoreActivePage() {
    if (pageRestored_)
        return;
    // Set first, so that later changes of object keep the page the user has chosen, until
    // RestoreState clears the flag again.
    pageRestored_ = true;
    // With four tabs, a stored 2 selects the third one, while -1 and 4 both fall back to 0. The
    // range check matters because the number of tabs may differ from when the index was saved. If
    // the selected page is hidden for this object, the call below moves on to the first visible
    // one.
    const int index = storedPage_ < 0 || storedPage_ >= pages_->count() ? 0 : storedPage_;
    pages_->setCurrentIndex(index);
    EnsureVisibleActivePage();
}

void TfmDBObjectEditor::PagesChange(int index) {
    QWidget* page = pages_->widget(index);
    // The page is remembered even though nothing is filled, so that the next change made by the
    // user is compared with the page that was really active.
    if (updatingPages_ || IsChangingObject()) {
        activePage_ = page;
        return;
    }
    // The question is asked only for a real move away from a page that is still among the tabs.
    // activePage_ is a QPointer, so a page deleted in the meantime reads as null and cannot block
    // the change. A failure inside PageChanging takes the fallback false and so counts as a
    // refusal.
    bool allowed = true;
    // A page that cannot be left, as after a refused compile, stays; the failure is shown as the window's others are.
    if (activePage_ && page && activePage_ != page && pages_->indexOf(activePage_) >= 0)
        allowed = RunGuardedOr(false, [&] { return PageChanging(*activePage_, *page); });
    if (!allowed) {
        // The tab widget has already switched when this method runs, so a refusal is undone by
        // selecting the old page again. The flag keeps the nested currentChanged from asking the
        // question a second time.
        const QScopedValueRollback updating(updatingPages_, true);
        pages_->setCurrentWidget(activePage_);
        return;
    }
    activePage_ = page;
    const bool progress = page && ShowsRefreshProgress(*page);
    // The ampersand marks the tab's shortcut key and is taken out of the text: "P&ermissions"
    // gives "Refreshing Permissions...".
    if (progress)
        StartProgress(pages_,
                      Format(Lang("langRefreshingObjects", "Refreshing %s..."), pages_->tabText(index).remove('&')));
    // The guard ends the progress display when RefreshContent throws as well as when it returns.
    const auto stop = qScopeGuard([this, progress] {
        if (progress)
            StopProgress();
    });
    RefreshContent();
}

void TfmDBObjectEditor::ReloadContent() {
    RefreshContent();
}

namespace {

/// Frees the frame unless its page is the active one.
template <class TFrame>
void FreeUnlessActive(TFrame*& frame, const QWidget* page, const QWidget* active) {
    if (page != active) {
        // The caller's member is passed by reference and cleared after the delete, so the fill
        // routine finds null next time and builds a new frame. Deleting a pointer that is already
        // null does nothing.
        delete frame;
        frame = nullptr;
    }
}

} // namespace

void TfmDBObjectEditor::FreeInactiveFrames() {
    QWidget* page = pages_->currentWidget();
    FreeUnlessActive(sqlFrame_, tsSQL_, page);
    FreeUnlessActive(dependencies_, tsDepends_, page);
    FreeUnlessActive(permissions_, tsGrants_, page);
    FreeUnlessActive(grants_, tsActiveGrants_, page);
    // The privilege commands may still hold handlers that trigger actions of a frame deleted just
    // above. Copying from the surviving frame rebinds them; on any page but these two grants_ is
    // null by now, which clears and hides them all.
    CopyPrivilegeActions(page == tsGrants_ ? permissions_ : grants_);
}

void TfmDBObjectEditor::RefreshContent() {
    FreeInactiveFrames();
    if (!GetCurrentObject())
        return;
    EnsureVisibleActivePage();
    // The object's own refresh leaves out its lists, so the one on show reads its items again.
    if (TfrmGridPresentation* presentation = GetSubItemsPresentation();
        presentation && !GetCurrentObject()->RefreshesChildrenByDefault() && !IsChangingObject()) {
        presentation->RefreshItems();
        return;
    }
    // A page that is none of these four falls through with nothing done; a descendant fills pages
    // of its own by overriding this method.
    QWidget* page = pages_->currentWidget();
    if (page == tsSQL_)
        FillSQLPage();
    else if (page == tsDepends_)
        FillDependenciesPage();
    else if (page == tsGrants_)
        FillPermissionsPage();
    else if (page == tsActiveGrants_)
        FillGrantsPage();
}

void TfmDBObjectEditor::FillSQLPage() {
    // Hiding the tab below can move the selection and lead back through PagesChange to
    // RefreshContent. The flag stops such a path from starting a second fill in the middle of the
    // first.
    if (fillingSQL_)
        return;
    const QScopedValueRollback filling(fillingSQL_, true);
    TMetaObject* object = GetCurrentObject();
    // Whether the object shows this page is asked again, since the answer may have changed after
    // ObjectChanged set the tabs.
    if (!object->ShowsSQLPage()) {
        SetPageVisible(*tsSQL_, false);
        EnsureVisibleActivePage();
        return;
    }
    if (!sqlFrame_) {
        sqlFrame_ = new TfrmSQL(tsSQL_);
        tsSQL_->layout()->addWidget(sqlFrame_);
    }
    // The settings are copied at each fill and not only when the frame is made, so a changed
    // setting takes effect the next time the page is filled. They have to be in place before
    // ShowObject is called.
    const auto& settings = *GetDBAProperties().Objects();
    TCreateSQLOptions& options = sqlFrame_->Options;
    options.IncludeOwner = settings.IncOwnershipSQL;
    options.IncludeGrants = settings.IncPermissionsSQL;
    options.IncludeDrop = settings.IncDropSQL;
    options.DropCommented = settings.DropSQLInComments;
    options.DropVariant = settings.CheckObjectExistenceInDropSQL;
    options.IncludeComments = settings.IncCommentSQL;
    sqlFrame_->ShowObject(object);
}

void TfmDBObjectEditor::FillDependenciesPage() {
    TMetaObject* object = GetCurrentObject();
    if (!dependencies_) {
        // The menu belongs to the window and is made once, so it outlives the frames that are
        // deleted and rebuilt as the user changes pages. It holds the window's own actions, whose
        // state UpdateDependencyActions keeps current.
        if (!dependenciesMenu_) {
            dependenciesMenu_ = new QMenu(this);
            dependenciesMenu_->addActions({editDepend_, renameDepend_, dropDepend_});
            dependenciesMenu_->addSeparator();
            dependenciesMenu_->addAction(refresh_);
        }
        dependencies_ = new TfrmObjectDependencies(dependenciesMenu_, tsDepends_);
        tsDepends_->layout()->addWidget(dependencies_);
    }
    if (TMetaDatabase* database = object->GetDatabase()) {
        // The loader names only objects that the model knows, so a refresh first learns of those made elsewhere.
        if (refreshingObject_)
            database->LoadDataContainers(rfNames);
        GetClassManager().CreateDependenciesStrategy(*database)->LoadDependencies(object->GetDependencies(), dmBothWays,
                                                                                  object);
    }
    // Comes after the load, which fills the object's own dependency list, so that the frame is
    // given the object with that list complete. For an object without a database the load is
    // skipped and the frame gets the object as it stands.
    dependencies_->SetObject(object);
}

void TfmDBObjectEditor::FillPermissionsPage() {
    TMetaObject* object = GetCurrentObject();
    // The rows are the grantees that the model lists, so a refresh first reads those lists again: a user dropped
    // elsewhere goes, and one made elsewhere comes.
    if (TMetaDatabase* database = object->GetDatabase(); refreshingObject_ && database) {
        TNvListCollection lists;
        database->AddPermissionLists(lists);
        for (int index = 0; index < lists.GetCount(); ++index)
            if (TNvObject* list = lists.GetItem(index))
                GetFormManager().GetBehaviourManager().RefreshDetails(*list);
    }
    // An existing frame is kept: it is refreshed when its subject is still this object, and given
    // the new object otherwise. Only when there is none is one created, and the creation may yield
    // null; the page then stays empty and the copy at the end hides the privilege commands.
    if (permissions_) {
        if (permissions_->GetSubject() == object)
            permissions_->Refresh();
        else
            permissions_->SetObject(object);
    } else if ((permissions_ = GetDBAFormManager().CreateObjectGrantsFrame(*object, tsGrants_))) {
        tsGrants_->layout()->addWidget(permissions_);
        // The frame reports changes of its actions through this callback, so the window's copies
        // follow between two fills.
        permissions_->OnActionsUpdated = [this](TfrmCustomGrants& frame) { CopyPrivilegeActions(&frame); };
    }
    CopyPrivilegeActions(permissions_);
}

void TfmDBObjectEditor::FillGrantsPage() {
    TMetaObject* object = GetCurrentObject();
    // Follows the same steps as the Permissions page, but a new frame needs the window's database
    // as well as the object. Without a database none is made, and the privilege commands are
    // cleared.
    TMetaDatabase* database = GetDatabase();
    if (grants_) {
        if (grants_->GetSubject() == object)
            grants_->Refresh();
        else
            grants_->SetObject(object);
    } else if (database &&
               (grants_ = GetDBAFormManager().CreateGranteeGrantsFrame(*object, *database, tsActiveGrants_))) {
        tsActiveGrants_->layout()->addWidget(grants_);
        grants_->OnActionsUpdated = [this](TfrmCustomGrants& frame) { CopyPrivilegeActions(&frame); };
    }
    CopyPrivilegeActions(grants_);
}

void TfmDBObjectEditor::FillContextMenu(QMenu* menu) {
    TfmDBObject::FillContextMenu(menu);
    menu->addSeparator();
    menu->addAction(refresh_);
}

void TfmDBObjectEditor::ObjectModified() {
    // The pages being rebuilt change the object themselves.
    if (!updatingPages_)
        TfmDBObject::ObjectModified();
}

QWidget* TfmDBObjectEditor::GetInitialFocusControl() const {
    // A page can be active before its frame has been made, so the frame is tested along with the
    // page; the SQL frame may also lack an editor. In these cases the base chooses the control.
    QWidget* page = pages_->currentWidget();
    if (page == tsSQL_ && sqlFrame_ && sqlFrame_->EditFrame())
        return &sqlFrame_->EditFrame()->Editor();
    if (page == tsDepends_ && dependencies_)
        return dependencies_->GetFocusControl();
    if (page == tsGrants_ && permissions_)
        return &permissions_->View();
    if (page == tsActiveGrants_ && grants_)
        return &grants_->View();
    return TfmDBObject::GetInitialFocusControl();
}

} // namespace morvane
