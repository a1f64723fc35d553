/*
 * Binds a tool window to a server, database or namespace, and in the derived class also to one
 * object. A choice in the database selector goes to SetCurrentDatabaseObject, which makes the new
 * binding current, asks DatabaseChanging, then either watches it or returns to the previous one.
 * The object window answers DatabaseChanging by setting up its tree and picking an object through
 * SetCurrentObject, which may itself rebind the database. The flags changingDatabase_ and
 * changingObject_ keep this circle from re-entering.
 */
#include "gui/forms/db_nav_child.h"

#include "core/localization/localizer.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/framework/environment_info.h"
#include "metadata/profiles/profile.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"
#include "widgets/palettes.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace morvane {

namespace {

constexpr qsizetype kMaxAliasSectionLength = 254;

} // namespace

QString AliasStorageSection(const QString& alias) {
    // Escaping comes before the cut, so the limit holds for the result: one backslash grows to 11
    // characters, and "a\b" with 3 becomes "a$BACKSLASH$b" with 13. Two aliases that differ only
    // before their last 254 escaped characters share a section.
    return QString(alias).replace("\\", "$BACKSLASH$").right(kMaxAliasSectionLength);
}

TfmDBNavChild::TfmDBNavChild(TDBACoreClassManager& classManager)
    : classManager_(classManager),
      databaseGroup_(AddNavGroup("nbgDatabase", LookupLangString("langDatabase", "Database"))),
      databaseSelector_(new TfrmSelectDatabase(this)) {
    databaseSelector_->setObjectName("frmSelectDatabase");
    databaseGroup_->AddControl(databaseSelector_);
    MoveNavGroupFirst(databaseGroup_);
    databaseSelector_->OnChange = [this](TfrmSelectMetaObject&, TNvObject* object) {
        SetCurrentDatabaseObject(dynamic_cast<TMetaObject*>(object));
    };
    databaseSelector_->SetOnFilterObject([this](TNvObject& object) { return IsServerVisible(object); });
    sqlHelp_ = ObjectActions().Add({"aSQLHelp", LookupLangString("langShowSQLHelp", "Show SQL Help"),
                                    [this] { ShowSQLHelp(); }, [this] { return classManager_.HasHelp(); },
                                    ThemeIcon("help-contents")});
    sqlHelp_->setToolTip(sqlHelp_->text());
    sqlHelp_->setVisible(classManager_.HasHelp());
    GeneralGroup()->AddAction(sqlHelp_);
}

TfmDBNavChild::~TfmDBNavChild() {
    // The handler captures this window, so it must not stay on an object that may live longer.
    if (TMetaObject* current = GetCurrentDatabaseObject())
        current->RemoveDestroyHandlers(this);
}

TMetaDatabase* TfmDBNavChild::GetDatabase() const {
    TMetaObject* current = GetCurrentDatabaseObject();
    return current ? current->GetDatabase() : nullptr;
}

// A table in a namespace ends at that namespace, or at its database when names are not qualified
// by namespace. Null, or an object with none of the three kinds above it, gives null.
TMetaObject* TfmDBNavChild::NormalizeDatabaseObject(TMetaObject* object) {
    TNvObject* each = object;
    while (each && !dynamic_cast<TMetaNameSpace*>(each) && !dynamic_cast<TMetaDatabase*>(each) &&
           !dynamic_cast<TMetaServer*>(each))
        each = each->GetOwner();
    auto* normal = static_cast<TMetaObject*>(each);
    if (auto* schema = dynamic_cast<TMetaNameSpace*>(normal);
        schema && schema->GetDatabase() && !schema->GetDatabase()->QualifyByNameSpace())
        return schema->GetDatabase();
    return normal;
}

void TfmDBNavChild::SetCurrentDatabaseObject(TMetaObject* object) {
    TMetaObject* previous = GetCurrentDatabaseObject();
    // With nothing bound before or now, DatabaseChanging is still called so that overrides can set
    // up their selectors; its answer is ignored, as there is nothing to go back to.
    if (!previous && !object) {
        bool allow = true;
        DatabaseChanging(allow);
        return;
    }
    object = NormalizeDatabaseObject(object);
    // The flag turns away calls that come back in while a change runs, for instance from the
    // selector's OnChange or from SetCurrentObject.
    if (object == previous || changingDatabase_)
        return;
    const QScopedValueRollback changing(changingDatabase_, true);
    BeforeDatabaseChange();
    // The new object is current before the question is put, because overrides of DatabaseChanging
    // read it through GetCurrentDatabaseObject.
    current_.SetObject(object);
    ShowInDatabaseSelector(object);
    bool allow = true;
    DatabaseChanging(allow);
    if (!allow) {
        // A refused change leaves the window on what it had, not on nothing.
        current_.SetObject(previous);
        ShowInDatabaseSelector(previous);
        // The second call lets overrides set their selectors back to the previous object. Its
        // answer is not looked at, so a refusal cannot loop.
        bool again = true;
        DatabaseChanging(again);
        return;
    }
    // Handlers move only after consent, so on a refusal the previous object is still being
    // watched.
    WatchDatabaseObject(previous);
    UpdateCaption();
    UpdateWindowIcon();
    DatabaseChanged();
    if (CanRestoreState())
        RestoreState();
}

void TfmDBNavChild::WatchDatabaseObject(TMetaObject* previous) {
    if (previous)
        previous->RemoveDestroyHandlers(this);
    disconnecting_ = {};
    // A window bound anew must not store its state under the alias of an earlier database.
    goneAlias_.reset();
    if (TMetaObject* current = GetCurrentDatabaseObject()) {
        // A database that is dropped or disconnected takes its windows with it.
        current->AddDestroyHandler(this, [this](TNvObject* going) {
            // What the window keeps as it closes still belongs to that database.
            if (const auto* object = dynamic_cast<TMetaObject*>(going); object && object->GetDatabase())
                goneAlias_ = object->GetDatabase()->GetAlias();
            CloseWindow();
        });
        // Its connections close first: what runs on them ends before.
        if (TMetaDatabase* database = current->GetDatabase())
            disconnecting_ = database->GetDisconnectingNotifier().Subscribe([this] { StopRun(); });
    }
}

void TfmDBNavChild::DatabaseChanging(bool&) {}

bool TfmDBNavChild::IsServerVisible(const TNvObject& object) {
    const TNvEnvironmentInfo* environment = GetEnvironmentInfo();
    return !environment || environment->IsVisible(&object);
}

TDBAProfileWindow* TfmDBNavChild::CreateDesktopItem() {
    TDBAProfile* profile = GetDatabaseProfile();
    if (!profile)
        return nullptr;
    TDBAProfileWindow* item = profile->GetProfileOptions().Desktop.Add();
    FillDesktopItem(*item);
    return item;
}

void TfmDBNavChild::FillDesktopItem(TDBAProfileWindow& item) const {
    item.WindowType = windowKind_;
    item.Parameter = GetDesktopParameter();
}

void TfmDBNavChild::ShowInDatabaseSelector(TMetaObject* object) {
    if (databaseSelector_->GetSelectedObject() != object)
        databaseSelector_->SetSelectedObject(object);
}

void TfmDBNavChild::RefreshSelectors() {
    databaseSelector_->Reload();
}

QString TfmDBNavChild::GetWindowStorageName() const {
    return windowKind_.isEmpty() ? QString() : "\\Tools\\" + windowKind_;
}

QString TfmDBNavChild::GetStorageKey() const {
    return GetChildWindowsKey();
}

// The remembered alias counts only while no database is bound. The destroy handler sets it before
// closing the window, so a last save can still find its section.
std::optional<QString> TfmDBNavChild::GetStorageAlias() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetAlias() : goneAlias_;
}

// The alias "Sales" and the kind "SQLEditor" give "Sales\Tools\SQLEditor" by default. A missing
// alias or name gives an empty section, with which TfmBase::ConfigureStorer lets nothing be saved
// or restored.
QString TfmDBNavChild::GetStorageSection() const {
    const std::optional<QString> alias = GetStorageAlias();
    const QString name = GetWindowStorageName();
    return alias && !name.isEmpty() ? AliasStorageSection(*alias) + name : QString();
}

bool TfmDBNavChild::CanRestoreState() const {
    return GetDatabase() && TfmNavChild::CanRestoreState();
}

// The owner search matters only when the window is bound to a server itself: a database on that
// server then counts as its own. For a window bound to a database, the server found is not the
// current object, so a second database beside it does not count.
bool TfmDBNavChild::IsOwnObject(const TNvObject* object) const {
    const TMetaObject* current = GetCurrentDatabaseObject();
    if (!object || !current)
        return false;
    if (object == current || object == GetDatabase())
        return true;
    // An object of the server that the window is bound to.
    const TNvObject* server = object->GetOwner();
    while (server && !dynamic_cast<const TMetaServer*>(server))
        server = server->GetOwner();
    return server && server == current;
}

TDBAProfile* TfmDBNavChild::GetDatabaseProfile() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? GetDBAFormManager().GetDatabaseProfile(*database) : nullptr;
}

QString TfmDBNavChild::GetWindowHint() const {
    QString hint = TfmNavChild::GetWindowHint();
    const TDBAProfile* profile = GetDatabaseProfile();
    if (!profile || profile->Alias().isEmpty())
        return hint;
    const QString line = Format("%s: %s", LookupLangString("langDatabase", "Database"), profile->Alias());
    return hint.isEmpty() ? line : hint + "\n" + line;
}

QString TfmDBNavChild::GetContextName() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetDisplayName() : TfmNavChild::GetContextName();
}

QColor TfmDBNavChild::GetTabColor() const {
    const TDBAProfile* profile = GetDatabaseProfile();
    if (!profile || profile->ProfileTabColor() == clDefault || profile->ProfileTabColor() == clNone)
        return TfmNavChild::GetTabColor();
    return ToQColor(profile->ProfileTabColor());
}

void TfmDBNavChild::OpenNewInstance() {
    if (TMetaDatabase* database = GetDatabase())
        GetDBAFormManager().OpenDatabaseWindow(windowKind_, *database, true);
}

TfmDBObject::TfmDBObject(TDBACoreClassManager& classManager)
    : TfmDBNavChild(classManager), objectSelector_(new TfrmSelectMetaObject(this)) {
    objectSelector_->setObjectName("frmSelectMetaObject");
    DatabaseGroup()->AddControl(objectSelector_);
    objectSelector_->SetOnFilterObject([this](TNvObject& object) {
        const TNvEnvironmentInfo* environment = GetEnvironmentInfo();
        return (!environment || environment->IsVisible(&object)) && AcceptsTreeObject(object);
    });
    objectSelector_->OnChange = [this](TfrmSelectMetaObject&, TNvObject* object) {
        SetCurrentObject(dynamic_cast<TMetaObject*>(object));
    };
    objectSelector_->OnDisplay = [this] { UpdateCaption(); };
    DatabaseSelector().OnDisplay = [this] { objectSelector_->Reload(); };
}

TfmDBObject::~TfmDBObject() {
    // Both steps need members of this class, which are gone by the time the base destructor runs.
    // The selector's callbacks capture the window too, so its tree is emptied while they can still
    // be answered.
    Unsubscribe();
    objectSelector_->SetRootObject(nullptr);
}

QString TfmDBObject::GetObjectName() const {
    const TMetaObject* object = GetCurrentObject();
    return object ? object->GetName() : QString();
}

QString TfmDBObject::GetObjectDescription() const {
    const TMetaObject* object = GetCurrentObject();
    return object ? object->GetDescriptionText(acCaption) : QString();
}

QString TfmDBObject::GetObjectPath() const {
    const TMetaObject* object = GetCurrentObject();
    return object ? object->GetDisplayName().replace('\\', '$') : QString();
}

TNvClassRef TfmDBObject::GetObjectClass() const {
    return TMetaObject::StaticClass();
}

// Works in a fixed order: consent, release of the old object, database, selectors, reload, and
// last the old object's pending changes. Null is a valid argument and leaves the window without an
// object, while its database binding stays.
void TfmDBObject::SetCurrentObject(TMetaObject* object) {
    if (object == GetCurrentObject() || changingObject_)
        return;
    // The selector may already show the object; a refusal, or a failure on the way, puts it back.
    auto restoreSelector = qScopeGuard([this] { objectSelector_->SetSelectedObject(GetCurrentObject()); });
    if (!CanSetObject(object))
        return;
    restoreSelector.dismiss();
    TLinkTo<TMetaObject> previous(GetCurrentObject());
    if (previous.GetObject())
        ShowProgress({});
    {
        // While this flag is set, DatabaseChanging sets up the selectors but picks no object, so a
        // rebinding below cannot replace the object asked for. Locals end in reverse order:
        // progress stops first, then the flag falls, also when an exception passes.
        const QScopedValueRollback changing(changingObject_, true);
        const auto stop = qScopeGuard([this] { StopProgress(); });
        BeforeObjectChange();
        // Unsubscribe works on GetCurrentObject, so it has to run before the link changes.
        Unsubscribe();
        object_.SetObject(object);
        if (object) {
            // A server is chosen in the database selector, which then offers servers.
            if (dynamic_cast<TMetaServer*>(object))
                DatabaseSelector().SetServerMode(true);
            // An empty class list takes the object's own class here, ahead of the rebinding;
            // DatabaseChanging would otherwise fill it from GetObjectClass.
            if (objectSelector_->ObjectClassCount() == 0)
                objectSelector_->AddObjectClass(object->ClassType());
            TMetaObject* databaseObject = GetCurrentDatabaseObject();
            bool inside = false;
            // The search starts at the object itself, so a database chosen as the object lies
            // inside its own binding. A trigger passes its table, reaches the bound database and
            // keeps the binding; an object of another database runs out of owners and rebinds the
            // window.
            for (const TNvObject* each = object; each && !inside; each = each->GetOwner())
                inside = each == databaseObject;
            if (!databaseObject || !inside)
                SetCurrentDatabaseObject(object);
            if (objectSelector_->RootObject() != GetCurrentDatabaseObject())
                objectSelector_->SetRootObject(GetCurrentDatabaseObject());
        }
        objectSelector_->SetSelectedObject(object);
        ObjectChanged();
        UpdateCaption();
        ReloadWindow();
        // Subscribing comes last, so changes that the object reports while it is being loaded do
        // not start another reload.
        Subscribe();
    }
    SettlePendingChanges(previous.GetObject());
}

void TfmDBObject::SettlePendingChanges(TMetaObject* object) {
    // This test comes before PendingChangesAction, so overrides that ask the user are not called
    // for an unchanged object or one locked by an editor.
    if (!object || object->IsLockedByEditor() || !object->IsModified())
        return;
    try {
        switch (PendingChangesAction(*object)) {
        case pcaApply: GetDBAFormManager().GetBehaviourManager().ApplyObject(*object); break;
        case pcaReread: GetDBAFormManager().GetBehaviourManager().RefreshObject(*object); break;
        case pcaKeep: break;
        }
    } catch (const std::exception&) {
        // The window has moved on; the object keeps its changes, and its own editor shows the failure.
    }
}

TPendingChangesAction TfmDBObject::PendingChangesAction(TMetaObject&) {
    return pcaApply;
}

void TfmDBObject::Subscribe() {
    TMetaObject* object = GetCurrentObject();
    if (!object)
        return;
    object->AddDestroyHandler(this, [this](TNvObject*) { ObjectDestroyed(); });
    changes_ = object->GetObservers().Subscribe([this] { ObjectModified(); });
}

void TfmDBObject::Unsubscribe() {
    if (TMetaObject* object = GetCurrentObject())
        object->RemoveDestroyHandlers(this);
    changes_ = {};
}

void TfmDBObject::ObjectModified() {
    ReloadWindow();
}

void TfmDBObject::ObjectDestroyed() {
    // Unsubscribe still needs the link, and clearing the link before CloseWindow means that
    // FormClose finds no object whose changes it would settle.
    Unsubscribe();
    object_.SetObject(nullptr);
    CloseWindow();
}

void TfmDBObject::NoObjectsInNode(bool& allow) {
    ShowInfoMessage(LookupLangString("langNodeNoObjectsBack",
                                     "This node contains no required objects. Previous node will be selected."));
    allow = false;
}

void TfmDBObject::DatabaseChanging(bool& allow) {
    TfmDBNavChild::DatabaseChanging(allow);
    if (!allow)
        return;
    // The selectors show system objects as the database is set to.
    if (const TMetaDatabase* database = GetDatabase(); database && GetEnvironmentInfo())
        GetEnvironmentInfo()->ShowSystemObjects = database->GetShowSystemObjects();
    // An object inside another one, such as a trigger of a table, is found only when the tree goes down into every
    // object under the root.
    const TMetaObject* object = GetCurrentObject();
    const bool allLevels = !object || object->GetContainer() != GetCurrentDatabaseObject();
    const bool levelsChanged = objectSelector_->TreeList().ShowsAllLevels() != allLevels;
    // The depth is set before the root, so a new root is shown at the right depth at once. Under
    // an unchanged root only a change of depth calls for a reload.
    objectSelector_->TreeList().SetAllLevels(allLevels);
    if (objectSelector_->RootObject() != GetCurrentDatabaseObject())
        objectSelector_->SetRootObject(GetCurrentDatabaseObject());
    else if (levelsChanged)
        objectSelector_->Reload();
    if (objectSelector_->ObjectClassCount() == 0)
        objectSelector_->AddObjectClass(GetObjectClass());
    if (changingObject_)
        return;
    // A database chosen in the selector: the window follows with the first object it offers there, or refuses.
    TMetaObject* current = GetCurrentObject();
    // An object that is still found under the root stays. This also ends the second call after a
    // refusal, when the previous binding is back and its tree offers the object again.
    if (current && objectSelector_->TreeList().FocusObject(current))
        return;
    auto* first = dynamic_cast<TMetaObject*>(objectSelector_->TreeList().FirstObject());
    // Finding no object refuses the change only when something is bound; clearing the binding is
    // not refused.
    if (first)
        SetCurrentObject(first);
    else if (GetCurrentDatabaseObject())
        NoObjectsInNode(allow);
}

void TfmDBObject::RefreshSelectors() {
    TfmDBNavChild::RefreshSelectors();
    objectSelector_->Reload();
    if (objectSelector_->GetSelectedObject() != GetCurrentObject())
        objectSelector_->SetSelectedObject(GetCurrentObject());
}

QString TfmDBObject::GetWindowHint() const {
    const TMetaObject* object = GetCurrentObject();
    const QString base = TfmDBNavChild::GetWindowHint();
    if (!object)
        return base;
    const QString properties = object->GetPropertiesText();
    return base.isEmpty() ? properties : properties + "\n" + base;
}

// Nothing of the object enters the section here, so with the default storage name, windows of one
// kind share their state for all objects of a database.
QString TfmDBObject::GetStorageSection() const {
    return TfmDBNavChild::GetStorageSection();
}

bool TfmDBObject::CanRestoreState() const {
    return GetCurrentObject() && TfmDBNavChild::CanRestoreState();
}

void TfmDBObject::FormClose() {
    TMetaObject* object = GetCurrentObject();
    // The observer goes before the changes are settled, so applying or re-reading them does not
    // reload the closing window.
    Unsubscribe();
    TfmDBNavChild::FormClose();
    SettlePendingChanges(object);
}

} // namespace morvane
