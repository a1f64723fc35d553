#include "wizard/dump/dump_options_page.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "jobs/dump/dump_job.h"
#include "metadata/dialect/class_manager.h"
#include "pages/common/controls.h"
#include "pages/dump/dump_option_frames.h"
#include "platform/text/format.h"
#include "sqltext/dialects/dialect_writers.h"
#include "widgets/layouts.h"
#include "wizard/common/export_defaults.h"

#include <QCheckBox>

namespace morvane {
namespace {

constexpr int kDefaultBatchSize = 500;

} // namespace

TfrmSQLDumpOptions::TfrmSQLDumpOptions(QWidget* parent)
    : TfrmBase(parent), statements_(new TfrmDataExtractOptions(true)),
      addCreateTable_(NewControl<QCheckBox>(
          "chAddCreateTableStatement", LookupLangString("langAddCreateTableStatement",
                                                        "&Add the \"Create Table\" statement to the top of the dump"))),
      dialects_(new TfrmExtractImps), output_(new TfrmMultiFileExportDefaults) {
    statements_->SetCommitAfter(kDefaultBatchSize);
    statements_->SetRowsPerStatement(kDefaultBatchSize);
    dialects_->OnChange = [this] { addCreateTable_->setEnabled(IsNativeDialect()); };
    dialects_->FillDumpDialects();

    auto* script = new TfrmOptionSection(
        LookupLangString("langDataScript", "Data script"),
        LookupLangString("langDataScriptDescription", "Specify the data dump options."), FileTypeImage("sql"));
    script->Client()->addWidget(statements_);
    script->Client()->addWidget(addCreateTable_);
    script->Client()->addWidget(
        NewLine({NewLabelFor(LookupLangString("langStatementSyntax", "Statement syntax"), dialects_), dialects_}));
    PlaceSections(this, {script, output_});
}

bool TfrmSQLDumpOptions::IsNativeDialect() const {
    return dialects_->IsNativeChosen();
}

void TfrmSQLDumpOptions::LoadOptions(const TSQLDumpJob& job) {
    output_->SetDirectory(job.Directory);
    dialects_->SelectFirst();
    dialects_->SelectByName(job.StatementSyntax);
    if (job.Items.GetCount() == 0)
        return;
    const TDataExtractionItem& item = *job.Items.GetItem(0);
    statements_->SetMultiRow(item.UseMultiInsert);
    statements_->SetCommitAfterEachStatement(item.CommitAfterEachStatement);
    statements_->SetRowsPerStatement(item.InsertBy);
    statements_->SetCommitAfter(item.CommitAfter);
    output_->SetEncoding(item.TargetFileEncoding);
    addCreateTable_->setChecked(item.AddCreateTableStatement);
}

void TfrmSQLDumpOptions::SaveOptions(TSQLDumpJob& job) const {
    job.Directory = output_->GetDirectory();
    job.StatementSyntax = IsNativeDialect() ? QString() : dialects_->GetSelectedName();
    for (TDataExtractionItem* item : job.Items) {
        item->UseMultiInsert = statements_->IsMultiRow();
        item->CommitAfterEachStatement = statements_->GetCommitAfterEachStatement();
        item->InsertBy = statements_->GetRowsPerStatement();
        item->CommitAfter = statements_->GetCommitAfter();
        item->TargetFileEncoding = output_->GetEncoding();
        // The statement is in the source's dialect, whatever the target's is.
        item->AddCreateTableStatement = addCreateTable_->isChecked() && IsNativeDialect();
    }
}

} // namespace morvane
