#pragma once

#include "core/settings/common_options.h"
#include "core/settings/property_storage.h"

namespace morvane {

/// The base of the process's settings: where they live, the options that they hold, and the product's names and links.
class TCommonAppSettings : public TUniStoringPersistent {
    Q_OBJECT
    Q_PROPERTY(morvane::TCommonOptions* Options READ Options)
public:
    MORVANE_CLASS(TCommonAppSettings, TUniStoringPersistent)

    void AfterConstruction() override;
    void Assign(const TPersistent& source) override;

    TCommonOptions* Options() const { return options_.get(); }

    /// Loads, then lets the common data module apply the languages. False when the load failed.
    bool LoadAndApply();
    void SaveSettings() { Save(); }

    const QList<TAppLanguage>& GetLanguages() const { return Localization().Languages; }
    int GetActiveLanguage() const { return Localization().ActiveLanguage; }
    void SetActiveLanguage(int index) { Localization().ActiveLanguage = index; }
    TAppLocalization& Localization() const { return *options_->Properties()->Multilingual(); }
    bool IsMultilingual() const { return true; }

    virtual QString GetProductName() const = 0;
    virtual QString GetProductTitle() const { return GetProductName(); }
    /// The product's and the dialect's parts of web links.
    virtual QString GetProductKey() const = 0;
    virtual QString GetDialectKey() const { return GetDialectRegistryName().toLower(); }
    /// Their parts of the registry path.
    virtual QString GetProductRegistryName() const = 0;
    virtual QString GetDialectRegistryName() const = 0;
    virtual QString GetCompanyName() const;
    QString GetFileVersion() const;

    virtual QString GetRegistryPath() const;
    QString GetRecentsKey() const;
    virtual QString GetTipsFileName() const;
    /// The name of the web help page for a help context.
    virtual QString GetHelpTopic(int /*helpContext*/) const { return {}; }

    /// The maker's domain: the string value "WebSite" of the settings key. Without one every link is empty.
    virtual QString GetWebSite() const;
    QString GetHomePageURL() const;
    QString GetProductPageURL() const { return ProductPage({}); }
    QString GetDownloadPageURL() const { return ProductPage("download/"); }
    QString GetHelpPageURL() const { return ProductPage("help/"); }
    QString GetSupportPageURL() const { return ProductPage("support/"); }
    QString GetSupportEmail() const;

protected:
    virtual const TClass* GetOptionsClass() const { return TCommonOptions::StaticClass(); }

private:
    QString ProductPage(const QString& page) const;
    QString SiteAddress(const QString& prefix, const QString& suffix) const;

    TOwned<TCommonOptions> options_;
};

/// The settings of the common data module; null while there is none.
TCommonAppSettings* CommonAppSettings();

/// The user's data folder for this product, ending in "/". It is not created.
QString GetAppDataDir(const TCommonAppSettings& settings);

} // namespace morvane
