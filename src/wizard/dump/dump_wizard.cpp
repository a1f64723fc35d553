/*
 * Runs an SQL dump of several tables, views and queries from a job that the pages edit between
 * them. The items page works on job_.Items directly, while the options page holds its values until
 * CollectJob writes them into the job. Reading or writing a template and running the dump
 * therefore begin with CollectJob. The base wizard matches the items with the picked sources
 * through SourceOf and AddJobItem.
 */
#include "wizard/dump/dump_wizard.h"

#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "core/storage/storage_binder.h"
#include "gui/common/messages.h"
#include "gui/frames/titles.h"
#include "gui/progress/operation_progress.h"
#include "jobs/dump/dump_operation.h"
#include "metadata/database/saved_query.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "pages/dump/dump_progress.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/common/export_defaults.h"
#include "wizard/dump/dump_items_page.h"
#include "wizard/dump/dump_options_page.h"

namespace morvane {
namespace {

// The pages follow on from the wizard's number: 5001 for the sources, 5002 for the items and 5003
// for the options.
enum THelpContext { hcWizard = 5000, hcSources, hcItems, hcOptions };

/// The wizard keeps no log, so the warnings of a run are gathered and shown afterwards.
class TWarningLog : public TLogger {
public:
    void WriteHeader(const QString&) override {}
    // Whatever is written straight to the writer goes to the null logger's, so only text passed to
    // Write is gathered.
    TStreamWriter& GetWriter() override { return GetNullLogger().GetWriter(); }

    QStringList Lines;

protected:
    void Write(const QString& text, bool, const QString&) override { Lines.append(text); }
};

// `item` is a TOptionStorer or a TOptionRestorer.
void BindOutput(auto item, auto& output) {
    using T = TfrmMultiFileExportDefaults;
    // The default is the directory that the page shows at this moment, so without a stored value
    // the page keeps its own.
    item.BindAccess("OutputDirectory", output, &T::GetDirectory, &T::SetDirectory, output.GetDirectory());
    item.BindAccess("Encoding", output, &T::GetEncoding, &T::SetEncoding, kNewItemEncoding, teMAC);
}

} // namespace

// The items page takes a reference to job_.Items, so job_ has to be built before it, and the pages
// are added in the order in which the user sees them.
TfmMultiSourceSQLDump::TfmMultiSourceSQLDump(QWidget* owner, const TmvWizardItem& kind)
    : TfmSourceListWizard(owner, kind, hcWizard), job_(Database()),
      items_(NewControl<TfrmDataExtractionItemsConfiguration>("tsDataSourceDumpProperties", job_.Items)),
      options_(NewControl<TfrmSQLDumpOptions>("tsFinish")) {
    Header()->SetTitle(LookupLangString("langSQLDumpWizard", "SQL Dump wizard"));
    AddSourcesPage({TMetaTable::StaticClass(), TMetaView::StaticClass(), TMetaQuery::StaticClass()},
                   LookupLangString("langDumpSelectDataSources", "Select data sources to get SQL dump for"), hcSources);
    AddPage(items_, LookupLangString("langDumpSelectFiles", "Select destination files and select output colums"),
            hcItems);
    AddPage(options_, LookupLangString("langDumpSetOptions", "Set common SQL dump options and click Ready to start"),
            hcOptions);
}

TfmMultiSourceSQLDump::~TfmMultiSourceSQLDump() {
    // The grids go before the items that they show.
    delete items_;
}

QString TfmMultiSourceSQLDump::GetWizardName() const {
    return Format(LookupLangString("langSQLDumpWizardName", "SQL Dump Wizard for %s"),
                  GetDBACoreClassManager().GetDialectShortName());
}

void TfmMultiSourceSQLDump::Store(TStorageItem& item) const {
    TfmSourceListWizard::Store(item);
    BindOutput(TOptionStorer(item), options_->Output());
}

void TfmMultiSourceSQLDump::Restore(const TStorageItem& item) {
    TfmSourceListWizard::Restore(item);
    BindOutput(TOptionRestorer(item), options_->Output());
}

bool TfmMultiSourceSQLDump::CanSaveTemplate() const {
    // With a template file name already set, saving is allowed whatever the base class says.
    return !TemplateFileName().isEmpty() || TfmSourceListWizard::CanSaveTemplate();
}

// Open edits end and the page's options go into the job before the loader changes it. LoadOptions
// then shows the result and makes it the new baseline for later saves.
void TfmMultiSourceSQLDump::ReadTemplate(const QString& fileName) {
    CollectJob();
    LoadSQLDumpTemplate(fileName, Database(), job_);
    options_->LoadOptions(job_);
}

void TfmMultiSourceSQLDump::WriteTemplate(const QString& fileName) {
    CollectJob();
    SaveSQLDumpTemplate(fileName, Database(), job_);
}

void TfmMultiSourceSQLDump::CollectJob() {
    items_->EndEditing();
    options_->SaveOptions(job_);
}

TMetaObject* TfmMultiSourceSQLDump::SourceOf(TCoreObject& item) const {
    return As<TDataExtractionItem>(&item)->GetSource();
}

void TfmMultiSourceSQLDump::AddJobItem(TMetaObject& source) {
    // The new item starts with all the options that the page shows, including those not yet saved
    // to the job.
    options_->ApplyOptions(*job_.Items.AddSource(source));
}

// Acts only while the items page is active. The directory comes from the options page, since
// job_.Directory is not updated before CollectJob. The result of Check is not used, so this method
// itself never answers false.
bool TfmMultiSourceSQLDump::CheckPage() {
    if (ActivePage() == items_) {
        items_->EndEditing();
        job_.Items.Check(options_->Output().GetDirectory());
    }
    return true;
}

bool TfmMultiSourceSQLDump::PageChanging(QWidget* newPage) {
    // Must come before the base call, which may remove items in SyncItems while a grid is still
    // editing one of them.
    items_->EndEditing();
    return TfmSourceListWizard::PageChanging(newPage);
}

void TfmMultiSourceSQLDump::PageChanged() {
    // The items may have changed since this page was last shown, so both grids read them again on
    // arrival.
    if (ActivePage() == items_)
        items_->RefreshGrids();
}

bool TfmMultiSourceSQLDump::ExecuteWizard() {
    CollectJob();
    // Declared before the operation that refers to it, so it is destroyed after it. The lines are
    // read only once Run has returned, and they are shown whatever the outcome was; only a
    // finished run makes the method return true.
    TWarningLog warnings;
    TMultiSourceSQLDumpOperation operation(Database(), job_, warnings);
    TfrmSQLDumpProgress frame(LookupLangString("langGeneratingSQLDump", "Generating SQL Dump..."));
    const TOperationOutcome outcome = TfmOperationProgress(this, frame, operation, {.Threaded = true}).Run();
    if (!warnings.Lines.isEmpty())
        ShowWarningMessage(warnings.Lines.join(u'\n'));
    return outcome == TOperationOutcome::Finished;
}

} // namespace morvane
