/*
 * Shows start-up and window settings as check boxes, each bound to a bool by address.
 * NewSettingBox records the pair in boxes_, and loading and saving just walk that list, so a
 * descendant's box takes part without further code. The settings objects must outlive the page,
 * because the pointers lead straight into them.
 */
#include "gui/options/application_options.h"

#include "core/localization/localizer.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QGroupBox>

namespace morvane {
namespace {

constexpr int kPreferencesHelp = 61001;

} // namespace

TfrmGUIPreferencesOptionsPage::TfrmGUIPreferencesOptionsPage(QWidget* parent)
    : TfrmOptionsPage(kPreferencesPageId, kPreferencesHelp, parent) {
    TGUIAppProperties& settings = GetGUIProperties();
    TGUIAppPreferences& preferences = *settings.Preferences();
    generalPreferences_ = {
        NewGroupBox(
            LookupLangString("langUserInterface", "User interface"),
            {NewSettingBox("chUseRibbon", "Use the ribbon instead of menus and toolbars", settings.UseRibbon),
             NewSettingBox("chUseMDI", "Show windows side by side instead of in tabs", settings.UseMDIInterface)}),
        NewSettingBox("chMultipleInstances", "Allow multiple instances", preferences.MultipleInstances),
        NewSettingBox("chDisplaySplash", "Show splash screen at startup", preferences.DisplaySplash),
        NewSettingBox("chSaveDesktop", "Save desktop on exit", preferences.SaveDesktop)};
    // The stretch must come before the first AddSection, which inserts in front of the last layout
    // item. With only the stretch present the count is 1, so the first section goes to index 0 and
    // the next to 1.
    Client()->addStretch();
    for (QWidget* section : std::as_const(generalPreferences_))
        AddSection(section);
    AddSection(NewSettingBox("chShowCompanyNews", "Show company news on the start page", settings.ShowCompanyNews));
}

QCheckBox* TfrmGUIPreferencesOptionsPage::NewSettingBox(const QString& name, const QString& caption, bool& setting) {
    auto* box = NewControl<QCheckBox>(name, caption, this);
    boxes_.append({box, &setting});
    return box;
}

void TfrmGUIPreferencesOptionsPage::AddSection(QWidget* section) {
    Client()->insertWidget(Client()->count() - 1, section);
}

// The boxes are hidden but stay in boxes_, so they are still loaded and saved and their settings
// keep their values.
void TfrmGUIPreferencesOptionsPage::HideGeneralPreferences() {
    std::ranges::for_each(generalPreferences_, &QWidget::hide);
}

void TfrmGUIPreferencesOptionsPage::LoadFromOptions() {
    for (const auto& [box, setting] : std::as_const(boxes_))
        box->setChecked(*setting);
}

void TfrmGUIPreferencesOptionsPage::SaveToOptions() {
    for (const auto& [box, setting] : std::as_const(boxes_))
        *setting = box->isChecked();
}

// Goes through the virtual CreatePreferencesPage, so a descendant can supply its own page without
// repeating the caption and icon.
void TfrmApplicationOptions::CreatePages() {
    AddPage(CreatePreferencesPage(), LookupLangString("langPreferences", "Preferences"), ThemeIcon("configure"));
}

} // namespace morvane
