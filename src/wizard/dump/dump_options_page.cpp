/*
 * Shows one set of dump options for many items and writes back only what the user changed. Shown()
 * takes a snapshot of the controls, and saved_ holds the snapshot of the last load or save.
 * SaveOptions compares the two and passes the differing options to the items, while ApplyOptions
 * gives a new item the whole snapshot.
 */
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
    // Set before the dialects are filled, so that a change raised by the filling already reaches
    // the box. Only its enabled state changes; the tick stays and counts again once the native
    // dialect is back.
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
    // The starting values are the first baseline, so a save without any change leaves the items'
    // options as they are.
    saved_ = Shown();
}

bool TfrmSQLDumpOptions::IsNativeDialect() const {
    return dialects_->IsNativeChosen();
}

TfrmSQLDumpOptions::TShown TfrmSQLDumpOptions::Shown() const {
    // The statement is in the source's dialect, whatever the target's is.
    return {statements_->IsMultiRow(),
            statements_->GetCommitAfterEachStatement(),
            statements_->GetRowsPerStatement(),
            statements_->GetCommitAfter(),
            output_->GetEncoding(),
            addCreateTable_->isChecked() && IsNativeDialect()};
}

void TfrmSQLDumpOptions::Apply(TDataExtractionItem& item, const TShown& shown, const TShown* before) {
    // Without `before`, each option is copied. With it, an option is copied only if the page
    // differs from the baseline: for items with InsertBy 100 and 500 the page loads 100, an
    // untouched save keeps both, and a change to 200 sets both to 200.
    const auto take = [&](auto& field, auto TShown::*option) {
        if (!before || before->*option != shown.*option)
            field = shown.*option;
    };
    take(item.UseMultiInsert, &TShown::MultiRow);
    take(item.CommitAfterEachStatement, &TShown::CommitEachStatement);
    take(item.InsertBy, &TShown::RowsPerStatement);
    take(item.CommitAfter, &TShown::CommitAfter);
    take(item.TargetFileEncoding, &TShown::Encoding);
    take(item.AddCreateTableStatement, &TShown::AddCreateTable);
}

// For a job without items only the directory and the dialect are loaded, and the other controls
// keep what they show.
void TfrmSQLDumpOptions::LoadOptions(const TSQLDumpJob& job) {
    output_->SetDirectory(job.Directory);
    // SaveOptions stores the native dialect as an empty name, so the first entry is chosen before
    // the stored name is looked up.
    dialects_->SelectFirst();
    dialects_->SelectByName(job.StatementSyntax);
    if (job.Items.GetCount() > 0) {
        const TDataExtractionItem& item = *job.Items.GetItem(0);
        statements_->SetMultiRow(item.UseMultiInsert);
        statements_->SetCommitAfterEachStatement(item.CommitAfterEachStatement);
        statements_->SetRowsPerStatement(item.InsertBy);
        statements_->SetCommitAfter(item.CommitAfter);
        output_->SetEncoding(item.TargetFileEncoding);
        addCreateTable_->setChecked(item.AddCreateTableStatement);
    }
    // Taken after all controls are set; an earlier snapshot would make the loaded values look like
    // changes of the user.
    saved_ = Shown();
}

void TfrmSQLDumpOptions::SaveOptions(TSQLDumpJob& job) {
    job.Directory = output_->GetDirectory();
    job.StatementSyntax = IsNativeDialect() ? QString() : dialects_->GetSelectedName();
    const TShown shown = Shown();
    for (TDataExtractionItem* item : job.Items)
        Apply(*item, shown, &saved_);
    // Moves the baseline only after all items were compared with the old one. The next save then
    // starts from these values.
    saved_ = shown;
}

void TfrmSQLDumpOptions::ApplyOptions(TDataExtractionItem& item) const {
    Apply(item, Shown(), nullptr);
}

} // namespace morvane
