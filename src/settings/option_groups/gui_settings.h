/// The settings object of a program with windows, and the way to its values.
#pragma once

#include "core/objects/notifier.h"
#include "core/settings/app_settings.h"
#include "settings/option_groups/appearance_options.h"
#include "settings/option_groups/gui_groups.h"

namespace morvane {

class TGUIAppProperties : public TCommonAppProperties {
    Q_OBJECT
    Q_PROPERTY(morvane::TAppGrids* Grids READ Grids)
    Q_PROPERTY(morvane::TAppConfirmations* Confirmations READ Confirmations)
public:
    MORVANE_CLASS(TGUIAppProperties, TCommonAppProperties)

    enum TWindowState { wsNormal, wsMinimized, wsMaximized };
    Q_ENUM(TWindowState)

    MORVANE_OPTION(TWindowState, ChildrenState, {})
    MORVANE_OPTION(bool, UseMDIInterface, {})
    MORVANE_OPTION(bool, UseRibbon, {})
    MORVANE_OPTION(QString, RibbonColorScheme, {})
    MORVANE_OPTION(int, TipIndex, {})
    MORVANE_OPTION(bool, ShowCompanyNews, {})
    MORVANE_HELD_GROUP(TAppFonts, Fonts)
    MORVANE_HELD_GROUP(TGUIAppPreferences, Preferences)

    void AfterConstruction() override;
    void SetDefaults() override;

    TAppGrids* Grids() const { return grids_.get(); }
    TAppConfirmations* Confirmations() const { return confirmations_.get(); }

protected:
    virtual const TClass* GetGridsClass() const { return TAppGrids::StaticClass(); }
    virtual const TClass* GetConfirmationsClass() const { return TAppConfirmations::StaticClass(); }

private:
    TOwned<TAppGrids> grids_;
    TOwned<TAppConfirmations> confirmations_;
};

class TGUIOptions : public TCommonOptions {
    Q_OBJECT
public:
    MORVANE_CLASS(TGUIOptions, TCommonOptions)

    MORVANE_HELD_GROUP(TAppearanceOptions, Appearance)

    TGUIAppProperties* GetAppProperties() const { return As<TGUIAppProperties>(Properties()); }

protected:
    const TClass* GetPropertiesClass() const override { return TGUIAppProperties::StaticClass(); }
};

class TGUIAppSettings : public TCommonAppSettings {
    Q_OBJECT
public:
    MORVANE_CLASS(TGUIAppSettings, TCommonAppSettings)

    TGUIOptions* GetOptions() const { return As<TGUIOptions>(Options()); }

    bool Load() override;
    bool Save() override;
    /// Fires after every load; the windows take the appearance and the title then.
    TMultiNotifier& LoadNotifier() { return loadNotifier_; }

    virtual QString GetApplicationTitle() const { return GetProductTitle(); }
    QString GetHelpTopic(int helpContext) const override;

protected:
    const TClass* GetOptionsClass() const override { return TGUIOptions::StaticClass(); }

private:
    TMultiNotifier loadNotifier_{this};
};

/// Null while the process has no settings of that class.
TGUIAppSettings* GetGUIAppSettings();

/// The options of the process's settings; without settings, a set of defaults that nobody stores.
TGUIOptions& GetGUIOptions();
TGUIAppProperties& GetGUIProperties();

/// The registry keys below which windows keep their state; empty while there are no settings.
QString GetWindowsKey();
QString GetToolWindowsKey();
QString GetChildWindowsKey();
QString GetWizardWindowsKey();

} // namespace morvane
