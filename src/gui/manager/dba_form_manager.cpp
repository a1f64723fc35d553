/*
 * Connects the form manager to databases: it opens their windows, lets the user pick, create and
 * drop objects, and sends SQL text to an editor, a file or the host. Many windows and dialogs come
 * from functions registered in Factories; where one is not registered, the request returns false
 * or null or does nothing. What applying, refreshing and dropping mean is left to the behaviour
 * manager made here. Folders and letter case come from the profile of the database, which may be
 * absent.
 */
#include "gui/manager/dba_form_manager.h"

#include "asa/connection/asa_connection_options.h"
#include "core/io/text_file.h"
#include "core/system/clipboard.h"
#include "driver/query_dataset.h"
#include "driver/statement_text.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/help.h"
#include "gui/common/messages.h"
#include "gui/connection/asa_connection_frame.h"
#include "gui/forms/db_nav_child.h"
#include "gui/manager/password_dialog.h"
#include "gui/objects/object_menus.h"
#include "gui/objects/select_objects.h"
#include "gui/options/dba_options.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/framework/environment_info.h"
#include "metadata/host/host.h"
#include "metadata/objects/interfaces.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/profiles/profile.h"
#include "metadata/routines/parameter.h"
#include "metadata/tables/field.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "widgets/edits.h"

namespace morvane {
namespace {

/// Shows system objects in their own colour, and those with changes that are not applied in bold.
class TMetaEnvironmentInfo : public TNvEnvironmentInfo {
protected:
    // An object that is not a TMetaObject never counts as a system object.
    bool IsSystemObject(const TNvObject& object) const override {
        const auto* meta = dynamic_cast<const TMetaObject*>(&object);
        return meta && meta->IsSystemObject();
    }

    TColor GetObjectTextColor(const TNvObject& object) const override {
        const auto* meta = dynamic_cast<const TMetaObject*>(&object);
        const TDBAAppProperties& settings = GetDBAProperties();
        // With the setting off, system objects keep their own colour like the rest.
        return meta && meta->IsSystemObject() && settings.UseSystemColor ? settings.SystemColor : object.GetTextColor();
    }

    TNvFontStyle GetObjectFontStyle(const TNvObject& object) const override {
        TNvFontStyle style = object.GetFontStyle();
        const auto* meta = dynamic_cast<const TMetaObject*>(&object);
        // Only ever adds bold: an object whose own style is bold stays so without any changes.
        style.Bold |= meta && (meta->IsNew() || meta->IsModified());
        return style;
    }
};

// The function keeps a reference to the dialect, so the dialect must outlive the helper. A null in
// place of ListServerDatabases tells that the names of the databases cannot be fetched.
TConnectionOptionsFrameHelper DialectHelper(const TDBACoreClassManager& dialect) {
    return {[&dialect] { return dialect.CreateConnectionOptions(); }, dialect.GetDictionary().GetHostCaption(),
            dialect.GetDictionary().GetWindowsAuthCaption(),
            dialect.CanFetchDatabaseNames() ? &THost::ListServerDatabases : nullptr, dialect.UsesDatabaseFile()};
}

/// The lists of those kinds that the database and its schemas hold.
std::vector<TNvObjectList*> ListsOfKinds(const TMetaDatabase& database, const TNvClassList& classes) {
    // The database itself comes first. A dialect without schemas returns null here, and then it is
    // the only container.
    std::vector<const TNvObject*> containers = {&database};
    if (const TMetaNameSpaces* schemas = database.GetNameSpaces())
        std::ranges::copy(schemas->Items(), std::back_inserter(containers));
    std::vector<TNvObjectList*> lists;
    // The kinds form the outer loop, so the result follows the order in which the caller names
    // them, and within a kind the database precedes its schemas.
    for (const TNvClassRef kind : classes) {
        for (const TNvObject* container : containers) {
            std::ranges::copy_if(container->GetChildLists(), std::back_inserter(lists), [&](TNvObjectList* list) {
                // One list may hold several of the wanted kinds; counting it in the result so far
                // keeps it, and its objects, from appearing twice.
                return !list->IsUnion() && list->HoldsKind(kind) && std::ranges::count(lists, list) == 0;
            });
        }
    }
    return lists;
}

// Names are compared without regard to case. The result points into the vector, so it is valid
// only until the vector grows.
const TQueryParam* FindQueryParam(const std::vector<TQueryParam>& params, const QString& name) {
    const auto found = std::ranges::find_if(
        params, [&](const TQueryParam& param) { return param.Name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == params.end() ? nullptr : &*found;
}

TQueryParam* FindQueryParam(std::vector<TQueryParam>& params, const QString& name) {
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because the vector came in as non-const.
    return const_cast<TQueryParam*>(FindQueryParam(std::as_const(params), name));
}

const QString kSQLFileFilter = "SQL Files (*.sql)|*.sql|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

} // namespace

void TDBABehaviourManager::ApplyObject(TNvObject& object) {
    // Objects of other kinds have no changes to apply and are passed over.
    if (auto* meta = dynamic_cast<TMetaObject*>(&object))
        meta->ApplyChanges(false);
}

void TDBABehaviourManager::RefreshObject(TNvObject& object) {
    const auto* meta = dynamic_cast<TMetaObject*>(&object);
    auto* refreshable = dynamic_cast<IRefreshable*>(&object);
    // An object held by an editor is left alone, so that it does not change under the user's
    // hands, and so is one that is still new. Kinds that are not refreshable are ignored.
    if (refreshable && !object.IsLockedByEditor() && !(meta && meta->IsNew()))
        refreshable->RefreshWithKindFlags();
}

void TDBABehaviourManager::DropObject(TNvObject& object, bool cascade) {
    // A metadata object carries out its own drop, with or without cascade; anything else is just
    // taken out of its list by the base class.
    if (auto* meta = dynamic_cast<TMetaObject*>(&object))
        meta->Drop(cascade);
    else
        TBehaviourManager::DropObject(object, cascade);
}

TDBAFormManager::TDBAFormManager() {
    // The hook is set once, here, so the class manager of the dialect must already be current when
    // the form manager is made; otherwise help stays unconnected.
    if (auto* dialect = dynamic_cast<TDBACoreClassManager*>(TCommonClassManager::Current()))
        dialect->OnShowHelp = &ShowHelpFile;
}

TDBAFormManager& GetDBAFormManager() {
    // Usable only in a program whose form manager is of this class.
    return *As<TDBAFormManager>(&GetFormManager());
}

TfrmConnectionOptions* TDBAFormManager::CreateConnectionFrame(const TConnectionFrameFlags& flags,
                                                              QWidget* parent) const {
    const TDBACoreClassManager& dialect = GetDBACoreClassManager();
    // The frame is chosen by the type of the dialect's option facts, so a dialect gets the special
    // frame by supplying such options.
    if (dynamic_cast<const TASAConnectionOptions*>(&dialect.GetOptionFacts()))
        return CreateFrame<TfrmASAConnectionOptions>(DialectHelper(dialect), flags, parent);
    return CreateFrame<TfrmConnectionOptions>(DialectHelper(dialect), flags, parent);
}

// True means go on: either the version is supported or the user has accepted the warning.
bool TDBAFormManager::CheckServerCompatibility(const TMetaDatabase& database) const {
    const TEngConnection& connection = database.GetConnection();
    if (connection.IsServerVersionSupported())
        return true;
    const QString warning = LookupLangString(
        "langUntestedServerVersion", "This program has been tested with %s servers up to version %s, and yours is "
                                     "newer. Some features may not work. Do you want to continue?");
    return ConfirmYesNoOfKind(
        Format(warning, GetDBACoreClassManager().GetDialectShortName(), connection.GetMaxServerVersionText()),
        mtWarning);
}

std::vector<TMetaObject*> TDBAFormManager::SelectObjects(TMetaDatabase& database, const TNvClassList& classes,
                                                         const TObjectFilter& filter, bool multiple) const {
    // System objects are offered only when the database shows them. An empty filter lets
    // everything through.
    const auto isOffered = [&](TMetaObject* object) {
        return (!object->IsSystemObject() || database.GetShowSystemObjects()) && (!filter || filter(*object));
    };
    std::vector<TNvObject*> offered;
    for (const TNvObjectList* list : ListsOfKinds(database, classes))
        std::ranges::copy_if(list->Items<TMetaObject>(), std::back_inserter(offered), isOffered);

    TfmSelectObjects dialog(offered, multiple);
    std::vector<TMetaObject*> chosen;
    // Cancelling gives an empty result, the same as choosing nothing, so callers cannot tell the
    // two apart.
    if (dialog.Execute()) {
        // Only TMetaObject items were offered, so casting the chosen ones back holds.
        for (TNvObject* object : dialog.ChosenObjects())
            chosen.push_back(As<TMetaObject>(object));
    }
    return chosen;
}

std::vector<TMetaObject*> TDBAFormManager::RefreshSchemaObjects(TMetaDatabase& database, const TNvClassList& classes,
                                                                const TObjectFilter& filter, bool multiple) {
    // On the main thread, since a refresh tells the lists' listeners, and those may be grids.
    const bool refreshed = ExecuteWithProgress(
        nullptr, LookupLangString("langRefreshingMetadata", "Refreshing Metadata..."),
        [&] { database.RefreshListsOfClasses(classes, rfDetails); }, false);
    // When the refresh does not complete, the dialog is not opened and the result is empty.
    return refreshed ? SelectObjects(database, classes, filter, multiple) : std::vector<TMetaObject*>();
}

bool TDBAFormManager::ExecuteQueryBuilder(QString& text, TMetaDatabase& database) const {
    // The first test guards the second: the registered function is called only when the builder is
    // available.
    return CanExecuteQueryBuilder() && Factories.QueryBuilder(text, database);
}

void TDBAFormManager::ShowExportSettingsWizard(QWidget* owner) const {
    // Without a function that lists the profiles the wizard still opens, with an empty list.
    TfmExportSettings(owner, ListProfiles ? ListProfiles() : QList<TExportableProfile>()).ShowModal();
}

std::shared_ptr<TNvEnvironmentInfo> TDBAFormManager::CreateEnvironmentInfo(TfmBase&) const {
    return std::make_shared<TMetaEnvironmentInfo>();
}

TfmDBNavChild* TDBAFormManager::OpenDatabaseWindow(const QString& kind, TMetaDatabase& database, bool newInstance) {
    if (!CanOpenDatabaseWindow(kind))
        return nullptr;
    TfmDBNavChild* window = nullptr;
    // A window is used again only if both its kind and its database match, the database by address
    // and not by name. With newInstance the search is skipped and a further window is made.
    if (!newInstance) {
        for (TfmChild* each : Windows()) {
            auto* bound = dynamic_cast<TfmDBNavChild*>(each);
            if (bound && bound->GetWindowKind() == kind && bound->GetDatabase() == &database) {
                window = bound;
                break;
            }
        }
    }
    if (!window) {
        // Relies on the check at the top: the registered function is called here without another
        // test.
        window = Factories.DatabaseWindows[kind]();
        // The kind and the database must be set on a new window, since the search above recognizes
        // it by these two on the next call.
        window->SetWindowKind(kind);
        window->SetCurrentDatabaseObject(&database);
    }
    ShowWindow(*window);
    return window;
}

TfmDBNavChild* TDBAFormManager::OpenSQLEditor(TMetaDatabase& database, const QString& text) {
    return CanOpenSQLEditor() ? Factories.OpenSQLEditor(database, text) : nullptr;
}

TfmDBNavChild* TDBAFormManager::OpenScriptEditor(TMetaDatabase& database, bool newInstance) {
    return CanOpenScriptEditor() ? Factories.OpenScriptEditor(database, newInstance) : nullptr;
}

TfmDBNavChild* TDBAFormManager::OpenScriptText(TMetaDatabase& database, const QString& text, bool modified) {
    return Factories.OpenScriptText ? Factories.OpenScriptText(database, text, modified) : nullptr;
}

TfmDBNavChild* TDBAFormManager::OpenQueryBuilder(TMetaDatabase& database) {
    return CanOpenQueryBuilder() ? Factories.OpenQueryBuilder(database) : nullptr;
}

TfmDBNavChild* TDBAFormManager::OpenSavedQuery(TMetaDatabase& database, const QString& name) {
    // A database without a list of queries and an unknown name both end in null, before any window
    // is opened.
    const TMetaQuery* query = database.GetQueries() ? database.GetQueries()->FindObject(name) : nullptr;
    if (!query)
        return nullptr;
    // Blanks, digits and punctuation before the first word do not count.
    const QString text = query->GetSQL().toUpper();
    const auto start = std::ranges::find_if(text, [](QChar c) { return c.unicode() > 64; });
    const bool select = QStringView(text).sliced(start - text.begin()).startsWith(u"SELECT");
    // The builder needs all three: a SELECT, the setting and an available builder. The window
    // opens without the query, which it then loads by name below.
    TfmDBNavChild* window = select && GetDBAProperties().Tools()->SelectsInQB && CanOpenQueryBuilder()
                                ? OpenQueryBuilder(database)
                                : OpenSQLEditor(database);
    if (window)
        window->OpenSavedQuery(name);
    return window;
}

bool TDBAFormManager::CanPerformTextCommand(TTextCommand command) const {
    switch (command) {
    case tcClipboard:
    case tcSaveToFile: return true;
    case tcSQLEditor: return CanOpenSQLEditor();
    case tcScriptWindow: return bool(Factories.OpenScriptText);
    // Without a window of its own to run it, the database's host runs the text.
    case tcExecute: return true;
    }
    // Reached only by a value outside the listed commands.
    return false;
}

bool TDBAFormManager::PerformTextCommand(const QString& text, TTextCommand command, TMetaDatabase* database) {
    if (!CanPerformTextCommand(command))
        return false;
    // Copying and saving need no database, so they finish inside the switch. The three remaining
    // commands fall through to the test for null below.
    switch (command) {
    case tcClipboard:
        GetClipboard().SetAsText(text);
        ShowCopiedNotice();
        return true;
    case tcSaveToFile: {
        QString fileName;
        TNvTextFileEncoding encoding = teUTF8;
        // Without a database or a profile the dialog simply gets no starting folder.
        const TDBAProfileDirs* dirs = GetProfileDirs(database);
        // The dialog fills in the name and the encoding; cancelling it counts as not performed.
        if (!ExecuteTextFileDialog(fdSave, fileName, encoding, dirs ? dirs->ScriptDir : QString(), "sql",
                                   kSQLFileFilter))
            return false;
        // A name that the encoding lacks would be written as "?", and name another object.
        if (const qint64 lost = SaveWideTextToFile(fileName, text, encoding, encoding != teAnsi); lost > 0)
            ShowWarningMessage(LostCharactersWarning(lost, fileName, encoding));
        return true;
    }
    default: break;
    }
    if (!database)
        return false;
    // The window pointer turns into the result, so true means that an editor was really opened.
    if (command == tcSQLEditor)
        return OpenSQLEditor(*database, text);
    if (command == tcScriptWindow)
        return OpenScriptText(*database, text, true);
    // A registered function takes precedence; without one the database runs the script on its host
    // itself. Either way the result is true and says nothing about how the script went.
    if (Factories.ExecuteOnHost)
        Factories.ExecuteOnHost(*database, text);
    else
        database->ExecScriptOnHost(text);
    return true;
}

// The pointer leads into the options of the profile, so use it at once and do not keep it. Null
// stands for no database as well as for a database without a profile.
const TDBAProfileDirs* TDBAFormManager::GetProfileDirs(const TMetaDatabase* database) const {
    TDBAProfile* profile = database ? GetDatabaseProfile(*database) : nullptr;
    return profile ? &profile->GetProfileOptions().Dirs : nullptr;
}

bool TDBAFormManager::GetConnectionMode(const THost& host) const {
    // A host that cannot open a second connection shares its own, whatever the option says.
    return GetDBAProperties().DBAGrids()->UseSharedConnection || !host.SupportsSeparateConnections();
}

bool TDBAFormManager::EditObject(TNvObject& object, bool inDialog) {
    return GetBehaviourManager().EditObject(object, inDialog);
}

bool TDBAFormManager::DescribeObject(TMetaObject& object) {
    QString comment = object.GetComment();
    // Cancelling and leaving the text as it was are treated alike: nothing is set and nobody is
    // told.
    if (!EditText(comment, false, object.GetActionCaption(acDescribeBlank)) || comment == object.GetComment())
        return false;
    object.SetComment(comment);
    // Comes after the comment is set, so that whoever is told already sees the new text.
    GetBehaviourManager().ObjectChanged(object);
    return true;
}

bool TDBAFormManager::DuplicateObject(TMetaObject* object) {
    return object && CanDuplicateObject() && Factories.DuplicateObject(*object);
}

namespace {

/// Objects of their own make their wizard, as do those with a body below a container (a trigger of a table); the
/// parts of an object (columns, keys, a schedule of an event) have their dialogs.
bool CreatesByWizard(const TNvObject& root, const TNvClass& kind) {
    // The questions go to the prototype of the kind, because no object exists yet at this point.
    const auto* prototype = dynamic_cast<const TMetaObject*>(&kind.Prototype<TNvObject>());
    if (!prototype || !prototype->SupportsCreationWizard() || prototype->IsSubObject() || !prototype->IsStandalone())
        return false;
    // A server, a database or a schema is a place for any kind that passed the tests above; under
    // another root only a kind with a body does.
    const bool place = dynamic_cast<const TMetaServer*>(&root) || dynamic_cast<const TMetaDatabase*>(&root) ||
                       dynamic_cast<const TMetaNameSpace*>(&root);
    return place || dynamic_cast<const IBodyContainer*>(prototype);
}

} // namespace

void TDBAFormManager::SetEditCharCaseForObject(QLineEdit& edit, const TMetaObject& object) const {
    const TMetaDatabase* database = object.GetDatabase();
    const TDBAProfile* profile = database ? GetDatabaseProfile(*database) : nullptr;
    TLetterCase letterCase = TLetterCase::AsTyped;
    // Upper case is asked first and wins if both are set. Without a database or a profile the text
    // stays as typed.
    if (profile && profile->UseUpperCase())
        letterCase = TLetterCase::Upper;
    else if (profile && profile->UseLowerCase())
        letterCase = TLetterCase::Lower;
    SetLetterCase(edit, letterCase);
}

bool TDBAFormManager::CanCreateViewFromSQL(const TMetaDatabase& database) const {
    // Needs both sides: a registered function and a database that can make a view from a query.
    return Factories.CreateViewFromSQL && database.SupportsViewFromQuery();
}

bool TDBAFormManager::CreateViewFromSQL(const QString& text, TMetaDatabase& database) {
    return CanCreateViewFromSQL(database) && Factories.CreateViewFromSQL(text, database);
}

// Tries three ways in order: the wizard, the dialog of a column or parameter, and a creator. Only
// the wizard can ask for an editor to be opened, and only the creator's way uses initialize. A
// null kind matches none of them and gives null.
TMetaObject* TDBAFormManager::CreateNewObject(TNvObject& root, const TNvClass* kind, bool* openEditor,
                                              const std::function<void(TMetaObject&)>& initialize) {
    bool open = false;
    TMetaObject* created = nullptr;
    if (Factories.CreateObjectWithWizard && kind && CreatesByWizard(root, *kind)) {
        created = Factories.CreateObjectWithWizard(kind, root, open);
    } else if (const auto& dialog = AddItemDialog(kind); dialog && dynamic_cast<TMetaObject*>(&root)) {
        created = AddThroughItemDialog(static_cast<TMetaObject&>(root), *kind, dialog);
    } else if (kind) {
        created = CreateWithCreator(root, *kind, initialize);
    }
    // The caller may pass null. A cancelled creation never asks for an editor, even if the wizard
    // had set the flag.
    if (openEditor)
        *openEditor = created && open;
    return created;
}

// Answers for menus and buttons without creating an object. The first rule that fits the kind
// decides: a wizard kind needs the wizard, a column or parameter needs a metadata object as root,
// and anything else needs a creator.
bool TDBAFormManager::CanCreateNewObject(const TNvObject& root, const TNvClass* kind) const {
    if (!kind)
        return false;
    if (CreatesByWizard(root, *kind))
        return bool(Factories.CreateObjectWithWizard);
    if (AddItemDialog(kind))
        return dynamic_cast<const TMetaObject*>(&root) != nullptr;
    return FindCreator(*kind) != nullptr;
}

const std::function<bool(TMetaObject&, QWidget*)>& TDBAFormManager::AddItemDialog(const TNvClass* kind) const {
    // The function returns a reference, so the empty answer must outlive the call; a temporary
    // would be gone by then.
    static const std::function<bool(TMetaObject&, QWidget*)> none;
    if (!kind)
        return none;
    // Columns and parameters have dialogs of their own, which add them to their list.
    if (kind->InheritsFrom(TMetaField::StaticClass()))
        return Factories.Properties.AddFieldDialog;
    if (kind->InheritsFrom(TMetaParameter::StaticClass()))
        return Factories.Properties.AddParameterDialog;
    return none;
}

TMetaObject* TDBAFormManager::AddThroughItemDialog(TMetaObject& owner, const TNvClass& kind,
                                                   const std::function<bool(TMetaObject&, QWidget*)>& dialog) {
    // The dialog reports only whether it added something, not what. So the list is copied before
    // and compared after: {a, b} turning into {a, b, c} gives c.
    const std::vector<TNvObjectList*> lists = owner.GetChildLists();
    const auto holds = std::ranges::find_if(
        lists, [&](const TNvObjectList* each) { return !each->IsUnion() && each->HoldsKind(&kind); });
    // Without a list that could show the new item there would be nothing to compare, so the dialog
    // is not even opened.
    if (holds == lists.end())
        return nullptr;
    const std::vector<TNvObject*> before = (*holds)->Items();
    if (!dialog(owner, nullptr))
        return nullptr;
    for (TNvObject* item : (*holds)->Items())
        if (std::ranges::find(before, item) == before.end())
            return dynamic_cast<TMetaObject*>(item);
    // The dialog reported success, but this list has no new item.
    return nullptr;
}

std::unique_ptr<TNvObjectCreator> TDBAFormManager::FindCreator(const TNvClass& kind) const {
    // The dialect's creator first; without one, the properties dialog of the framework.
    std::unique_ptr<TNvObjectCreator> creator =
        Factories.CreateObjectCreator ? Factories.CreateObjectCreator(&kind) : nullptr;
    // A null from the dialect means that it has no creator for the kind. If no generic one is
    // registered either, the result is null, which callers must test.
    if (!creator && Factories.CreateGenericObjectCreator)
        creator = Factories.CreateGenericObjectCreator();
    return creator;
}

TMetaObject* TDBAFormManager::CreateWithCreator(TNvObject& root, const TNvClass& kind,
                                                const std::function<void(TMetaObject&)>& initialize) {
    std::unique_ptr<TNvObjectCreator> creator = FindCreator(kind);
    const std::vector<TNvObjectList*> lists = root.GetChildLists();
    const auto holds = std::ranges::find_if(
        lists, [&](const TNvObjectList* each) { return !each->IsUnion() && each->HoldsKind(&kind); });
    TNvObjectList* list = holds == lists.end() ? nullptr : *holds;
    // Both are tested before AddNew, so that a failure here leaves no half-made object in the
    // list.
    if (!creator || !list)
        return nullptr;
    // The order matters: the creator sees the list before the new object is in it, and initialize
    // runs before the dialog, so that the dialog starts from the preset values.
    creator->Prepare(*list);
    auto* created = As<TMetaObject>(list->AddNew());
    if (initialize)
        initialize(*created);
    // The object is already in the list while the dialog is open. Cancelling takes it out again,
    // and the pointer must not be used after that.
    if (!creator->Execute(*created, nullptr)) {
        list->Remove(created);
        return nullptr;
    }
    creator->AfterCreation(*created);
    return created;
}

bool TDBAFormManager::ConfirmDrop(TNvObject* object, bool askSetting, bool& cascade) const {
    // Set before any return, so that the caller never reads an old value.
    cascade = false;
    if (!object)
        return false;
    // A database's owner is its server; the objects of a database's own lists, such as users, have the database as
    // owner and the server above it. Both are always asked about.
    const TNvObject* owner = object->GetOwner();
    // Looks up at most two levels. An owner without an owner of its own is no problem, as
    // dynamic_cast turns null into null.
    const bool serverChild =
        owner && (dynamic_cast<const TMetaServer*>(owner) || dynamic_cast<const TMetaServer*>(owner->GetOwner()));
    const auto* meta = dynamic_cast<const TMetaObject*>(object);
    // The qualified name calls the free function; the plain name would find this method instead.
    // For a child of the server askSetting is overruled, and cascade is offered only where the
    // object supports it.
    return morvane::ConfirmDrop(*object, askSetting || serverChild, meta && meta->SupportsCascadeDrop(), cascade);
}

bool TDBAFormManager::ShowPasswordDialog(QString& password, QString* oldPassword) const {
    return ExecutePasswordDialog(password, oldPassword);
}

bool TDBAFormManager::CheckParams(const QString& sqlText, std::vector<TQueryParam>& params,
                                  std::vector<TQueryParam>& previousParams,
                                  const QHash<QString, TParamDirection>& directions) {
    // True tells the caller to run the statement and false that the user cancelled. With
    // parameters switched off, params stays empty and the text runs as it is.
    params.clear();
    if (!GetDBAProperties().Tools()->AllowParams)
        return true;
    try {
        for (const QString& name : MarkParameters(sqlText).Names) {
            // A name used twice is asked for once, whatever its case: "id" and then "ID" make one
            // parameter, spelled "id".
            if (FindQueryParam(params, name))
                continue;
            // The reference stays valid because nothing else is added to the vector during this
            // pass.
            TQueryParam& param = params.emplace_back(TQueryParam{name});
            // The keys of directions must be case-folded to be found; a name that is not listed
            // there is an input.
            param.Direction = directions.value(name.toCaseFolded(), pdInput);
            // A value never given starts as an empty text; one that was NULL comes back as NULL.
            if (const TQueryParam* known = FindQueryParam(previousParams, name); known && param.IsInput())
                param.Value = known->Value;
            else if (param.IsInput())
                param.Value = QString();
        }
        // The values that only come back are not asked for.
        if (std::ranges::none_of(params, &TQueryParam::IsInput))
            return true;
        if (!InputParams(params))
            return false;
        // Done only after the user accepts, so a cancelled dialog leaves the remembered values
        // alone. Names from earlier statements stay in the list for later use.
        for (const TQueryParam& param : params) {
            if (TQueryParam* known = FindQueryParam(previousParams, param.Name))
                known->Value = param.Value;
            else
                previousParams.push_back(param);
        }
    } catch (const std::exception& error) {
        // A text that the parameter finder cannot read still runs: the server has the last word on it.
        qDebug("function CheckParams called with exception: %s", error.what());
    }
    return true;
}

bool TDBAFormManager::InputParams(std::vector<TQueryParam>& params, QWidget* owner) {
    // Without a registered dialog this is false, which CheckParams takes as cancelled, so a
    // statement that needs input is not run.
    return Factories.InputParams && Factories.InputParams(params, owner);
}

// The caller says which folder it wants by a pointer to the member. A given folder wins over the
// profile's; without a profile the empty text comes back.
QString TDBAFormManager::ProfileFolder(const TMetaDatabase* database, QString TDBAProfileDirs::*folder,
                                       const QString& given) const {
    const TDBAProfileDirs* dirs = given.isEmpty() ? GetProfileDirs(database) : nullptr;
    return dirs ? dirs->*folder : given;
}

bool TDBAFormManager::SetParameterValues(QWidget* owner, TMetaParameters& parameters, const QString& historyKey) {
    return Factories.SetParameterValues && Factories.SetParameterValues(owner, parameters, historyKey);
}

bool TDBAFormManager::ExportDataSet(TDataSet& dataSet, const TExportDataSetRequest& request) {
    if (!CanExportDataSet())
        return false;
    // The request is const, so a copy carries the folder. Exporting, importing and dumping follow
    // this same pattern, each with a folder of its own from the profile.
    TExportDataSetRequest withFolder = request;
    withFolder.InitialFolder = ProfileFolder(request.Database, &TDBAProfileDirs::ExportDir, request.InitialFolder);
    return Factories.ExportDataSet(dataSet, withFolder);
}

bool TDBAFormManager::ImportData(const TImportDataRequest& request) {
    if (!CanImportData())
        return false;
    TImportDataRequest withFolder = request;
    withFolder.InitialFolder = ProfileFolder(request.Database, &TDBAProfileDirs::ImportDir, request.InitialFolder);
    return Factories.ImportData(withFolder);
}

bool TDBAFormManager::DumpDataSet(TDataSet& dataSet, const TDumpDataSetRequest& request) {
    if (!CanDumpDataSet())
        return false;
    TDumpDataSetRequest withFolder = request;
    withFolder.InitialFolder = ProfileFolder(request.Database, &TDBAProfileDirs::DumpDir, request.InitialFolder);
    return Factories.DumpDataSet(dataSet, withFolder);
}

void TDBAFormManager::EditBlob(TDataSet& dataSet, const TEditBlobRequest& request) {
    if (CanEditBlob())
        Factories.EditBlob(dataSet, request);
}

void TDBAFormManager::ExportBLOBsToFiles(TDataSet& dataSet, const TTransferBLOBsRequest& request) {
    if (Factories.ExportBLOBsToFiles)
        Factories.ExportBLOBsToFiles(dataSet, request);
}

void TDBAFormManager::ImportBLOBsFromFiles(TDataSet& dataSet, const TTransferBLOBsRequest& request) {
    if (Factories.ImportBLOBsFromFiles)
        Factories.ImportBLOBsFromFiles(dataSet, request);
}

void TDBAFormManager::ShowDataInputForm(QWidget* owner, TDataSet& dataSet, const TColumnInfoList* columns,
                                        bool readOnly) {
    if (Factories.ShowDataInputForm)
        Factories.ShowDataInputForm(owner, dataSet, columns, readOnly);
}

// Null when no frame is registered, so callers must be ready to do without one; the same holds for
// the frames made below.
TfrmData* TDBAFormManager::CreateDataFrame(QWidget* parent, TNvObject* source) {
    return Factories.CreateDataFrame ? Factories.CreateDataFrame(parent, source) : nullptr;
}

TfrmSQLResult* TDBAFormManager::CreateResultPane(QWidget* parent, TNvObject* source, TEngConnection* connection) {
    // Goes through the behaviour manager, so that a class derived from it can supply the pane; its
    // base version gives null.
    return GetBehaviourManager().CreateResultPane(parent, source, connection);
}

TfrmSQLEditor* TDBAFormManager::CreateSQLEditFrame(QWidget* parent, TMetaDatabase* database) {
    // The setting is read at the moment the frame is made and handed to it as its starting value.
    const bool autoCommit = GetDBAProperties().Tools()->SQLEditor()->AutoCommit;
    return Factories.CreateSQLEditFrame ? Factories.CreateSQLEditFrame(parent, autoCommit, database) : nullptr;
}

TfrmGrants* TDBAFormManager::CreateObjectGrantsFrame(TMetaObject& object, QWidget* page) {
    return Factories.CreateObjectGrantsFrame ? Factories.CreateObjectGrantsFrame(object, page) : nullptr;
}

TfrmActiveGrants* TDBAFormManager::CreateGranteeGrantsFrame(TMetaObject& grantee, TMetaDatabase& database,
                                                            QWidget* page) {
    return Factories.CreateGranteeGrantsFrame ? Factories.CreateGranteeGrantsFrame(grantee, database, page) : nullptr;
}

std::shared_ptr<TDatabaseReport> TDBAFormManager::CreateDatabaseReport() {
    // Null without a registered report.
    return Factories.CreateDatabaseReport ? Factories.CreateDatabaseReport() : nullptr;
}

void TDBAFormManager::EditReportStyles(TDatabaseReport& report) {
    if (Factories.EditReportStyles)
        Factories.EditReportStyles(report);
}

void TDBAFormManager::ShowDatabaseReportWizard(TNvObject& object) {
    if (Factories.ShowDatabaseReportWizard)
        Factories.ShowDatabaseReportWizard(object);
}

std::unique_ptr<TBehaviourManager> TDBAFormManager::CreateBehaviourManager() const {
    // Supplies the class whose ApplyObject, RefreshObject and DropObject stand at the top.
    return std::make_unique<TDBABehaviourManager>();
}

std::unique_ptr<TfmCommonOptions> TDBAFormManager::CreateOptionsDialog() const {
    // The options dialog opens the export wizard through this function, passing itself as the
    // owner. It holds a pointer to the form manager, which must therefore outlive the dialog.
    return std::make_unique<TfmDBAOptions>([this](QWidget* dialog) { ShowExportSettingsWizard(dialog); });
}

} // namespace morvane
