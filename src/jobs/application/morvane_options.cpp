#include "jobs/application/morvane_options.h"

#include "jobs/common/common_connect.h"
#include "metadata/dialect/class_manager.h"
#include <QFileInfo>

namespace morvane {

namespace {

constexpr std::pair<int, const char*> kHelpTopics[] = {
    {0, "01_00_00_welcome"},
    {1, "02_02_00_scheduler"},
    {2, "02_00_00_getting_started"},
    {3, "02_04_00_prefs"},
    {4, "02_04_00_connection_options"},
    {500, "07_01_00_application_options"},
    {3000, "05_00_00_export_morvane"},
    {3001, "05_01_export_connection"},
    {3002, "05_02_export_file_format"},
    {3003, "05_03_export_objects"},
    {3004, "05_03_export_objects"},
    {3005, "05_05_export_common_options"},
    {3006, "05_04_export_target_columns_properties"},
    {3007, "05_04_06_export_morvane_common"},
    {3008, "05_04_05_export_morvane_options"},
    {4000, "06_00_00_data_import_wizard"},
    {4001, "06_01_00_import_connection"},
    {4002, "06_02_00_import_source_format"},
    {4003, "06_03_00_import_objects"},
    {4004, "06_04_00_import_source_files"},
    {4005, "05_07_03_import_morvane_fields"},
    {4006, "05_07_07_import_morvane_options"},
    {5000, "08_00_00_dump_wizard"},
    {5001, "08_02_00_dump_source_objects"},
    {5002, "08_03_00_dump_target_files"},
    {5003, "08_04_00_dump_common_options"},
    {6000, "04_00_blob_import"},
    {6001, "04_02_import_objects"},
    {6002, "04_03_setting_files_for_import"},
    {7000, "03_00_blob_export_wizard"},
    {7001, "03_02_export_tables"},
    {7002, "03_03_setting_files_for_export"},
};

} // namespace

void TmvCommonWizardOptions::UseTemplate(const QString& fileName) {
    Template = fileName;
    if (QFileInfo(fileName).isFile())
        AddRecentEntry(Templates, fileName);
    templateNotifier_.Notify();
}

void TMorvaneAppSettings::AfterConstruction() {
    Inherited::AfterConstruction();
    schedTasks_.SetRegistryKey(GetRegistryKey() + "\\SchedTasks");
}

bool TMorvaneAppSettings::Load() {
    if (!Inherited::Load())
        return false;
    schedTasks_.Reload();
    return true;
}

bool TMorvaneAppSettings::Save() {
    const bool saved = Inherited::Save();
    if (OnSaved)
        OnSaved();
    return saved;
}

QString TMorvaneAppSettings::GetDialectRegistryName() const {
    return GetDBACoreClassManager().GetDialectShortName();
}

QString TMorvaneAppSettings::GetDialectKey() const {
    return GetDBACoreClassManager().GetDialectKey();
}

QString TMorvaneAppSettings::GetHelpTopic(int helpContext) const {
    for (const auto& [context, topic] : kHelpTopics) {
        if (context == helpContext)
            return topic;
    }
    return Inherited::GetHelpTopic(helpContext);
}

TMorvaneAppSettings& GetAppSettings() {
    auto* settings = As<TMorvaneAppSettings>(CommonAppSettings());
    MORVANE_ASSERT(settings != nullptr);
    return *settings;
}

} // namespace morvane
