/*
 * Creates, resets, loads and stores the settings of a program with windows, and gives the rest of
 * the program access to them. The free functions start from CommonAppSettings(), and the options
 * and properties have shared defaults to fall back on, so callers need no null check for those
 * two. Loading and saving both end by completing the appearance schemes, which keeps the list in
 * memory usable after either.
 */
#include "settings/option_groups/gui_settings.h"

#include <QScopeGuard>

namespace morvane {
namespace {

QString SettingsSubKey(const char* path) {
    const TCommonAppSettings* settings = CommonAppSettings();
    return settings ? settings->GetRegistryPath() + path : QString();
}

} // namespace

void TGUIAppProperties::AfterConstruction() {
    // The class comes from a virtual method, which a constructor could not call with the derived
    // override in effect. Both groups exist before the inherited step runs, so that step can
    // already reach them.
    grids_ = GetGridsClass()->Create<TAppGrids>();
    confirmations_ = GetConfirmationsClass()->Create<TAppConfirmations>();
    Inherited::AfterConstruction();
}

void TGUIAppProperties::SetDefaults() {
    Inherited::SetDefaults();
    ChildrenState = wsMaximized;
    UseMDIInterface = false;
    UseRibbon = true;
    RibbonColorScheme.clear();
    TipIndex = 0;
    ShowCompanyNews = true;
}

bool TGUIAppSettings::Load() {
    TAppearanceOptions& appearance = *GetOptions()->Appearance();
    // Emptied first, so that schemes from an earlier load do not remain beside the ones read now.
    appearance.Schemes()->Clear();
    const bool loaded = Inherited::Load();
    // Completion and notification also follow a failed load, so listeners must cope with default
    // values.
    appearance.CompleteSchemes();
    loadNotifier_.Notify();
    return loaded;
}

bool TGUIAppSettings::Save() {
    TAppearanceOptions& appearance = *GetOptions()->Appearance();
    appearance.PrepareForStoring();
    // Runs when the method is left, after the inherited save has finished and even if it throws,
    // so the prepared state lasts only while storing.
    const auto complete = qScopeGuard([&] { appearance.CompleteSchemes(); });
    return Inherited::Save();
}

QString TGUIAppSettings::GetHelpTopic(int helpContext) const {
    switch (helpContext) {
    case 130: return "00_06_00_getting_started";
    case 140: return "01_06_00_WhatsNew";
    case 50070: return "06_12_01_dialog_find_text";
    case 50075: return "06_12_02_dialog_replace_text";
    case 50077: return "01_06_05_window_list";
    default: return "00_00_00_welcome";
    }
}

TGUIAppSettings* GetGUIAppSettings() {
    // A null pointer and settings of another class both give null here.
    return dynamic_cast<TGUIAppSettings*>(CommonAppSettings());
}

TGUIOptions& GetGUIOptions() {
    if (const TGUIAppSettings* settings = GetGUIAppSettings())
        return *settings->GetOptions();
    static const TOwned<TGUIOptions> defaults = Create<TGUIOptions>();
    return *defaults;
}

TGUIAppProperties& GetGUIProperties() {
    return *GetGUIOptions().GetAppProperties();
}

QString GetWindowsKey() {
    // With a registry path P the result is P\Windows; without settings it is an empty string, not
    // the bare suffix.
    return SettingsSubKey("\\Windows");
}

QString GetToolWindowsKey() {
    return SettingsSubKey("\\Windows\\Tools");
}

QString GetChildWindowsKey() {
    return SettingsSubKey("\\Windows\\Children");
}

QString GetWizardWindowsKey() {
    return SettingsSubKey("\\Windows\\Wizards");
}

} // namespace morvane
