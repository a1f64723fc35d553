/*
 * Drives a wizard that takes a source, maps its columns to those of one table and imports it. The
 * controls hold the settings until CollectSettings copies them into engine_, so it runs before a
 * preview, before the columns page is entered and before the import. sourceColumns_ caches what
 * was read from the source: a new type, source or header choice empties it, and the next visit to
 * the columns page fills it again. ExecuteWizard passes the source and the load options to run_
 * and runs it inside a progress window. Restored settings wait in restored_ until the form is
 * shown.
 */
#include "pages/import/data_import_dialog.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "core/settings/common_options.h"
#include "core/sql/sql_names.h"
#include "core/storage/storage_binder.h"
#include "gui/common/messages.h"
#include "gui/frames/titles.h"
#include "gui/progress/animation.h"
#include "gui/progress/operation_progress.h"
#include "metadata/database/database.h"
#include "pages/import/import_columns.h"
#include "pages/import/import_dialogs.h"
#include "pages/import/import_option_frames.h"
#include "pages/import/import_progress.h"
#include "pages/import/import_source.h"
#include "pages/import/odbc_frames.h"
#include "platform/errors.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QScopeGuard>

namespace morvane {
namespace {

constexpr int kHelpContext = 40050;

// Null when there is no common settings object; both callers test for that and then leave the
// engine's formats as they are.
const TDataFormats* DefaultImportFormats() {
    const TCommonAppSettings* settings = CommonAppSettings();
    return settings ? settings->Options()->Properties()->DataImport()->Formats() : nullptr;
}

// ApplyRestored looks for this same name to tell whether a stored item has formats of its own.
constexpr char kFormatsChild[] = "default_data_formats";

// `item` is a TOptionStorer or a TOptionRestorer.
void BindDialogState(auto item, auto& dialog, auto& general, auto& formats) {
    // Storing and restoring share these lines, so a name changed here changes for both directions,
    // and settings stored under the old name are no longer found. The type goes first, and the
    // values of the general page follow it.
    item.BindAccess("import_type", dialog, &TfmDataImport::ImportType, &TfmDataImport::SetImportType, itXLS, itODBC);
    item.Bind(general);
    item.BindChild(kFormatsChild, formats);
}

} // namespace

TfmDataImport::TfmDataImport(TMetaDatabase& database, const QString& table, TImportTargetColumns& columns,
                             const QString& initialFolder, bool showLoaderOptions, const TBulkInsertAbility& bulkInsert,
                             const QString& emptyStatement, QWidget* owner)
    : TfmWizard(owner, kHelpContext), database_(database), table_(table), columns_(columns),
      showLoaderOptions_(showLoaderOptions),
      run_(std::make_unique<TDataImportRun>(engine_, database.GetConnection(), columns, table)),
      general_(new TfrmGeneralImportOptions),
      options_(new TfrmImportOptionsController({.CanEmpty = !emptyStatement.isEmpty()},
                                               showLoaderOptions ? bulkInsert : TBulkInsertAbility(), &database)),
      progress_(std::make_unique<TfrmImportProgress>(LookupLangString("langImporting", "Importing..."))) {
    setWindowTitle(LookupLangString("langDataImport", "Data import"));
    Header()->SetTitle(LookupLangString("langDataImportWizard", "Data import wizard"));
    ReadyAction()->setText(LookupLangString("langImportButton", "&Import"));
    run_->BulkInsert = showLoaderOptions ? bulkInsert : TBulkInsertAbility();
    run_->EmptyStatement = emptyStatement;
    run_->OnRowError = [](const QString& error, bool& dontAsk) { return ConfirmContinueAfterError(error, dontAsk); };
    run_->OnStatus = [this](const QString& status) { progress_->SetCaption(status); };
    run_->OnFileStarted = [this](const QString& name) { progress_->SetSource(name, ImportType()); };
    if (const TDataFormats* formats = DefaultImportFormats())
        engine_.DataFormats().Assign(*formats);

    auto* begin = NewControl<QWidget>("tsBegin");
    PlaceControl(general_, begin, 1);
    AddPage(begin, LookupLangString("langImpSelectSource", "Select the type and the source of the data to import"));
    // ColumnsPage creates headers_ and mapping_, so it has to run before the first TypeChanged
    // below, which uses headers_.
    AddPage(ColumnsPage(), LookupLangString("langColumns", "Columns"));
    auto* finish = NewControl<QWidget>("tsFinish");
    PlaceControl(options_, finish, 1);
    AddPage(finish, LookupLangString("langImpSetOptions", "Set the options of the import and click Import"));

    general_->SourceFrame().SetInitialDir(initialFolder);
    general_->OnTypeChange = [this](TImportType type) { TypeChanged(type); };
    general_->OnSourceChange = [this] { SourceChanged(); };
    general_->OnDataSourcesNeeded = [this] { ListDataSources(); };
    // SetImportType does nothing when the general page already has this type, so TypeChanged is
    // called directly to give the header box its first state.
    SetImportType(TImportType(0));
    TypeChanged(ImportType());
    // At the start the engine's own CSV values fill the controls; from then on CollectSettings
    // carries them the other way.
    general_->SourceFrame().SetDelimiter(engine_.CSVOptions().Delimiter());
    general_->SourceFrame().SetQuote(engine_.CSVOptions().QuoteChar());
    options_->LoadFrom(engine_.Options());
}

// Defined here because destroying progress_ needs the complete TfrmImportProgress, which the
// header only declares.
TfmDataImport::~TfmDataImport() = default;

QWidget* TfmDataImport::ColumnsPage() {
    columnsPage_ = NewControl<QWidget>("tsColumns");
    headers_ = NewControl<QCheckBox>("chFileContainsHeader",
                                     LookupLangString("langFileContainsHeader", "File contains column headers"));
    mapping_ = new TfrmImportColumns(engine_.DataFormats(), columns_, engine_);
    mapping_->OnMapChanged = [this] { UpdateActions(); };
    // Both views work from the engine, so what the user has just changed on the other pages must
    // reach it first.
    mapping_->OnBeforePreview = mapping_->OnBeforeViewSource = [this] { CollectSettings(); };
    auto* layout = new QVBoxLayout(columnsPage_);
    layout->addWidget(headers_);
    layout->addWidget(mapping_, 1);
    Connect(headers_, &QCheckBox::toggled, this, [this] {
        // With nothing read yet there is nothing to refresh. Otherwise the list is emptied first,
        // because ReadSourceColumns keeps a list that has entries.
        if (sourceColumns_.isEmpty())
            return;
        sourceColumns_.clear();
        ReadSourceColumns();
    });
    return columnsPage_;
}

TImportType TfmDataImport::ImportType() const {
    return general_->GetImportType();
}

void TfmDataImport::SetImportType(TImportType type) {
    if (type != ImportType())
        general_->SetImportType(type);
}

void TfmDataImport::TypeChanged(TImportType type) {
    // A type without headers only disables the box and leaves its tick alone; HasColumnHeaders
    // ignores the tick for such a type.
    const bool canHaveHeaders = ImportTypeCanHaveColumnHeaders(type);
    headers_->setEnabled(canHaveHeaders);
    if (canHaveHeaders)
        headers_->setChecked(false);
    sourceColumns_.clear();
}

// A name whose extension no import type has keeps the type.
void TfmDataImport::SourceChanged() {
    // An ODBC source is not recognised by a file name, so its type stays as the user set it.
    if (ImportType() != itODBC) {
        try {
            SetImportType(ImportTypeOfFileName(general_->GetSource().FileName));
        } catch (const EError&) {
        }
    }
    // Cleared even when the type stays the same, since another file of that type can have other
    // columns.
    sourceColumns_.clear();
}

// Leaves the engine's connection open for an ODBC import and closed for the other types. An open
// connection with the same string is reused, so going back and forth between the pages does not
// connect again.
void TfmDataImport::PrepareOdbc() {
    TADOConnectionWrapper& wrapper = engine_.ODBCConnection();
    if (ImportType() != itODBC) {
        wrapper.Close();
        return;
    }
    const QString connection = general_->SourceFrame().Connection().GetConnectionString();
    if (connection != wrapper.ConnectionString() || !wrapper.IsOpen()) {
        wrapper.Close();
        wrapper.SetConnectionString(connection);
        wrapper.Open();
    }
}

void TfmDataImport::ListDataSources() {
    RunGuarded([this] {
        // The list of an ODBC source comes over the connection, which therefore has to be open
        // before the engine is asked.
        PrepareOdbc();
        TAnimateManager wait;
        wait.Start(ActivePage(), LookupLangString("langLoadingFile", "Loading file..."));
        const QStringList sources = engine_.ListDataSources(general_->GetSource());
        wait.Stop();
        general_->SourceFrame().SetDataSources(sources, ImportTypeHasFixedDataSources(ImportType()));
    });
}

bool TfmDataImport::HasColumnHeaders() const {
    return headers_->isChecked() && ImportTypeCanHaveColumnHeaders(ImportType());
}

void TfmDataImport::CollectSettings() {
    TfrmImportSourceFileName& source = general_->SourceFrame();
    engine_.ODBCOptions().FirstQuoteChar = source.QuoteChars().GetFirstQuoteChar();
    engine_.ODBCOptions().LastQuoteChar = source.QuoteChars().GetLastQuoteChar();
    engine_.CSVOptions().SetQuoteChar(source.GetQuote());
    engine_.CSVOptions().SetDelimiter(source.GetDelimiter());
    options_->SaveTo(engine_.Options());
    // The header line is skipped on top of the lines that the user wants skipped: a SkipCount of 2
    // after SaveTo becomes 3. The increment must follow SaveTo, so that it builds on the page's
    // value.
    if (HasColumnHeaders())
        ++engine_.Options().SkipCount;
}

void TfmDataImport::ReadSourceColumns() {
    // Reads only when the cache is empty. A fixed-width source has no columns to read, so its list
    // stays empty here and the mapping is configured without one.
    if (sourceColumns_.isEmpty() && ImportType() != itFixedWidth)
        sourceColumns_ = engine_.ReadSourceColumns(general_->GetSource(), HasColumnHeaders());
    ConfigureMapping();
}

void TfmDataImport::ConfigureMapping() {
    mapping_->Configure(general_->GetSource(), sourceColumns_, SourceHasColumnNames(ImportType(), HasColumnHeaders()));
}

bool TfmDataImport::PageChanging(QWidget* newPage) {
    // Only entering the columns page needs work. An invalid source keeps the user on the current
    // page; otherwise the connection comes first, then the settings, then the reading that depends
    // on both.
    if (ActivePage() != columnsPage_ && newPage == columnsPage_) {
        if (!general_->IsValid())
            return false;
        PrepareOdbc();
        CollectSettings();
        ReadSourceColumns();
    }
    return true;
}

// At least one target column must be mapped, which is why OnMapChanged updates the actions.
bool TfmDataImport::CanFinish() const {
    return TfmWizard::CanFinish() && columns_.AnyMapped();
}

bool TfmDataImport::ExecuteWizard() {
    // A cell that is still being edited must reach columns_ before the run reads the map.
    mapping_->EndEditing();
    CollectSettings();
    run_->Source = general_->GetSource();
    run_->LoadMode = options_->GetStrategyKind();
    run_->OpenLogOnError = options_->ShowLogOnError();
    // Emptying the table and the script before the import can take long: the window names both ends from the start.
    progress_->SetSource(run_->Source.Name(), ImportType());
    // Dots inside quotes stay part of a name.
    progress_->SetTarget(UnquoteQualifiedName(table_), 0);
    // The run works on the GUI thread, so the window takes clicks only when the run lets it. The
    // wizard succeeds only if the operation finished and no file was aborted or had a failed row.
    TfmOperationProgress window(this, *progress_, *run_, {.CanCancel = true, .Threaded = false});
    return window.Run() == TOperationOutcome::Finished && run_->Succeeded();
}

void TfmDataImport::Store(TStorageItem& item) const {
    BindDialogState(TOptionStorer(item), *this, *general_, engine_.DataFormats());
}

// Only keeps a copy; AfterFormShow applies it to the controls.
void TfmDataImport::Restore(const TStorageItem& item) {
    restored_ = item;
}

void TfmDataImport::AfterFormShow() {
    TfmWizard::AfterFormShow();
    ApplyRestored();
}

void TfmDataImport::ApplyRestored() {
    if (!restored_)
        return;
    // Taking the item out empties restored_, so showing the dialog again does not overwrite what
    // the user has changed since.
    const TStorageItem item = *std::exchange(restored_, std::nullopt);
    // Without formats of its own the dialog takes those of the program's settings.
    if (const TDataFormats* defaults = DefaultImportFormats(); defaults && !item.FindChild(kFormatsChild))
        engine_.DataFormats().Assign(*defaults);
    BindDialogState(TOptionRestorer(item), *this, *general_, engine_.DataFormats());
}

} // namespace morvane
