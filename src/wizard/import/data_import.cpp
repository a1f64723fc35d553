/*
 * Runs the import wizard around one job that its pages share. CollectJob moves what the controls
 * hold into the job and ShowJob does the reverse, so storing, saving a template and executing
 * begin with the first, while restoring and reading a template end with the job shown again. On a
 * page change PageChanging closes open edits and collects the job, PreparePage does the slow work
 * that the new page depends on, and PageChanged starts the editing there. A false result from any
 * of these steps stops the change.
 */
#include "wizard/import/data_import.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/frames/titles.h"
#include "gui/manager/form_manager.h"
#include "jobs/application/data_module.h"
#include "jobs/import/import_template.h"
#include "metadata/database/database.h"
#include "pages/common/controls.h"
#include "pages/import/import_source.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/import/columns_page.h"
#include "wizard/import/defaults_page.h"
#include "wizard/import/import_run.h"
#include "wizard/import/options_page.h"
#include "wizard/import/query_list.h"
#include "wizard/import/sources_page.h"

namespace morvane {
namespace {

// Values count up from the last one given: hcItems is 4003, hcSources 4004, hcColumns 4005 and
// hcOptions 4006.
enum THelpContext { hcWizard = 4000, hcType = 4002, hcItems, hcSources, hcColumns, hcOptions };

// `item` is a TOptionStorer or a TOptionRestorer.
void BindWizardState(auto item, auto& job) {
    // Storing and restoring both run through these lines, so a key added here is written and read
    // under the same name.
    item.BindAccess("source", job.Items, &TImportItems::SourceType, &TImportItems::SetSourceType, itXLS, itODBC);
    item.BindChild("defaults", job.Defaults);
    item.ChildOrEmpty("odbc_options", [&](auto options) { BindODBCOptions(options, job.Engine); });
    item.ChildOrEmpty("engine_options", [&](auto options) { BindImportLogOptions(options, job.Engine.Options()); });
}

} // namespace

TfmMVDataImport::TfmMVDataImport(QWidget* owner, const TmvWizardItem& kind)
    : TfmMVCommonWizard(owner, kind, hcWizard), type_(new TfrmImportType), defaults_(new TfrmMVImportDefaults(job_)),
      typePage_(NewControl<QWidget>("tsImportType")),
      items_(NewControl<TfrmMVImportItems>("tsItems", job_.Items, Database())),
      queries_(NewControl<TfrmQueryList>("tsQueries", job_.Engine.ODBCConnection())),
      sources_(NewControl<TfrmMVImportSources>("tsSources", job_)),
      columns_(NewControl<TfrmMVImportColumns>("tsColumns", job_)),
      options_(NewControl<TfrmMVImportOptionsController>("tsFinish", job_, Database())) {
    Header()->SetTitle(LookupLangString("langDataImportWizard", "Data import wizard"));
    AddPages();
    ShowJob();
    // Assigned after ShowJob, so that filling the controls during construction does not call back
    // into the wizard.
    type_->OnChange = [this](TImportType type) { SetImportType(type); };
    items_->OnItemsAdded = [this] { ChooseDataSources(); };
}

// job_ is a member and is destroyed before the base class deletes the remaining child widgets.
// Without these deletes the three pages would outlive it.
TfmMVDataImport::~TfmMVDataImport() {
    // The grids go before the items that they show.
    delete items_;
    delete sources_;
    delete columns_;
}

void TfmMVDataImport::AddPages() {
    PlaceSections(typePage_, {type_, defaults_});
    AddPage(typePage_, LookupLangString("langImpSelectType", "Select import type and set the default import options"),
            hcType);
    AddPage(items_, LookupLangString("langImpAddTargets", "Add target tables to import data to"), hcItems);
    AddPage(queries_, LookupLangString("langImpDefineQueries", "Define query-based data sources if necessary"));
    AddPage(sources_, LookupLangString("langImpSetSources", "Set source file options"), hcSources);
    AddPage(columns_, LookupLangString("langImpSetColumns", "Set the accordance between source and target columns "),
            hcColumns);
    AddPage(options_, LookupLangString("langImpSetOptions", "Customize common import options and click Ready"),
            hcOptions);
}

QString TfmMVDataImport::GetWizardName() const {
    return Format(LookupLangString("langImpWizardName", "Data Import Wizard for %s"),
                  GetDataModule().GetConstants().DisplayName);
}

// Keeps three places in step: the type of the items, the controls on the defaults section, and the
// queries page, which is shown for ODBC alone.
void TfmMVDataImport::SetImportType(TImportType type) {
    job_.Items.SetSourceType(type);
    defaults_->SetImportType(type);
    SetPageVisible(queries_, type == itODBC);
}

void TfmMVDataImport::ShowJob() {
    defaults_->LoadOptions();
    queries_->SetQueries(job_.Engine.ODBCOptions().Queries);
    options_->LoadOptions();
    type_->SetImportType(job_.Items.SourceType());
    // Called directly, since OnChange is not yet assigned when the constructor runs ShowJob.
    SetImportType(job_.Items.SourceType());
}

// Can be const because the pages write to the job through references of their own.
void TfmMVDataImport::CollectJob() const {
    defaults_->SaveOptions();
    columns_->SaveMap();
    options_->SaveOptions();
}

void TfmMVDataImport::Store(TStorageItem& item) const {
    // Goes first, so that edits not yet saved from the controls are part of what is stored.
    CollectJob();
    TfmMVCommonWizard::Store(item);
    BindWizardState(TOptionStorer(item), job_);
}

void TfmMVDataImport::Restore(const TStorageItem& item) {
    TfmMVCommonWizard::Restore(item);
    BindWizardState(TOptionRestorer(item), job_);
    ShowJob();
}

void TfmMVDataImport::ReadTemplate(const QString& fileName) {
    const QStringList missing = LoadImportTemplate(fileName, Database(), job_, [this] { ConnectForTemplate(); });
    // The controls are brought up to date before the message about missing objects, so the user
    // sees the loaded job behind it.
    ShowJob();
    ShowMissingObjects(missing);
}

void TfmMVDataImport::WriteTemplate(const QString& fileName) {
    CollectJob();
    SaveImportTemplate(fileName, Database(), job_);
}

void TfmMVDataImport::LoadMetadata() {
    PrepareImportDatabase(Database());
    options_->ShowServerAbilities();
}

void TfmMVDataImport::ConnectionChanged() {
    job_.Items.Clear();
}

bool TfmMVDataImport::CanGoNext() const {
    // Asks the control and not the engine, which learns of a typed connection string only at the
    // next CollectJob. A string of blanks counts as none.
    const bool lacksConnection =
        job_.Items.SourceType() == itODBC && defaults_->GetConnectionString().trimmed().isEmpty();
    return TfmMVCommonWizard::CanGoNext() && !(ActivePage() == typePage_ && lacksConnection);
}

bool TfmMVDataImport::CheckPage() {
    // Also saves the map being edited, without which AllMapsFilled would judge the current item by
    // its old columns.
    CollectJob();
    if (ActivePage() == sources_) {
        // An open cell edit has to end before IsValid looks at the values.
        sources_->EndEditing();
        return sources_->IsValid();
    }
    if (ActivePage() == columns_ && !columns_->AllMapsFilled()) {
        ShowWarningMessage(
            LookupLangString("langPleaseFillColumnMap", "Please fill in the column map for all the items."));
        return false;
    }
    return true;
}

bool TfmMVDataImport::PageChanging(QWidget* newPage) {
    if (ActivePage() == ConnectionPage() && !EnsureConnected())
        return false;
    sources_->EndEditing();
    // Must precede PreparePage, which opens the connection and looks up sources with the settings
    // collected here.
    CollectJob();
    if (!PreparePage(newPage))
        return false;
    // Comes last, so that when PreparePage fails and the columns page stays, its editor keeps its
    // item.
    columns_->EndEditing();
    return true;
}

bool TfmMVDataImport::PreparePage(QWidget* page) {
    if (page == items_)
        PrepareODBCConnection();
    if (page == sources_) {
        // The queries are handed over before data sources are chosen, since for ODBC they can be
        // among the choices. The old choices are cleared first, as they may name a query that is
        // no longer there.
        job_.Engine.ODBCOptions().Queries = queries_->GetQueries();
        job_.Items.ClearDataSources();
        return ChooseDataSources();
    }
    // On the way back the columns are known, and a source that has gone since must not bar the way to its name.
    if (page == columns_ && ActivePage() == sources_) {
        // A false result is passed on through PageChanging, so the wizard does not move to a page
        // without its columns.
        return GetFormManager().ExecuteWithProgress(this,
                                                    LookupLangString("langRetrievingColumns", "Retrieving columns..."),
                                                    [this] { job_.Items.FillSourceColumns(); });
    }
    return true;
}

void TfmMVDataImport::PageChanged() {
    if (ActivePage() == sources_)
        sources_->Refresh();
    else if (ActivePage() == columns_)
        columns_->BeginEditing();
}

// Closes the connection for the other types, so one opened under an earlier choice of ODBC does
// not stay open.
void TfmMVDataImport::PrepareODBCConnection() {
    const TWaitCursor wait;
    TADOConnectionWrapper& connection = job_.Engine.ODBCConnection();
    if (job_.Items.SourceType() == itODBC)
        connection.Open();
    else
        connection.Close();
}

// Runs when items have been added and again on entering the sources page. An XML item whose data
// source is empty is still given one; a filled one is left alone.
bool TfmMVDataImport::ChooseDataSources() {
    return GetFormManager().ExecuteWithProgress(
        this, LookupLangString("langRetrievingDatasources", "Retrieving datasources..."), [this] {
            for (TImportItem* item : job_.Items) {
                // An XPath of the user's own is in no list, and must stay.
                if (item->Source().Type != itXML || item->Source().DataSource.isEmpty())
                    item->ChooseDataSource();
            }
        });
}

bool TfmMVDataImport::ExecuteWizard() {
    CollectJob();
    return RunImportWithProgress(this, Database(), job_);
}

} // namespace morvane
