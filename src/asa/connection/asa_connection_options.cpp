#include "asa/connection/asa_connection_options.h"

#include "core/settings/app_settings.h"
#include "core/text/scramble.h"
#include "driver/data_sources.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

QString ReadSetting(const QString& name, const QString& initialValue) {
    const TCommonAppSettings* settings = CommonAppSettings();
    return settings ? TRegistryKey(settings->GetRegistryPath()).ReadString(name, initialValue) : initialValue;
}

// `item` is a TOptionStorer or a TOptionRestorer. Restoring keeps what a missing key leaves out.
void BindEngine(auto item, auto& options) {
    using T = TASAConnectionOptions;
    item.BindAccess("engine_name", options, &T::EngineName, &T::SetEngineName, options.EngineName());
    item.BindAccess("auto_stop_database", options, &T::AutoStopDatabase, &T::SetAutoStopDatabase,
                    options.AutoStopDatabase());
    item.BindAccess("auto_start_database", options, &T::AutoStartDatabase, &T::SetAutoStartDatabase,
                    options.AutoStartDatabase());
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
    // A value with a semicolon, brace or the like would otherwise end early, and its rest would be read as keys.
    return Format("CommLinks=tcpip;ENG=%s;uid=%s;pwd=%s;DBN=%s", QuoteOdbcValue(engineName_), QuoteOdbcValue(Login()),
                  QuoteOdbcValue(Password()), QuoteOdbcValue(Database()));
}

void TASAConnectionOptions::Store(TStorageItem& item) const {
    Inherited::Store(item);
    BindEngine(TOptionStorer(item), *this);
}

void TASAConnectionOptions::Restore(const TStorageItem& item) {
    Inherited::Restore(item);
    BindEngine(TOptionRestorer(item), *this);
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
