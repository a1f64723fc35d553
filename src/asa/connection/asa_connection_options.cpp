#include "asa/connection/asa_connection_options.h"

#include "core/settings/app_settings.h"
#include "core/text/scramble.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

QString ReadSetting(const QString& name, const QString& initialValue) {
    const TCommonAppSettings* settings = CommonAppSettings();
    return settings ? TRegistryKey(settings->GetRegistryPath()).ReadString(name, initialValue) : initialValue;
}

} // namespace

QString TASAConnectionOptions::GetDefaultLogin() const {
    return ReadSetting("DefaultLogin", "DAV");
}

QString TASAConnectionOptions::GetDefaultPassword() const {
    return UnscrambleText(ReadSetting("DefaultPassword", ScrambleText("qvk")));
}

void TASAConnectionOptions::SetDefaults() {
    Inherited::SetDefaults();
    engineName_.clear();
}

QString TASAConnectionOptions::GetConnectionString() const {
    return Format("CommLinks=tcpip;ENG=%s;uid=%s;pwd=%s;DBN=%s", engineName_, Login(), Password(), Database());
}

void TASAConnectionOptions::Store(TStorageItem& item) const {
    Inherited::Store(item);
    item.Properties().Add("engine_name", engineName_);
    item.Properties().AddBool("auto_stop_database", autoStop_);
    item.Properties().AddBool("auto_start_database", autoStart_);
}

void TASAConnectionOptions::Restore(const TStorageItem& item) {
    Inherited::Restore(item);
    SetEngineName(item.Properties().ReadString("engine_name", engineName_));
    SetAutoStopDatabase(item.Properties().ReadBool("auto_stop_database", autoStop_));
    SetAutoStartDatabase(item.Properties().ReadBool("auto_start_database", autoStart_));
}

void TASAConnectionOptions::AssignOptions(const TOptionCollection& source) {
    Inherited::AssignOptions(source);
    if (const auto* other = dynamic_cast<const TASAConnectionOptions*>(&source)) {
        SetEngineName(other->engineName_);
        SetAutoStopDatabase(other->autoStop_);
        SetAutoStartDatabase(other->autoStart_);
    }
}

} // namespace morvane
