/*
 * Binds a program's settings to a registry key and derives its names, folders and links from
 * virtual parts that descendants supply. The options object and the key are set up in
 * AfterConstruction, so the settings must be made through Create before anything reads their
 * options. Web links and the support address are built around a site name that is, by default,
 * read from that same key.
 */
#include "core/settings/app_settings.h"

#include "core/io/files.h"
#include "core/localization/common_module.h"
#include "core/system/application.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"

namespace morvane {

// The options class and the parts of the registry path come from virtual methods, some of them
// pure, so a constructor could not ask for them.
void TCommonAppSettings::AfterConstruction() {
    Inherited::AfterConstruction();
    options_ = GetOptionsClass()->Create<TCommonOptions>();
    SetRegistryKey(GetRegistryPath());
}

void TCommonAppSettings::Assign(const TPersistent& source) {
    if (const auto* settings = dynamic_cast<const TCommonAppSettings*>(&source))
        options_->Assign(*settings->options_);
    else
        Inherited::Assign(source);
}

bool TCommonAppSettings::LoadAndApply() {
    const bool loaded = Load();
    // The languages are applied even after a failed load; the result still reports the failure.
    if (TdmCommon* module = TdmCommon::Instance())
        module->ApplyLanguages();
    return loaded;
}

QString TCommonAppSettings::GetCompanyName() const {
    return "Brenlow Group";
}

QString TCommonAppSettings::GetFileVersion() const {
    return GetFileVersionText();
}

QString TCommonAppSettings::GetRegistryPath() const {
    return Format(R"(\Software\%s\%s\%s)", GetCompanyName(), GetProductRegistryName(), GetDialectRegistryName());
}

QString TCommonAppSettings::GetRecentsKey() const {
    return GetRegistryKey() + "\\Recents";
}

QString TCommonAppSettings::GetTipsFileName() const {
    return GetApplicationDir() + "tips.txt";
}

QString TCommonAppSettings::GetWebSite() const {
    return TRegistryKey(GetRegistryKey()).ReadString("WebSite");
}

QString TCommonAppSettings::GetHomePageURL() const {
    return SiteAddress("http://www.", {});
}

QString TCommonAppSettings::GetSupportEmail() const {
    return SiteAddress("support@", {});
}

QString TCommonAppSettings::ProductPage(const QString& page) const {
    // Dialect key "x", product key "y" and page "help/" give the suffix "/products/x/y/help/".
    return SiteAddress("http://www.", Format("/products/%s/%s/%s", GetDialectKey(), GetProductKey(), page));
}

QString TCommonAppSettings::SiteAddress(const QString& prefix, const QString& suffix) const {
    const QString site = GetWebSite();
    return site.isEmpty() ? QString() : prefix + site + suffix;
}

TCommonAppSettings* CommonAppSettings() {
    const TdmCommon* module = TdmCommon::Instance();
    return module ? module->Settings() : nullptr;
}

QString GetAppDataDir(const TCommonAppSettings& settings) {
    return NormalDir(CombinePaths({GetAppDataFolder(), settings.GetCompanyName(), settings.GetProductRegistryName(),
                                   settings.GetDialectRegistryName()}));
}

} // namespace morvane
