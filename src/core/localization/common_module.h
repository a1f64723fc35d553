#pragma once

#include "core/localization/language_source.h"
#include "core/objects/notifier.h"
#include "core/settings/app_settings.h"

namespace morvane {

/// The one object of the process that owns the localizer, the class manager and the settings. Make it with Create.
class TdmCommon : public TPersistent {
public:
    MORVANE_CLASS(TdmCommon, TPersistent)

    ~TdmCommon() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    /// Null while there is none.
    static TdmCommon* Instance();

    ILocalizer& Localizer() { return localizer_; }
    TLanguageSource& LanguageSource() { return languageSource_; }
    TCommonAppSettings* Settings() const { return settings_.get(); }

    /// Hands the settings' languages to the language source and activates the chosen one.
    virtual void ApplyLanguages();
    /// Fires at the end of ApplyLanguages, for whoever keeps translated texts.
    TMultiNotifier& LanguageNotifier() { return languageNotifier_; }

protected:
    virtual const TClass* GetAppSettingsClass() const = 0;
    /// The class manager belongs to a higher layer. It is made before the settings and released after them.
    virtual void CreateClassManager() {}
    virtual void ReleaseClassManager() {}

private:
    TLanguageSource languageSource_;
    TQLocalizer localizer_{languageSource_};
    TOwned<TCommonAppSettings> settings_;
    TMultiNotifier languageNotifier_{this};
};

} // namespace morvane
