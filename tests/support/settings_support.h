/// A data module with the settings of the database tools, for tests below the wizard application.
#pragma once

#include "core/localization/common_module.h"
#include "platform/system/registry.h"
#include "settings/option_groups/dba_settings.h"

namespace morvane {

class TTestSettings : public TDBAAppSettings {
public:
    MORVANE_CLASS(TTestSettings, TDBAAppSettings)

    QString GetProductName() const override { return "Morvane"; }
    QString GetProductKey() const override { return "morvane"; }
    QString GetProductRegistryName() const override { return "Morvane"; }
    QString GetDialectRegistryName() const override { return "ASA"; }
};

class TTestModule : public TdmCommon {
protected:
    const TClass* GetAppSettingsClass() const override { return TTestSettings::StaticClass(); }
};

/// With nothing stored by earlier tests.
inline TOwned<TTestModule> CreateFreshTestModule() {
    TOwned<TTestModule> module = Create<TTestModule>();
    TRegistryKey(module->Settings()->GetRegistryPath()).Delete();
    return module;
}

} // namespace morvane
