#include "gui/manager/dba_form_manager.h"

#include "asa/connection/asa_connection_options.h"
#include "gui/common/help.h"
#include "gui/connection/asa_connection_frame.h"
#include "gui/objects/select_objects.h"
#include "gui/options/dba_options.h"
#include "gui/settings/dba_settings.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/framework/environment_info.h"
#include "metadata/host/host.h"
#include "metadata/objects/meta_object_list.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

/// Shows system objects in their own colour, and those with changes that are not applied in bold.
class TMetaEnvironmentInfo : public TNvEnvironmentInfo {
protected:
    TColor GetObjectTextColor(const TNvObject& object) const override {
        const auto* meta = dynamic_cast<const TMetaObject*>(&object);
        const TDBAAppProperties& settings = GetDBAProperties();
        return meta && meta->IsSystemObject() && settings.UseSystemColor ? settings.SystemColor : object.GetTextColor();
    }

    TNvFontStyle GetObjectFontStyle(const TNvObject& object) const override {
        TNvFontStyle style = object.GetFontStyle();
        const auto* meta = dynamic_cast<const TMetaObject*>(&object);
        style.Bold |= meta && (meta->IsNew() || meta->IsModified());
        return style;
    }
};

TConnectionOptionsFrameHelper DialectHelper(const TDBACoreClassManager& dialect) {
    return {[&dialect] { return dialect.CreateConnectionOptions(); }, dialect.GetDictionary().GetHostCaption(),
            dialect.GetDictionary().GetWindowsAuthCaption(),
            dialect.CanFetchDatabaseNames() ? &THost::ListServerDatabases : nullptr, dialect.UsesDatabaseFile()};
}

/// The lists of those kinds that the database and its schemas hold.
std::vector<TNvObjectList*> ListsOfKinds(const TMetaDatabase& database, const TNvClassList& classes) {
    std::vector<const TNvObject*> containers = {&database};
    if (const TMetaNameSpaces* schemas = database.GetNameSpaces())
        std::ranges::copy(schemas->Items(), std::back_inserter(containers));
    std::vector<TNvObjectList*> lists;
    for (const TNvClassRef kind : classes) {
        for (const TNvObject* container : containers) {
            std::ranges::copy_if(container->GetChildLists(), std::back_inserter(lists), [&](TNvObjectList* list) {
                return !list->IsUnion() && list->HoldsKind(kind) && std::ranges::count(lists, list) == 0;
            });
        }
    }
    return lists;
}

} // namespace

void TDBABehaviourManager::ApplyObject(TNvObject& object) {
    if (auto* meta = dynamic_cast<TMetaObject*>(&object))
        meta->ApplyChanges(false);
}

void TDBABehaviourManager::RefreshObject(TNvObject& object) {
    const auto* meta = dynamic_cast<TMetaObject*>(&object);
    auto* refreshable = dynamic_cast<IRefreshable*>(&object);
    if (refreshable && !object.IsLockedByEditor() && !(meta && meta->IsNew()))
        refreshable->RefreshWithKindFlags();
}

void TDBABehaviourManager::DropObject(TNvObject& object, bool cascade) {
    if (auto* meta = dynamic_cast<TMetaObject*>(&object))
        meta->Drop(cascade);
    else
        TBehaviourManager::DropObject(object, cascade);
}

TDBAFormManager::TDBAFormManager() {
    if (auto* dialect = dynamic_cast<TDBACoreClassManager*>(TCommonClassManager::Current()))
        dialect->OnShowHelp = &ShowHelpFile;
}

TDBAFormManager& GetDBAFormManager() {
    return *As<TDBAFormManager>(&GetFormManager());
}

TfrmConnectionOptions* TDBAFormManager::CreateConnectionFrame(const TConnectionFrameFlags& flags,
                                                              QWidget* parent) const {
    const TDBACoreClassManager& dialect = GetDBACoreClassManager();
    if (dynamic_cast<const TASAConnectionOptions*>(&dialect.GetOptionFacts()))
        return CreateFrame<TfrmASAConnectionOptions>(DialectHelper(dialect), flags, parent);
    return CreateFrame<TfrmConnectionOptions>(DialectHelper(dialect), flags, parent);
}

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
    const auto isOffered = [&](TMetaObject* object) {
        return (!object->IsSystemObject() || database.GetShowSystemObjects()) && (!filter || filter(*object));
    };
    std::vector<TNvObject*> offered;
    for (const TNvObjectList* list : ListsOfKinds(database, classes))
        std::ranges::copy_if(list->Items<TMetaObject>(), std::back_inserter(offered), isOffered);

    TfmSelectObjects dialog(offered, multiple);
    std::vector<TMetaObject*> chosen;
    if (dialog.Execute()) {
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
    return refreshed ? SelectObjects(database, classes, filter, multiple) : std::vector<TMetaObject*>();
}

bool TDBAFormManager::ExecuteQueryBuilder(QString& text, TMetaDatabase& database) const {
    return CanExecuteQueryBuilder() && Factories.QueryBuilder(text, database);
}

void TDBAFormManager::ShowExportSettingsWizard(QWidget* owner) const {
    TfmExportSettings(owner, ListProfiles ? ListProfiles() : QList<TExportableProfile>()).ShowModal();
}

std::shared_ptr<TNvEnvironmentInfo> TDBAFormManager::CreateEnvironmentInfo(TfmBase&) const {
    return std::make_shared<TMetaEnvironmentInfo>();
}

std::unique_ptr<TBehaviourManager> TDBAFormManager::CreateBehaviourManager() const {
    return std::make_unique<TDBABehaviourManager>();
}

std::unique_ptr<TfmCommonOptions> TDBAFormManager::CreateOptionsDialog() const {
    return std::make_unique<TfmDBAOptions>([this](QWidget* dialog) { ShowExportSettingsWizard(dialog); });
}

} // namespace morvane
