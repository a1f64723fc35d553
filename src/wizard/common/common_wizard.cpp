/*
 * Runs the connection page and the template handling that the wizards share. The connection
 * options exist twice, on the page and in the database object: CollectConnection() copies page to
 * database, ShowConnection() the other way, and an edit on the page disconnects so that the two
 * cannot drift apart while connected. EnsureConnected() takes the wizard from the page to a
 * checked server with loaded metadata. Templates pass through LoadTemplateFile() and
 * SaveTemplateFile(), which keep templateFileName_, and with it the caption, in line with the file
 * last read or written.
 */
#include "wizard/common/common_wizard.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/storage/storage_binder.h"
#include "core/tasks/clean_up.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/manager/dba_form_manager.h"
#include "jobs/application/morvane_options.h"
#include "jobs/application/wizard_items.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/options/connection_options.h"
#include "operations/source_objects.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/common/command_line_builder.h"
#include "wizard/common/side_image.h"

#include <QComboBox>

namespace morvane {
namespace {

constexpr int kConnectionHelp = 4;

} // namespace

TfmMVCommonWizard::TfmMVCommonWizard(QWidget* owner, const TmvWizardItem& kind, int helpContext)
    : TfmAdvancedWizard(owner, helpContext, new TfrmMorvaneImage), kind_(kind),
      database_(GetDBACoreClassManager().CreateDatabase()) {
    database_->MarkApplied();
    Header()->SetImage(LargeImage(kind.LargeImageIndex));
    AddConnectionPage();
    ShowConnection();
}

// Defined here because the header only forward-declares TMetaDatabase, and destroying the owned
// database needs the complete type.
TfmMVCommonWizard::~TfmMVCommonWizard() = default;

void TfmMVCommonWizard::AddConnectionPage() {
    auto* page = NewControl<TfrmTitled>(
        "tsBegin", LookupLangString("langConnectionProperties", "Connection properties"), MenuImage(1));
    connection_ = GetDBAFormManager().CreateConnectionFrame({}, page);
    connection_->OnChange = [this] { DropConnection(); };
    page->Client()->addWidget(connection_);
    page->Client()->addStretch();
    connectionPage_ = page;
    AddPage(page, LookupLangString("langScriptSetConnectionProperties", "Set the database connection properties"),
            kConnectionHelp);
}

void TfmMVCommonWizard::ShowConnection() {
    connection_->LoadOptions(database_->GetConnectionOptions());
}

// While it is connected the database has what the page says, since any edit disconnects it.
void TfmMVCommonWizard::CollectConnection() const {
    if (!database_->IsConnected())
        connection_->SaveOptions(database_->GetConnectionOptions());
}

// ConnectionChanged() comes before Disconnect(), so that a job can let go of its items while the
// old database is still connected. Clearing serverChecked_ makes the next EnsureConnected() check
// the server again.
void TfmMVCommonWizard::DropConnection() {
    serverChecked_ = false;
    ConnectionChanged();
    database_->Disconnect();
}

// A repeated call for the same connection does nothing but return true. After ConnectForTemplate()
// the database is connected and loaded but not yet checked, so only the compatibility check runs.
// Declining the server drops the connection, and the next attempt connects and asks anew. The host
// enters the history only once the server is accepted.
bool TfmMVCommonWizard::EnsureConnected() {
    CollectConnection();
    if (!database_->IsConnected())
        ConnectAndLoad();
    if (serverChecked_)
        return true;
    if (!GetDBAFormManager().CheckServerCompatibility(*database_)) {
        DropConnection();
        return false;
    }
    serverChecked_ = true;
    connection_->SaveHostHistory();
    return true;
}

void TfmMVCommonWizard::ConnectForTemplate() {
    // The page must show the template's options before connecting, since CollectConnection() takes
    // page and database to agree while connected.
    ShowConnection();
    ConnectAndLoad();
}

void TfmMVCommonWizard::ConnectAndLoad() {
    const TWaitCursor wait;
    database_->Connect();
    // Left connected, the database would pass for loaded at the next attempt.
    RunOrCleanUp([this] { LoadMetadata(); }, [this] { database_->Disconnect(); });
}

void TfmMVCommonWizard::ShowMissingObjects(const QStringList& names) {
    QStringList lines;
    std::ranges::transform(names, std::back_inserter(lines), &MissingObjectMessage);
    if (!lines.isEmpty())
        ShowWarningMessage(lines.join(u'\n'));
}

// The validity of the connection matters only on its own page; elsewhere the inherited rule
// decides alone.
bool TfmMVCommonWizard::CanGoNext() const {
    return TfmAdvancedWizard::CanGoNext() && (ActivePage() != connectionPage_ || connection_->IsValid());
}

void TfmMVCommonWizard::Store(TStorageItem& item) const {
    // Brings in edits from the page that no connection attempt has copied to the database yet.
    CollectConnection();
    TOptionStorer(item).BindChild(GetConnectionStateName(), database_->GetConnectionOptions());
}

void TfmMVCommonWizard::Restore(const TStorageItem& item) {
    TOptionRestorer(item).BindChild(GetConnectionStateName(), database_->GetConnectionOptions());
    ShowConnection();
}

QString TfmMVCommonWizard::GetTemplateFilter(TFileDialogKind) const {
    return kind_.GetTemplateFilter();
}

bool TfmMVCommonWizard::AskTemplateName(TFileDialogKind dialog, QString& fileName) const {
    // The dialog opens in the folder of the current template, or of the kind's template for a new
    // job. The default extension is passed without its first character, so ".abc" would become
    // "abc".
    const QString recent = templateFileName_.isEmpty() ? kind_.GetTemplate() : templateFileName_;
    return ExecuteFileDialog(dialog, fileName, GetTemplateFilter(dialog), ExtractFilePath(recent),
                             kind_.TemplateExt.mid(1));
}

void TfmMVCommonWizard::LoadTemplate() {
    if (QString fileName; AskTemplateName(fdOpen, fileName))
        LoadTemplateFile(fileName);
}

void TfmMVCommonWizard::LoadTemplateFile(const QString& fileName) {
    // Saves what was typed on the page: ShowConnection() below refills it from the database, and
    // would otherwise bring back older options if the template sets none.
    CollectConnection();
    DropConnection();
    // A job that was read in part must not be saved over the template that was open before.
    SetTemplateFileName({});
    RunThenCleanUp([&] { ReadTemplate(fileName); }, [this] { ShowConnection(); });
    SetTemplateFileName(fileName);
}

void TfmMVCommonWizard::SaveTemplate() {
    if (templateFileName_.isEmpty() || !CanSaveUnder(templateFileName_))
        SaveTemplateAs();
    else
        SaveTemplateFile(templateFileName_);
}

// Asks until the user cancels or picks a name that CanSaveUnder() accepts. A refused name comes
// back in the dialog with the kind's template extension in place of its own. An empty name, as for
// a new job, is left empty.
void TfmMVCommonWizard::SaveTemplateAs() {
    const auto usable = [this](const QString& name) {
        return name.isEmpty() || CanSaveUnder(name) ? name : ChangeFileExt(name, kind_.TemplateExt);
    };
    QString fileName = usable(templateFileName_);
    while (AskTemplateName(fdSave, fileName)) {
        if (CanSaveUnder(fileName))
            return SaveTemplateFile(fileName);
        fileName = usable(fileName);
    }
}

void TfmMVCommonWizard::SaveTemplateFile(const QString& fileName) {
    CollectConnection();
    WriteTemplate(fileName);
    // Reached only after the file is written, so a write that raises leaves the former name in
    // place.
    SetTemplateFileName(fileName);
}

void TfmMVCommonWizard::SetTemplateFileName(const QString& fileName) {
    templateFileName_ = fileName;
    // The start page offers the templates that were last opened or saved here.
    if (!fileName.isEmpty() && kind_.Options)
        kind_.Options->UseTemplate(fileName);
    UpdateCaption();
}

void TfmMVCommonWizard::ShowOptions() {
    GetFormManager().ShowOptionsDialog();
}

bool TfmMVCommonWizard::CanGenerateCommandLine() const {
    return !templateFileName_.isEmpty() || CanSaveTemplate();
}

void TfmMVCommonWizard::GenerateCommandLine() {
    const QString question = LookupLangString(
        "langToGenerateActualCommandLineYouNeedToSaveProject",
        "To generate actual command line, you should save the current project. Would you like to save it now?");
    if (templateFileName_.isEmpty() && ConfirmYesNo(question))
        SaveTemplate();
    // The command refers to a file, so a job that still has no name, because the user declined or
    // cancelled saving, gets no builder.
    if (!templateFileName_.isEmpty())
        ShowCommandLineBuilder(this, templateFileName_, kind_);
}

QString TfmMVCommonWizard::GetCaption() const {
    return GetWizardName() + " - " +
           (templateFileName_.isEmpty() ? LookupLangString("langNewTemplate", "New template")
                                        : ExtractFileName(templateFileName_));
}

QWidget* TfmMVCommonWizard::GetInitialFocusControl() const {
    return connection_->HostBox();
}

bool TfmMVCommonWizard::FormCloseQuery() {
    // A reference into the kind's options, so the choice made in the check box applies to later
    // wizards of this kind too.
    bool& confirm = kind_.Options->ConfirmExit;
    if (!confirm)
        return true;
    bool stopAsking = false;
    const bool leave =
        ConfirmWithCheckBox(Format(LookupLangString("langSureExit", "Are you sure to exit %s?"), GetWizardName()),
                            LookupLangString("langQuitNoAsk", "Exit without confirmation"), stopAsking);
    confirm = !stopAsking;
    return leave;
}

} // namespace morvane
