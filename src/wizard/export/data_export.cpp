/*
 * Guides an export from the choice of format through sources and columns to the run, with job_ as
 * the state that the pages share. ShowJob carries the job to the pages and CollectJob carries the
 * pages back to the job, so each has to run whenever the other side has changed. Access formats
 * write all items into one database file, which is why they are treated apart in the target check,
 * the file names and the opening of the result.
 */
#include "wizard/export/data_export.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/storage/storage_binder.h"
#include "core/system/application.h"
#include "jobs/application/data_module.h"
#include "jobs/export/export_template.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "pages/common/controls.h"
#include "pages/export/export_destination.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/common/export_defaults.h"
#include "wizard/export/datasource_options_page.h"
#include "wizard/export/datasources_page.h"
#include "wizard/export/export_run.h"
#include "wizard/export/item_names.h"
#include "wizard/export/options_page.h"

#include <QScopedValueRollback>

namespace morvane {
namespace {

// The numbers are not consecutive and do not follow the page order: the source options page has
// 3006 but comes before the options page with 3005.
enum THelpContext { hcWizard = 3000, hcType = 3002, hcSources = 3003, hcOptions = 3005, hcSourceOptions = 3006 };

/// What the wizard keeps of its job beside the connection: read from the pages, and given back to the job.
struct TExportWizardState {
    TExportType Target = extXLS;
    QString Directory;
    QString Database;
    TNvTextFileEncoding Encoding = kNewItemEncoding;
};

// `item` is a TOptionStorer or a TOptionRestorer.
void BindWizardState(auto item, auto& state) {
    item.Bind("target", state.Target, extXLS, extJSON);
    item.Bind("directory", state.Directory, GetPersonalFolder());
    item.Bind("database", state.Database);
    item.Bind("encoding", state.Encoding, kNewItemEncoding, teMAC);
}

} // namespace

TfmMVDataExport::TfmMVDataExport(QWidget* owner, const TmvWizardItem& kind)
    : TfmMVCommonWizard(owner, kind, hcWizard), type_(new TfrmExportType), output_(new TfrmMultiFileExportDefaults),
      typePage_(NewControl<QWidget>("tsExportType")),
      sources_(NewControl<TfrmMVExportDatasources>("tsDataSources", job_, Database())),
      sourceOptions_(NewControl<TfrmMVDatasourceOptions>("tsDataSourceOptions", job_.Items)),
      options_(NewControl<TfrmMVExportOptionsController>("tsFinish", job_)) {
    Header()->SetTitle(LookupLangString("langDataExportWizard", "Data export wizard"));
    ReadyAction()->setText(LookupLangString("langExportButton", "&Export"));
    AddPages();
    // The job gets its directory before ShowJob, which copies it to the page.
    job_.Directory = GetPersonalFolder();
    ShowJob();
    // Connected only after ShowJob, so that filling the pages for the first time does not count as
    // a choice of the user.
    type_->OnChange = [this] { ChangeExportType(type_->GetExportType()); };
}

TfmMVDataExport::~TfmMVDataExport() {
    // The grids go before the items that they show.
    delete sources_;
    delete sourceOptions_;
}

void TfmMVDataExport::AddPages() {
    PlaceSections(typePage_, {type_, output_});
    AddPage(typePage_,
            LookupLangString("langExpSelectFormat",
                             "Select destination file format and set the default directory for the result files"),
            hcType);
    AddPage(sources_, LookupLangString("langExpSelectDataSources", "Select data sources to export data from"),
            hcSources);
    AddPage(sourceOptions_, LookupLangString("langExpCustomizeColumns", "Customize target columns properties"),
            hcSourceOptions);
    AddPage(options_, LookupLangString("langExpSetOptions", "Set common export options and click Export to start"),
            hcOptions);
}

QString TfmMVDataExport::GetWizardName() const {
    return Format(LookupLangString("langExpWizardName", "Data Export Wizard for %s"),
                  GetDataModule().GetConstants().DisplayName);
}

void TfmMVDataExport::ChangeExportType(int type) {
    // Stops the call that ShowExportType may cause by setting the type on the page again, and
    // spares the files a needless renaming.
    if (type == job_.ExportType)
        return;
    // std::exchange stores the new type in the job and hands over the old one. Going from extXLS
    // to extJSON, RenameItemFiles gets extXLS as the old type and extJSON as the new one.
    RenameItemFiles(job_.Items, std::exchange(job_.ExportType, type), type);
    ShowExportType();
}

// Brings the pages in line with the job's type. An Access type shows the database file and
// disables the directory; the other types do the reverse.
void TfmMVDataExport::ShowExportType() {
    const int type = job_.ExportType;
    type_->SetExportType(type);
    output_->SetEncodingEnabled(SupportsTextEncoding(type));
    output_->SetDirectoryEnabled(!IsAccessExportType(type));
    output_->SetDatabaseFileVisible(IsAccessExportType(type));
    sourceOptions_->SetExportType(type);
    options_->SetExportType(type);
}

// ShowExportType comes last, so that the enabled and visible parts are settled after the values
// are in place.
void TfmMVDataExport::ShowJob() {
    output_->SetDirectory(job_.Directory);
    output_->SetEncoding(job_.DefaultEncoding);
    output_->SetDatabaseFileName(job_.Engine.Options.DatabaseFileName);
    options_->LoadOptions();
    sourceOptions_->RefreshList();
    ShowExportType();
}

void TfmMVDataExport::CollectJob() {
    job_.Directory = output_->GetDirectory();
    job_.DefaultEncoding = output_->GetEncoding();
    job_.Engine.Options.DatabaseFileName = output_->GetDatabaseFileName();
    options_->SaveOptions();
    // Column edits of the current item are fetched only while their page is active; CheckPage
    // stores them as well when that page is checked.
    if (ActivePage() == sourceOptions_)
        sourceOptions_->StoreCurrentItem();
    // Comes after the edits are stored, and points the items of an Access export at the one
    // database file.
    if (IsAccessExportType(job_.ExportType))
        AssignAccessTargets(job_.Items, output_->GetDatabaseFileName());
}

void TfmMVDataExport::CheckItems() const {
    for (const TExportItem* item : job_.Items) {
        // An item whose fields are not known passes, as there is nothing to tick yet. One with
        // fields but none included raises an error that names it.
        if (item->HasFields() && !item->HasExportedFields()) {
            throw EError(Format(LookupLangString("langNoFieldsToExport", "Include at least one field of '%s'."),
                                item->GetDisplayName()));
        }
    }
}

void TfmMVDataExport::Store(TStorageItem& item) const {
    TfmMVCommonWizard::Store(item);
    // Directory, database and encoding are read from the page, because the job may lag behind it
    // until the next CollectJob.
    const TExportWizardState state{TExportType(job_.ExportType), output_->GetDirectory(),
                                   output_->GetDatabaseFileName(), output_->GetEncoding()};
    BindWizardState(TOptionStorer(item), state);
}

void TfmMVDataExport::Restore(const TStorageItem& item) {
    TfmMVCommonWizard::Restore(item);
    // Restored into a fresh state first, so that entries without a stored value take the defaults
    // of the binding and not what the job held.
    TExportWizardState state;
    BindWizardState(TOptionRestorer(item), state);
    job_.ExportType = state.Target;
    job_.Directory = state.Directory;
    job_.Engine.Options.DatabaseFileName = state.Database;
    job_.DefaultEncoding = state.Encoding;
    ShowJob();
}

QString TfmMVDataExport::GetTemplateFilter(TFileDialogKind dialog) const {
    // The old form is listed for opening only: the open dialog has three filters, any other has
    // two.
    return Format("Export template files (*.extx)|*.extx|%sAll files (*.*)|*.*",
                  dialog == fdOpen ? "Old export template files (*.ext)|*.ext|" : "");
}

// A file of that extension is read in the old form, which is never written.
bool TfmMVDataExport::CanSaveUnder(const QString& fileName) const {
    return !IsOldExportTemplate(fileName);
}

void TfmMVDataExport::ReadTemplate(const QString& fileName) {
    // The function is handed over so that the loader can connect when it needs to. The names it
    // returns are reported only after the pages show the loaded job.
    const QStringList missing = LoadExportTemplate(fileName, Database(), job_, [this] { ConnectForTemplate(); });
    // The items say where a run of the template writes; the old form has no other name for the database.
    if (IsAccessExportType(job_.ExportType) && job_.Items.GetCount() > 0)
        job_.Engine.Options.DatabaseFileName = job_.Items.GetItem(0)->FileName;
    ShowJob();
    ShowMissingObjects(missing);
}

void TfmMVDataExport::WriteTemplate(const QString& fileName) {
    CollectJob();
    // Checked after collecting and before saving, so that an error here leaves the template file
    // unwritten.
    CheckItems();
    SaveExportTemplate(fileName, Database(), job_);
}

void TfmMVDataExport::LoadMetadata() {
    PrepareExportDatabase(Database());
}

void TfmMVDataExport::ConnectionChanged() {
    // Items and saved queries belong to the connection that was left, so both lists are emptied
    // for the new one.
    job_.Items.Clear();
    Database().GetQueries()->Clear();
}

bool TfmMVDataExport::HasTarget() const {
    // Only Access types need a name here, and one made of spaces alone does not count.
    return !IsAccessExportType(job_.ExportType) || !output_->GetDatabaseFileName().trimmed().isEmpty();
}

bool TfmMVDataExport::CanGoNext() const {
    // A missing database name holds the user on the format page only; CanFinish asks for it from
    // any page.
    return TfmMVCommonWizard::CanGoNext() && (ActivePage() != typePage_ || HasTarget());
}

bool TfmMVDataExport::CanFinish() const {
    return Database().IsConnected() && job_.Items.HasExportableItems() && HasTarget();
}

bool TfmMVDataExport::CheckPage() {
    if (ActivePage() == sourceOptions_) {
        // The edits on screen go into the item first, or the check would judge its former fields.
        sourceOptions_->StoreCurrentItem();
        CheckItems();
    }
    return true;
}

bool TfmMVDataExport::PageChanging(QWidget* newPage) {
    // False keeps the user on the connection page when no connection is made, and nothing is
    // collected then.
    if (ActivePage() == ConnectionPage() && !EnsureConnected())
        return false;
    CollectJob();
    // Collecting comes first, so that the list is rebuilt from items that are up to date.
    if (newPage == sourceOptions_)
        sourceOptions_->RefreshList();
    return true;
}

bool TfmMVDataExport::ExecuteWizard() {
    CollectJob();
    CheckItems();
    // The engine opens each item's file, but the one Access file is complete only after the last item.
    bool& showFile = job_.Engine.Options.ShowFile;
    // Worked out before the next line changes showFile, which is a reference into the job. For an
    // Access export with ShowFile on, showAtEnd is true and the engine sees false; for extXLS,
    // showAtEnd is false and the engine sees true.
    const bool showAtEnd = showFile && IsAccessExportType(job_.ExportType);
    // Puts the user's setting back when the method ends, also by an exception, so that the job
    // keeps it for the next run or template.
    const QScopedValueRollback showEach(showFile, showFile && !showAtEnd);
    const TOperationOutcome outcome = RunExportWithProgress(this, Database().GetConnection(), job_);
    // Any outcome but a failure opens the file, yet only a finished run returns true. A relative
    // database name is resolved against the job's directory.
    if (showAtEnd && outcome != TOperationOutcome::Failed)
        ShellOpenFile(ExpandRelativeFileName(job_.Directory, output_->GetDatabaseFileName()));
    return outcome == TOperationOutcome::Finished;
}

} // namespace morvane
