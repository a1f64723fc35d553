/*
 * Fills three slots of the form manager's factories: one creates a report with its styles loaded
 * from the registry, one edits the styles, and one prepares a report for an object and opens the
 * wizard on it.
 */
#include "tools/reports/report_forms.h"

#include "gui/manager/dba_form_manager.h"
#include "settings/editor_model/editor_settings.h"
#include "tools/reports/database_report.h"
#include "tools/reports/report_wizard.h"
#include "tools/reports/style_editor.h"

namespace morvane {

void RegisterReportForms(TFormFactories& factories) {
    factories.CreateDatabaseReport = [] {
        auto report = std::make_shared<TDatabaseReport>();
        report->Document.Styles.LoadFromRegistry(ReportStylesKeyPath());
        return report;
    };
    factories.EditReportStyles = [](TDatabaseReport& report) { EditReportStyles(report); };
    factories.ShowDatabaseReportWizard = [](TNvObject& object) {
        const std::shared_ptr<TDatabaseReport> report = GetDBAFormManager().CreateDatabaseReport();
        // Without the dialect's words the definitions would show every keyword as an identifier.
        report->Highlighter = GetEditorOptions().CreateHighlighter(hkSQL);
        report->Source = &object;
        // The highlighter and source are set before the wizard opens, and the local shared pointer
        // keeps the report alive during this call.
        ShowDatabaseReportWizard(*report);
    };
}

} // namespace morvane
