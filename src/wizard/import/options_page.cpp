/*
 * Moves the options of an import between the job and a page of sections. LoadOptions fills the
 * controls, SaveOptions writes them back, and ShowServerAbilities hides what the connected server
 * has no support for. Updating existing records can rule out the bulk loader, so
 * UpdateLoaderChoice runs whenever the check box or the server's abilities change. The script and
 * reorder dialogs work differently: once confirmed, they write to the job at once, without waiting
 * for SaveOptions.
 */
#include "wizard/import/options_page.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/manager/list_dialogs.h"
#include "jobs/import/import_items.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "pages/common/controls.h"
#include "pages/import/import_dialogs.h"
#include "sqltext/extract/extract_imp.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"
#include "wizard/import/email_frames.h"

#include <QCheckBox>
#include <QRadioButton>

namespace morvane {
namespace {

/// Adds the scripts that run around each table.
class TfrmMVCustomImportScripts : public TfrmImportCustomScripts {
public:
    TfrmMVCustomImportScripts(const TImportOptions& options, TMetaDatabase& database)
        : TfrmImportCustomScripts(&database) {
        const QString note =
            LookupLangString("langOnImportEachTableScriptsDescription",
                             "It is possible to use the %TARGET_TABLE% variable for currently processed table.");
        SetBeforeImport(options.BeforeImportScript);
        SetAfterImport(options.AfterImportScript);
        AddScript(LookupLangString("langBeforeImportEachTable", "Before each table"), note,
                  options.BeforeEachTableScript);
        AddScript(LookupLangString("langAfterImportEachTable", "After each table"), note, options.AfterEachTableScript);
    }

    void SaveTo(TImportOptions& options) const {
        options.BeforeImportScript = GetBeforeImport();
        options.AfterImportScript = GetAfterImport();
        // The two added scripts come after the base frame's own two, which take 0 and 1. The
        // indexes follow the order of the AddScript calls in the constructor, so swapping those
        // calls would swap the two scripts here.
        options.BeforeEachTableScript = GetScriptText(2);
        options.AfterEachTableScript = GetScriptText(3);
    }
};

} // namespace

TfrmMVImportScripts::TfrmMVImportScripts(TImportOptions& options, TMetaDatabase& database, QWidget* parent)
    : TfrmOptionSection(LookupLangString("langScriptsTitle", "Scripts "),
                        LookupLangString("langImportScriptsDescription",
                                         "You can execute SQL scripts before and/or after importing."),
                        ThemeIcon("system-run"), parent) {
    // The link keeps references to the options and the database, so both must outlive this
    // section. Each click builds a new frame from the current options, and edits are dropped
    // unless the dialog is confirmed.
    TitleFrame()->SetLink(LookupLangString("langCustomizeScripts", "Customize scripts"), [this, &options, &database] {
        TfrmMVCustomImportScripts scripts(options, database);
        if (ExecuteFrameDialog(this, LookupLangString("langScripts", "Scripts"), scripts))
            scripts.SaveTo(options);
    });
}

// Members are initialised in the order of their declaration in the class, not in the order written
// here. updateExisting_ must be declared before upserts_, because NewUpsertSection() already uses
// the check box.
TfrmMVImportOptionsController::TfrmMVImportOptionsController(TImportJob& job, TMetaDatabase& database, QWidget* parent)
    : TfrmBase(parent), job_(job), database_(database),
      logging_(new TfrmMVImportLoggingOptions(job.Defaults.EmailSettings)),
      loader_(new TfrmImportDataLoaderOptions(
          GetDBACoreClassManager().CreateBulkInsertAbility(GetDBACoreClassManager().SupportsBulkLoad()))),
      updateExisting_(NewControl<QCheckBox>("chUpdateExistingRecords",
                                            LookupLangString("langUpdateExistingRecords", "Update existing records"))),
      automaticOrder_(NewControl<QRadioButton>(
          "cbAutomaticalReorder",
          LookupLangString("langSortTargetsAutomatically", "Sort targets automatically (recommended)"))),
      manualOrder_(NewControl<QRadioButton>(
          "cbManualReorder", LookupLangString("langReorderTargetsManually", "Reorder targets manually"))),
      upserts_(NewUpsertSection()) {
    PlaceSections(this, {logging_, new TfrmMVImportScripts(job.Engine.Options(), database), loader_, upserts_,
                         NewReorderSection()});
}

QWidget* TfrmMVImportOptionsController::NewUpsertSection() {
    auto* section = NewControl<TfrmOptionSection>(
        "pnlUpserts", LookupLangString("langImportModeTitle", "Import mode  "),
        LookupLangString("langImportModeDescription",
                         "This option allows you to combine UPDATE and INSERT operations into one step. An UPDATE is "
                         "performed when a target row exists in the table and an INSERT is performed when the target "
                         "row does not exist."),
        ThemeIcon("view-refresh"));
    section->Client()->addWidget(updateExisting_);
    // Ticking the box can make the loader unusable, and clearing it can make it usable again.
    Connect(updateExisting_, &QCheckBox::toggled, this, [this] { UpdateLoaderChoice(); });
    return section;
}

QWidget* TfrmMVImportOptionsController::NewReorderSection() {
    auto* section = new TfrmOptionSection(
        LookupLangString("langReorderTitle", "Reorder  "),
        LookupLangString("langReorderDescription",
                         "Incorrect importing order may cause integrity violation and importing process will be "
                         "failed. You can change the importing order manually to avoid the problem above."),
        ThemeIcon("view-sort-ascending"));
    QPushButton* reorder =
        NewButton("buReorder", LookupLangString("langReorderCommand", "Reorder..."), [this] { Reorder(); });
    section->Client()->addWidget(NewLine({automaticOrder_, manualOrder_, reorder}));
    // Matches a manual choice that is not checked yet. The signal comes only when the button's
    // state changes, so without this line Reorder would stay enabled for a job that is sorted
    // automatically.
    reorder->setEnabled(false);
    Connect(manualOrder_, &QRadioButton::toggled, this,
            [this, reorder] { reorder->setEnabled(manualOrder_->isChecked()); });
    return section;
}

// Only sets the controls. Which sections are visible, and whether the server can update at all, is
// left to ShowServerAbilities.
void TfrmMVImportOptionsController::LoadOptions() {
    const TImportOptions& options = job_.Engine.Options();
    logging_->SetLoggingEnabled(options.Logging);
    logging_->SetFileName(options.ErrorLogFileName);
    logging_->SetShowLogOnError(options.ShowErrors);
    logging_->Email().SetSendMode(job_.Defaults.SendLog);
    loader_->SetUseLoader(job_.Defaults.UseDataLoader);
    // If this changes the box, its toggled signal runs UpdateLoaderChoice, which also depends on
    // the flags that ShowServerAbilities sets.
    updateExisting_->setChecked(options.UpdateMode == imUpdateExisting);
    (job_.Defaults.AutoReorderItems ? automaticOrder_ : manualOrder_)->setChecked(true);
}

void TfrmMVImportOptionsController::SaveOptions() const {
    TImportOptions& options = job_.Engine.Options();
    options.Logging = logging_->GetLoggingEnabled();
    options.ErrorLogFileName = logging_->GetFileName();
    options.ShowErrors = logging_->GetShowLogOnError();
    // Asks UpdatesExisting() and not the check box, because the box can still be ticked while its
    // section is hidden. The page knows two modes, so whatever is not an update is saved as
    // imInsert.
    options.UpdateMode = UpdatesExisting() ? imUpdateExisting : imInsert;
    job_.Defaults.SendLog = logging_->Email().GetSendMode();
    job_.Defaults.UseDataLoader = loader_->GetUseLoader();
    job_.Defaults.AutoReorderItems = automaticOrder_->isChecked();
}

// The writer is created for the current connection just to be questioned, and its answers are kept
// in two flags. They describe that connection only, so this has to run again after a change of
// server. UpdateLoaderChoice comes last because it reads both flags.
void TfrmMVImportOptionsController::ShowServerAbilities() {
    const std::unique_ptr<TExtractImp> writer = GetDBACoreClassManager().CreateExtractImp(&database_.GetConnection());
    hasUpserts_ = writer->SupportsUpsert();
    loaderCanUpdate_ = writer->BulkLoadCanUpdate();
    upserts_->setVisible(hasUpserts_);
    loader_->setVisible(database_.SupportsBulkLoad());
    UpdateLoaderChoice();
}

// A job may arrive with updating switched on while the server has no upserts. The box is then
// ticked but hidden, and this returns false.
bool TfrmMVImportOptionsController::UpdatesExisting() const {
    return hasUpserts_ && updateExisting_->isChecked();
}

// The loader is disabled in just one case: existing records are to be updated and the server's
// bulk load cannot do that. With plain inserts it stays enabled whatever loaderCanUpdate_ says.
void TfrmMVImportOptionsController::UpdateLoaderChoice() {
    loader_->SetLoaderEnabled(loaderCanUpdate_ || !UpdatesExisting());
}

void TfrmMVImportOptionsController::Reorder() {
    TfmReorderItems dialog(this);
    dialog.setWindowTitle(LookupLangString("langReordering", "Reordering"));
    // Index 0 puts the label ahead of what the dialog's layout already holds.
    dialog.Client()->insertWidget(0, new QLabel(LookupLangString("langTargetTable", "Target table")));
    for (const TImportItem* item : job_.Items)
        dialog.AddItem(item->DisplayName(), ObjectImage(item->ImageIndex()));
    // The dialog was given only names and images, so cancelling leaves the order of the items as
    // it was.
    if (!dialog.Execute())
        return;
    // The dialog hands back display names in their new order, and the strategy carries that order
    // over to job_.Items.
    TDataImportItemsReorderStrategy strategy(job_.Items);
    ReorderWith(strategy, dialog.Names());
}

} // namespace morvane
