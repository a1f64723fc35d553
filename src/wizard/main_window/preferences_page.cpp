/*
 * Builds the preferences page from two groups of check boxes, one for exit confirmations and one
 * for the agent. Each box is created with the setting it stands for, and the page itself has no
 * code for loading or saving.
 */
#include "wizard/main_window/preferences_page.h"

#include "core/localization/localizer.h"
#include "jobs/application/morvane_options.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QGroupBox>

namespace morvane {

TfrmMVPreferencesOptionsPage::TfrmMVPreferencesOptionsPage(QWidget* parent) : TfrmGUIPreferencesOptionsPage(parent) {
    HideGeneralPreferences();
    TMorvaneAppSettings& settings = GetAppSettings();
    // Five of these flags come from the option group of their own wizard in the application
    // settings. The flag for leaving the application is kept in the GUI properties instead.
    AddSection(NewGroupBox(
        LookupLangString("langConfirmations", "Confirmations"),
        {NewSettingBox("chConfirmDataImportExit", "Confirm exit from Data Import wizard",
                       settings.DataImport()->ConfirmExit),
         NewSettingBox("chConfirmDataExportExit", "Confirm exit from Data Export wizard",
                       settings.DataExport()->ConfirmExit),
         NewSettingBox("chConfirmSQLDumpExit", "Confirm exit from SQL Dump wizard", settings.SQLDump()->ConfirmExit),
         NewSettingBox("chConfirmBlobsImportExit", "Confirm exit from BLOB Import wizard",
                       settings.BlobsImport()->ConfirmExit),
         NewSettingBox("chConfirmBlobsExportExit", "Confirm exit from BLOB Export wizard",
                       settings.BlobsExport()->ConfirmExit),
         NewSettingBox("chConfirmApplicationExit", "Confirm exit from application",
                       GetGUIProperties().Confirmations()->ExitApp)}));
    // The tray menu toggles this same RunAtStartup field.
    AddSection(NewGroupBox(
        LookupLangString("langAgentOptions", "Agent Options"),
        {NewSettingBox("cbRunMVAgentAtStartup", "Run Agent at startup", settings.AgentOptions()->RunAtStartup)}));
}

} // namespace morvane
