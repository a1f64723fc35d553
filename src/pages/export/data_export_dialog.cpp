/*
 * Runs a wizard that exports one dataset to a file and can save or load its settings as a
 * configuration file. The engine's options are the shared state: LoadOptions copies them to the
 * pages, CollectOptions copies the pages back, and storing, restoring and exporting all go through
 * the engine. The format is the exception, as it lives in general_ and changes through
 * SetExportType, whether by choice, by file extension or by restoring. ExecuteWizard drives a
 * TRun, and the engine's callbacks report its progress.
 */
#include "pages/export/data_export_dialog.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "core/settings/common_options.h"
#include "core/storage/xml_storage.h"
#include "core/text/strings.h"
#include "export/export_storage.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/progress/operation_progress.h"
#include "pages/common/controls.h"
#include "pages/common/data_formats.h"
#include "pages/export/export_destination.h"
#include "pages/export/export_dialogs.h"
#include "pages/export/export_option_frames.h"
#include "pages/export/export_progress.h"
#include "platform/data/dataset.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>

namespace morvane {
namespace {

constexpr int kHelpContext = 40020;

// Returns null when there are no common application settings, so callers must test the result.
TAppDataExport* ExportSettings() {
    const TCommonAppSettings* settings = CommonAppSettings();
    return settings ? settings->Options()->Properties()->DataExport() : nullptr;
}

// `item` is a TOptionStorer or a TOptionRestorer. Restoring leaves the engine's options as they are without a child.
void BindDialogState(auto item, auto& dialog, auto& engine) {
    // The format is stored as a plain integer, and restoring passes it to SetExportType, which
    // ignores numbers out of range. The current format serves as the default.
    item.BindAccess(
        "target", dialog, [](auto& self) { return int(self.ExportType()); }, &TfmDataExport::SetExportType,
        int(dialog.ExportType()));
    item.Child("engine_options", [&](auto options) { BindExportEngine(options, engine); });
}

} // namespace

/// The run that the progress window drives: one export of the dataset.
class TfmDataExport::TRun : public ICancellableOperation {
public:
    explicit TRun(TfmDataExport& dialog) : dialog_(dialog) {}

    void Execute() override {
        // What the pages show must reach the engine before the export starts, as the engine reads
        // its own options and not the controls. The flag is cleared for the case of a second run.
        dialog_.CollectOptions();
        dialog_.aborted_ = false;
        dialog_.engine_.ExportData(dialog_.ExportType(), dialog_.dataSet_, dialog_.Destination());
    }

    // Asks the engine to stop. The flag aborted_ is not set here but in the OnStopExport callback.
    void Cancel() override { dialog_.engine_.Abort(); }

    void Report(qint64 rows, const TPropertySuite& info) { ReportProgress(rows, &info); }

private:
    TfmDataExport& dialog_;
};

QString ExportConfigurationFilter() {
    return LookupLangString("langExportConfigurationFilter",
                            "Export configuration files (*.ecf)|*.ecf|All Files (*.*)|*.*");
}

TfmDataExport::TfmDataExport(const QStringList& fields, qint64 expectedRecords, TDataSet& dataSet,
                             const QString& directory, const QString& fileName, QWidget* owner)
    : TfmCoreWizard(owner, kHelpContext), dataSet_(dataSet), expectedRecords_(expectedRecords),
      run_(std::make_unique<TRun>(*this)), general_(new TfrmGeneralExportOptions),
      links_(new TfrmExportOptionsController), constraints_(new TfrmExportConstraintOptions),
      afterExport_(new TfrmAfterExportOptions(false)),
      progress_(std::make_unique<TfrmExportProgress>(LookupLangString("langExporting", "Exporting..."))) {
    setWindowTitle(LookupLangString("langDataExport", "Data Export"));
    Header()->SetTitle(LookupLangString("langDataExportWizard", "Data export wizard"));
    ReadyAction()->setText(LookupLangString("langExportButton", "&Export"));
    progress_->ShowSourceInfo(false);
    if (const TAppDataExport* settings = ExportSettings())
        engine_.GetDataFormats().Assign(*settings->Formats());
    // An empty list stands for all fields.
    engine_.GetFieldOptions().Fields = fields;
    HookEngine();
    BuildPages();
    AddConfigurationMenu();
    QString destination = directory;
    // An empty directory stays empty, so "orders.xls" does not turn into "/orders.xls". With
    // "/tmp" the result is "/tmp/orders.xls".
    if (!destination.isEmpty())
        IncludeTrailingText(destination, "/");
    general_->SetFileName(destination + fileName);
    // Follows the file name on purpose: whatever format the extension may have selected, the
    // dialog starts with this one.
    SetExportType(extXLS);
    // A configuration file that names no encoding keeps the code page of the locale, which it was written for.
    engine_.Options.TextFileEncoding = kNewItemEncoding;
    // Comes last because it copies the engine's options, including the encoding set just above, to
    // pages that must already exist.
    LoadOptions();
}

// Defined here and not in the header, since the unique pointers need the complete types of TRun
// and the progress frame to delete them.
TfmDataExport::~TfmDataExport() = default;

void TfmDataExport::BuildPages() {
    auto* begin = NewControl<QWidget>("tsBegin");
    PlaceControl(general_, begin, 1);
    AddPage(begin, LookupLangString("langExpSelectFormatAndFile", "Select the format and the file to export data to"));

    auto* options = NewControl<QWidget>("tsOptions");
    PlaceControl(links_, options, 1);
    AddPage(options, LookupLangString("langOptions", "Options"));
    links_->SetOnFormatOptions([this] { ShowFormatOptionsDialog(this, engine_, ExportType()); });
    links_->SetOnFields([this] { ShowFieldsDialog(this, dataSet_, ExportType(), engine_.GetFieldOptions()); });
    links_->SetOnHeaderFooter([this] { ShowHeaderFooterDialog(this, engine_.GetHeaderFooterOptions()); });
    links_->SetOnDataFormats([this] {
        TAppDataExport* settings = ExportSettings();
        // The dialog edits the engine's formats directly. They become the application's defaults
        // only if the user accepts, settings exist and AutoSaveFormat is on; otherwise they count
        // for this dialog alone.
        if (ShowDataFormatsDialog(this, engine_.GetDataFormats(), TDataFormatsUse::Export) && settings &&
            settings->AutoSaveFormat)
            settings->Formats()->Assign(engine_.GetDataFormats());
    });

    auto* finish = NewControl<QWidget>("tsFinish");
    PlaceSections(finish, {constraints_, afterExport_});
    AddPage(finish, LookupLangString("langExpSetOptions", "Set common export options and click Export to start"));

    general_->OnExportTypeChange = [this] { SetExportType(general_->GetExportType()); };
    general_->OnFileNameChange = [this] { DestinationChanged(); };
}

void TfmDataExport::AddConfigurationMenu() {
    const TActionInfo commands[] = {
        {"aLoadTemplate",
         LookupLangString("langLoadTemplate", "Load template..."),
         [this] { LoadConfiguration(); },
         {},
         MenuImage(25),
         QKeySequence::Open},
        {"aSaveTemplate",
         LookupLangString("langSaveTemplateAs", "Save template as..."),
         [this] { SaveConfiguration(); },
         {},
         MenuImage(57),
         QKeySequence::Save},
    };
    auto* button = NewControl<QPushButton>("buTools", LookupLangString("langMore", "&More..."), this);
    // The button does not take ownership through setMenu, so the menu is made its child in order
    // to be deleted with it.
    auto* menu = new QMenu(button);
    for (const TActionInfo& command : commands)
        AddItemLink(menu, BaseActions().Add(command), false);
    button->setMenu(menu);
    AddLeftButton(button);
}

TExportType TfmDataExport::ExportType() const {
    return general_->GetExportType();
}

QString TfmDataExport::Destination() const {
    return general_->GetFileName();
}

// Takes an integer so that stored values can be checked here. Besides selecting the format, it
// brings the file filter, encoding, header and footer link and format options into line with it.
void TfmDataExport::SetExportType(int type) {
    if (settingType_ || type < 0 || type >= kExportTypeCount)
        return;
    // The calls below can fire the change callbacks of general_, which lead back here or to
    // DestinationChanged. Both return while the flag is set, and the rollback clears it even if an
    // exception is thrown.
    const QScopedValueRollback guard(settingType_, true);
    general_->SetExportType(type);
    general_->SetFileFilter(GetFileTypeFilter(ExportTypeToFileType(type), true), GetExportTypeExtension(type));
    general_->SetEncodingEnabled(SupportsTextEncoding(type));
    links_->SetHeaderFooterEnabled(SupportsHeaderFooter(type));
    links_->SetFormatOptionsTitle(
        HasFormatOptions(type), GetExportTypeName(type),
        LookupLangString("langSelectAdditionalResultFileOptions", "Select additional options for the result file."));
}

// An extension that no format has keeps the format as it is.
void TfmDataExport::DestinationChanged() {
    // This is the part after the last dot: "orders.csv" gives "csv", and "orders" gives an empty
    // string, which leaves the format alone.
    const QString extension = QFileInfo(Destination()).suffix();
    if (settingType_ || extension.isEmpty())
        return;
    try {
        // The lookup throws for an unknown extension. This runs as the name changes, so a
        // half-typed extension may well end up in the handler and must not disturb the user.
        SetExportType(GetExportTypeByExtension(extension));
    } catch (const EError&) {
    }
}

void TfmDataExport::HookEngine() {
    engine_.OnBeginExport = [this] {
        progress_->SetCaption(LookupLangString("langStarting", "Starting"));
        progress_->SetTarget(Destination());
        // Written before the first record, so that the row reports which carry progressInfo_
        // already contain the start time.
        progressInfo_.WriteString("start_time", Now().toString(Qt::ISODate));
    };
    engine_.OnExportedRecord = [this](qint64 written) {
        // The count is shifted by one, so a value of 0 shows as row 1.
        progress_->SetRows(written + 1, expectedRecords_);
        run_->Report(written + 1, progressInfo_);
    };
    engine_.OnStopExport = [this](bool& canContinue) {
        // Confirms the stop without asking the user again. The flag then tells OnEndExport which
        // caption to show and ExecuteWizard which result to set.
        canContinue = false;
        aborted_ = true;
    };
    engine_.OnEndExport = [this] {
        progress_->SetCaption(aborted_ ? LookupLangString("langAborted", "Aborted")
                                       : LookupLangString("langFinished", "Finished"));
    };
}

// Is const because Store, which is const, needs it; engine_ is mutable for that reason.
void TfmDataExport::CollectOptions() const {
    constraints_->SaveOptions(engine_.Options);
    afterExport_->SaveOptions(engine_.Options);
    engine_.Options.TextFileEncoding = general_->GetEncoding();
}

// The counterpart of CollectOptions. An option added to one must be added to the other, or it is
// lost on the way between pages and engine.
void TfmDataExport::LoadOptions() {
    constraints_->LoadOptions(engine_.Options);
    afterExport_->LoadOptions(engine_.Options);
    general_->SetEncoding(engine_.Options.TextFileEncoding);
}

bool TfmDataExport::CanGoNext() const {
    return TfmCoreWizard::CanGoNext() && general_->HasFileName();
}

bool TfmDataExport::CanFinish() const {
    // Does not ask the base class, so a file name is all that finishing requires.
    return general_->HasFileName();
}

// The result reaches the caller through SetModalResult, as the return value is false on every
// path. A failed run sets no modal result, a cancelled one sets mrCancel and a completed one mrOk.
bool TfmDataExport::ExecuteWizard() {
    TfmOperationProgress window(
        this, *progress_, *run_,
        {.CanCancel = true, .Threaded = false, .CloseWhenDone = true, .Total = expectedRecords_});
    const TOperationOutcome outcome = window.Run();
    if (outcome == TOperationOutcome::Failed)
        return false;
    if (outcome == TOperationOutcome::Cancelled || aborted_) {
        SetModalResult(mrCancel);
        return false;
    }
    SetModalResult(mrOk);
    // As the log of an export job would say.
    if (const qint64 lost = engine_.LostCharacterCount(); lost > 0)
        ShowWarningMessage(LostCharactersWarning(lost, Destination(), engine_.Options.TextFileEncoding));
    else if (!engine_.Options.ShowFile)
        ShowInfoMessage(Format(LookupLangString("langDataHasBeenExportedSuccessfully",
                                                "Data has been exported to file '%s' successfully."),
                               Destination()));
    return false;
}

void TfmDataExport::Store(TStorageItem& item) const {
    // Brings the engine up to date first; otherwise the stored options would miss what the user
    // has changed on the pages.
    CollectOptions();
    BindDialogState(TOptionStorer(item), *this, engine_);
}

void TfmDataExport::Restore(const TStorageItem& item) {
    BindDialogState(TOptionRestorer(item), *this, engine_);
    // Restoring fills the engine, so the pages must be refreshed from it. Without this the next
    // CollectOptions would overwrite the restored options with the old contents of the controls.
    LoadOptions();
}

void TfmDataExport::LoadConfiguration() {
    QString fileName;
    // Dismissing the file dialog leaves all options as they are.
    if (ExecuteFileDialog(fdOpen, fileName, ExportConfigurationFilter(), {}, "ecf"))
        RestoreFromXMLFile(*this, fileName);
}

void TfmDataExport::SaveConfiguration() {
    QString fileName;
    if (ExecuteFileDialog(fdSave, fileName, ExportConfigurationFilter(), {}, "ecf"))
        StoreToXMLFile(*this, fileName, "export_data");
}

} // namespace morvane
