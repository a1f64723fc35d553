/*
 * Holds the option sections of an import and the controller that places them on one page. Options
 * travel through LoadFrom into the controls and back through SaveTo, with the controller passing
 * them on to the record and action sections and handling logging itself. The sections report
 * changes through OnChange, which the controller uses to let the choice of updating existing
 * records switch the bulk loader on or off. The effective choices are computed from the state of
 * the boxes, so a tick in a hidden or disabled box may remain without taking effect.
 */
#include "pages/import/import_option_frames.h"

#include "core/localization/localizer.h"
#include "gui/forms/dialog.h"
#include "pages/common/controls.h"
#include "pages/common/file_name_frames.h"
#include "pages/common/record_limit.h"
#include "pages/import/import_dialogs.h"
#include "platform/text/format.h"
#include "sqltext/extract/bulk_command.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QCheckBox>

namespace morvane {

TfrmImportConstraintOptions::TfrmImportConstraintOptions(QWidget* parent)
    : TfrmOptionSection(
          LookupLangString("langRecordsTitle", "Records "),
          LookupLangString("langImportConstraintsDescription", "Specify the number of records to import."),
          ThemeIcon("view-filter"), parent),
      skip_(NewSpinBox("seSkipCount", 0, 0)),
      limit_(new TfrmRecordLimit(LookupLangString("langImportAllRecords", "Import all records"),
                                 LookupLangString("langImportOnly", "Import only"))) {
    Client()->addWidget(NewLine({NewLabelFor(LookupLangString("langSkip", "Skip"), skip_), skip_,
                                 new QLabel(LookupLangString("langRecords", "record(s)"))}));
    Client()->addWidget(limit_);
}

void TfrmImportConstraintOptions::LoadFrom(const TImportOptions& options) {
    // Capped while still 64 bits wide, then narrowed. Cast directly, a count of 5,000,000,000
    // would typically become 705,032,704; here it becomes the spin box's maximum, which SaveTo
    // then writes back.
    skip_->setValue(int(std::min<qint64>(options.SkipCount, skip_->maximum())));
    // The control asks whether there is a limit and the options whether everything is imported, so
    // the flag is inverted here and again in SaveTo.
    limit_->SetLimit(!options.ImportAll, options.RecordCount);
}

void TfrmImportConstraintOptions::SaveTo(TImportOptions& options) const {
    options.SkipCount = skip_->value();
    options.ImportAll = !limit_->IsLimited();
    options.RecordCount = limit_->Count();
}

TfrmImportActionOptions::TfrmImportActionOptions(bool canUpdateExisting, TMetaDatabase* database, QWidget* parent)
    : TfrmOptionSection(
          LookupLangString("langActions", "Actions"),
          LookupLangString(
              "langImportActionsDescription",
              "Select a desired import mode and SQL scripts to execute before and/or after the importing."),
          ThemeIcon("system-run"), parent),
      emptyTarget_(NewControl<QCheckBox>(
          "chEmptyTarget", LookupLangString("langEmptyTargetBeforeImporting", "Empty target before importing"))),
      updateExisting_(NewControl<QCheckBox>("chUpdateExisting",
                                            LookupLangString("langUpdateExistingRecords", "Update existing records"))) {
    Client()->addWidget(emptyTarget_);
    Client()->addWidget(updateExisting_);
    // The dialog edits the two strings of this section directly and leaves them alone on cancel.
    // They reach the options only in SaveTo. The database pointer is kept by the button's handler,
    // so it must stay valid as long as the button can be clicked.
    Client()->addWidget(
        NewLine({NewButton("buScripts", LookupLangString("langCustomizeScriptsCommand", "Customize scripts..."),
                           [this, database] { ShowScriptsDialog(this, beforeImport_, afterImport_, database); })}));
    // Hiding the box also takes it out of force, because IsUpdateExisting tests its visibility.
    updateExisting_->setVisible(canUpdateExisting);
    Connect(updateExisting_, &QCheckBox::toggled, this, [this] { Fire(OnChange); });
    Connect(emptyTarget_, &QCheckBox::toggled, this, [this] {
        // An emptied target has no records to update. The box is only disabled and keeps its tick,
        // so the earlier choice returns when emptying is unticked.
        updateExisting_->setEnabled(!GetEmptyTarget());
        Fire(OnChange);
    });
}

bool TfrmImportActionOptions::GetEmptyTarget() const {
    return emptyTarget_->isChecked();
}

void TfrmImportActionOptions::SetEmptyTarget(bool empty) {
    // A box that the user cannot untick must not be ticked.
    emptyTarget_->setChecked(empty && emptyTarget_->isEnabledTo(this));
}

void TfrmImportActionOptions::SetEmptyTargetEnabled(bool enabled) {
    emptyTarget_->setEnabled(enabled);
    // Applies the setter's rule to the current tick, after the new state is set: disabling clears
    // a ticked box. Enabling it again does not bring the tick back.
    SetEmptyTarget(GetEmptyTarget());
}

bool TfrmImportActionOptions::IsUpdateExisting() const {
    // Relative visibility is used because isVisible would be false while the page itself is not
    // shown, for example on a tab that was never opened. With both boxes ticked the result is
    // false, and SaveTo writes imInsert.
    return updateExisting_->isVisibleTo(this) && updateExisting_->isChecked() && !GetEmptyTarget();
}

void TfrmImportActionOptions::LoadFrom(const TImportOptions& options) {
    // Goes through the setter, so a stored wish to empty the target is dropped if the box is
    // disabled. SetEmptyTargetEnabled must therefore be called before loading.
    SetEmptyTarget(options.EmptyTarget);
    beforeImport_ = options.BeforeImportScript;
    afterImport_ = options.AfterImportScript;
    updateExisting_->setChecked(options.UpdateMode == imUpdateExisting);
}

void TfrmImportActionOptions::SaveTo(TImportOptions& options) const {
    options.EmptyTarget = GetEmptyTarget();
    options.BeforeImportScript = beforeImport_;
    options.AfterImportScript = afterImport_;
    // Saves the effective choice and not the bare tick, so a hidden box or an emptied target gives
    // imInsert.
    options.UpdateMode = IsUpdateExisting() ? imUpdateExisting : imInsert;
}

TfrmLoggingOptions::TfrmLoggingOptions(QWidget* parent)
    : TfrmOptionSection(
          LookupLangString("langLoggingTitle", "Logging   "),
          LookupLangString("langLoggingDescription",
                           "Enable this feature to get a detailed description of all the actions occurred "
                           "during the import process. To add current timestamp to the log file name, use "
                           "the %ts:TIMESTAMP_FORMAT% string (for example, %ts:yyyy_mm_dd%)."),
          ThemeIcon("view-list-text"), parent),
      enabled_(NewControl<QCheckBox>("chEnableLogging", LookupLangString("langEnableLogging", "Enable logging"))),
      fileName_(NewControl<TfrmFileName>("frmLogFileName")),
      showOnError_(
          NewControl<QCheckBox>("chShowLogOnError", LookupLangString("langShowLogOnError", "Show log on error"))) {
    auto* link =
        NewControl<TLinkLabel>("laTimestampFormats", LookupLangString("langTimestampFormats", "Timestamp formats"));
    link->OnClick = [this] {
        // The frame lives on the stack, so it must not be used after ShowFrameInDialog returns.
        TfrmDataFormatsHint legend(false);
        ShowFrameInDialog(this, LookupLangString("langDataFormats", "Data formats"), legend);
    };
    seeAlso_ = NewLine({new QLabel(LookupLangString("langSeeAlso", "See also:")), link});
    fileName_->SetCaption(LookupLangString("langLogFileName", "Log file name"));
    fileName_->DialogKind = fdSave;
    fileName_->Filter = GetFileTypeFilter(fileLOG, true);
    fileName_->DefaultExt = GetFileTypeExtension(fileLOG);
    enabled_->setChecked(true);
    showOnError_->setChecked(true);

    QHBoxLayout* switches = NewRow(nullptr, 0, kOptionIndent);
    switches->addWidget(enabled_);
    switches->addWidget(showOnError_);
    switches->addStretch();
    switches->addWidget(seeAlso_);
    Client()->addLayout(switches);
    Client()->addWidget(fileName_);
    seeAlso_->hide();
    // Connected after the initial ticks, so they do not run LoggingChanged during construction.
    Connect(enabled_, &QCheckBox::toggled, this, [this] { LoggingChanged(); });
}

bool TfrmLoggingOptions::GetLoggingEnabled() const {
    return enabled_->isChecked();
}

void TfrmLoggingOptions::SetLoggingEnabled(bool enabled) {
    // Setting a box to the state it already has emits no toggled signal, so LoggingChanged is
    // called by hand. Either way the dependent controls are updated and OnChange fires once.
    if (enabled == GetLoggingEnabled())
        LoggingChanged();
    else
        enabled_->setChecked(enabled);
}

QString TfrmLoggingOptions::GetFileName() const {
    return fileName_->GetText();
}

void TfrmLoggingOptions::SetFileName(const QString& fileName) {
    fileName_->SetText(fileName);
}

bool TfrmLoggingOptions::GetShowLogOnError() const {
    return showOnError_->isChecked();
}

void TfrmLoggingOptions::SetShowLogOnError(bool show) {
    showOnError_->setChecked(show);
}

void TfrmLoggingOptions::LoggingChanged() {
    fileName_->setEnabled(GetLoggingEnabled());
    showOnError_->setEnabled(GetLoggingEnabled());
    Fire(OnChange);
}

TfrmImportDataLoaderOptions::TfrmImportDataLoaderOptions(const TBulkInsertAbility& ability, QWidget* parent)
    : TfrmOptionSection(ability.Caption() + u' ', ability.Hint(), ThemeIcon("run-build"), parent),
      use_(NewControl<QCheckBox>("chUseDataLoader",
                                 Format(LookupLangString("langUseSomething", "Use %s"), ability.Caption()))) {
    use_->setChecked(true);
    Client()->addWidget(use_);
}

bool TfrmImportDataLoaderOptions::GetUseLoader() const {
    // A disabled box counts as unticked but keeps its tick, so the user's choice comes back once
    // the loader is enabled again. Only the box's state within this section matters, not whether
    // the whole page is disabled.
    return use_->isEnabledTo(this) && use_->isChecked();
}

void TfrmImportDataLoaderOptions::SetUseLoader(bool use) {
    use_->setChecked(use);
}

void TfrmImportDataLoaderOptions::SetLoaderEnabled(bool enabled) {
    use_->setEnabled(enabled);
}

TfrmImportOptionsController::TfrmImportOptionsController(const TImportTargetAbilities& target,
                                                         const TBulkInsertAbility& loader, TMetaDatabase* database,
                                                         QWidget* parent)
    : TfrmBase(parent), records_(new TfrmImportConstraintOptions),
      actions_(new TfrmImportActionOptions(target.CanUpdateExisting, database)), logging_(new TfrmLoggingOptions),
      loader_(new TfrmImportDataLoaderOptions(loader)) {
    PlaceSections(this, {records_, actions_, logging_, loader_});
    loader_->setVisible(loader.Enabled());
    loader_->SetUseLoader(loader.Enabled());
    // Enabling must come first, because SetEmptyTarget refuses to tick a disabled box. Together
    // the two lines start with emptying chosen wherever the target allows it.
    actions_->SetEmptyTargetEnabled(target.CanEmpty);
    actions_->SetEmptyTarget(target.CanEmpty);
    // The abilities are captured by value, since the handler outlives the constructor's reference.
    // Nothing is missed by assigning it this late: the update box is still unticked, so the loader
    // may stay enabled.
    actions_->OnChange = [this, target] {
        // If the target cannot update with the loader, ticking the update box disables the loader
        // and GetStrategyKind gives lmRowStatements. Ticking the box for emptying then makes
        // IsUpdateExisting false and enables the loader again.
        loader_->SetLoaderEnabled(target.CanUpdateWithLoader || !actions_->IsUpdateExisting());
    };
}

void TfrmImportOptionsController::LoadFrom(const TImportOptions& options) {
    // The loader's tick and the choice to show the log on error are not transferred here or in
    // SaveTo; they keep the state of their controls.
    records_->LoadFrom(options);
    actions_->LoadFrom(options);
    logging_->SetLoggingEnabled(options.Logging);
    logging_->SetFileName(options.LogFileName);
}

void TfrmImportOptionsController::SaveTo(TImportOptions& options) const {
    records_->SaveTo(options);
    actions_->SaveTo(options);
    options.Logging = logging_->GetLoggingEnabled();
    options.LogFileName = logging_->GetFileName();
}

TImportLoadMode TfrmImportOptionsController::GetStrategyKind() const {
    // Relative visibility again, so the answer is right before the page is shown. A loader that is
    // hidden, disabled or unticked falls back to row statements.
    return loader_->isVisibleTo(this) && loader_->GetUseLoader() ? lmBulkLoader : lmRowStatements;
}

} // namespace morvane
