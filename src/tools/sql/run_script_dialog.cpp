/*
 * Runs a script file against one connection from a modal dialog that stays usable for aborting.
 * Execute hands the work to a worker section and goes on when the script has ended; the runner
 * lives on its stack, and runner_ points to it just for that time, so that Abort and Stop can
 * reach it. Errors travel back to the main thread into the message list and errors_. running_
 * spans the whole run and governs the buttons and closing, while working_ covers only the worker's
 * part.
 */
#include "tools/sql/run_script_dialog.h"

#include "core/localization/localizer.h"
#include "core/tasks/worker_section.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/frames/message_frames.h"
#include "gui/frames/titles.h"
#include "platform/text/code_page.h"
#include "tools/sql/script_file_runner.h"
#include "widgets/guard.h"
#include "widgets/labels.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStyle>
#include <QThread>

namespace morvane {
namespace {

// The code pages of the encoding box's entries, in order.
constexpr int kEncodingPages[] = {0, 65001, 1200, 12000, 1, 2};
// A cancel that reaches the connection before its statement has started is lost, hence the repetition.
constexpr int kStopRetryMs = 20;

// Turns "Executing..." into "executing..." for use after a prefix; the check keeps text[0] off an
// empty string.
QString LowerFirst(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

// The connection is kept by reference and must outlive the dialog. Without encodingChoice the
// encoding box gets no row and stays hidden, which Execute reads as code page 0.
TfmRunScriptFromFile::TfmRunScriptFromFile(QWidget* owner, bool encodingChoice, const QString& databaseAlias,
                                           TStatementParserClass splitterClass, TEngConnection& connection)
    : TfmDialog(owner), connection_(connection), splitterClass_(std::move(splitterClass)) {
    const QString caption = LookupLangString("langRunScriptFromFile", "Run script from file");
    setWindowTitle(caption);
    Header()->SetTitle(caption);
    Header()->SetImage(MenuImage(25));

    // One widget holds all the inputs, so Execute can lock and release them with a single call.
    options_ = new QWidget;
    options_->setObjectName("pnlOptions");
    auto* form = new QFormLayout(options_);
    form->setContentsMargins(0, 0, 0, 0);
    auto* database = new QWidget;
    database->setObjectName("frmDatabaseCaption");
    auto* databaseRow = new QHBoxLayout(database);
    databaseRow->setContentsMargins(0, 0, 0, 0);
    auto* databaseImage = new TIconLabel(16, database);
    databaseImage->SetIcon(ObjectImage(1));
    databaseRow->addWidget(databaseImage);
    databaseRow->addWidget(new QLabel(databaseAlias), 1);
    form->addRow(LookupLangString("langTargetDatabase", "Target database"), database);
    fileName_ = new QLineEdit;
    fileName_->setObjectName("edFileName");
    auto* browse = new QToolButton;
    browse->setText("...");
    Connect(browse, &QToolButton::clicked, this, [this] { Browse(); });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);
    auto* fileLabel = new QLabel(LookupLangString("langFileName", "&File name"));
    fileLabel->setBuddy(fileName_);
    form->addRow(fileLabel, fileRow);
    encoding_ = new QComboBox;
    encoding_->setObjectName("cbFileEncoding");
    // The order must match kEncodingPages, as the index of the chosen entry picks the page: UTF8
    // is entry 1 and gives 65001.
    encoding_->addItems({"ANSI", "UTF8", "UTF16", "UTF32", "OEM", "Mac"});
    if (encodingChoice)
        form->addRow(LookupLangString("langFileEncoding", "File en&coding "), encoding_);
    else
        encoding_->hide();
    stopOnError_ = new QCheckBox(LookupLangString("langStopExecutionOnError", "&Stop execution on error"));
    stopOnError_->setObjectName("chStopExecutionOnError");
    form->addRow(stopOnError_);
    Client()->addWidget(options_);

    status_ = new QLabel;
    status_->setObjectName("laCurrentOperationTitle");
    status_->setAlignment(Qt::AlignCenter);
    Client()->addWidget(status_);
    progress_ = new QProgressBar;
    progress_->setObjectName("frmProgressBar");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    Client()->addWidget(progress_);
    messages_ = CreateFrame<TfrmOutputMessages>();
    messages_->setObjectName("frmOutputMessages");
    Client()->addWidget(messages_, 1);

    executeButton_ = new QPushButton(LookupLangString("langExecute", "Execute"));
    executeButton_->setObjectName("buOk");
    Connect(executeButton_, &QPushButton::clicked, this, [this] { Execute(); });
    abortButton_ = new QPushButton(LookupLangString("langAbort", "Abort"));
    abortButton_->setObjectName("buAbort");
    // Enter during a run stops it rather than starting another.
    abortButton_->setDefault(true);
    Connect(abortButton_, &QPushButton::clicked, this, [this] { Abort(); });
    closeButton_ = new QPushButton(LookupLangString("langClose", "Close"));
    closeButton_->setObjectName("buCancel");
    Connect(closeButton_, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    AddButton(executeButton_);
    AddButton(abortButton_);
    AddButton(closeButton_);
    SetStatus(LookupLangString("langWaitingForUserInput", "Waiting for user input."));
    fileName_->setFocus();
}

TfmRunScriptFromFile::~TfmRunScriptFromFile() = default;

void TfmRunScriptFromFile::SetFileName(const QString& fileName) {
    fileName_->setText(fileName);
}

// "Executing..." is shown as "Status: executing..." in English, and Status returns it with the
// prefix.
void TfmRunScriptFromFile::SetStatus(const QString& text) {
    status_->setText(LookupLangString("langStatus", "Status") + ": " + LowerFirst(text));
}

QString TfmRunScriptFromFile::Status() const {
    return status_->text();
}

QStringList TfmRunScriptFromFile::ErrorMessages() const {
    return errors_;
}

// The dialog starts from the name in the field, and only an accepted choice replaces it.
void TfmRunScriptFromFile::Browse() {
    QString fileName = fileName_->text();
    const QList<TFileDialogFilterItem> filters = {{LookupLangString("langSQLFiles", "SQL files"), "sql", {"sql"}},
                                                  {LookupLangString("langZipFiles", "Zip files"), "zip", {"zip", "gz"}},
                                                  {LookupLangString("langAllFiles", "All files"), "*", {"*"}}};
    if (ExecuteFileDialogWithFilters(fdOpen, fileName, filters, initialFolder_, "sql"))
        fileName_->setText(fileName);
}

// Touches widgets, so it must run on the main thread; Execute's error handler sees to that.
void TfmRunScriptFromFile::AddError(const QString& message, int statementNumber) {
    messages_->AddMessage(message, statementNumber, mtError);
    errors_ << message;
}

// The flag is set before anything else, so a second call during the run returns at once. Inputs
// and buttons are locked before the worker starts.
void TfmRunScriptFromFile::Execute() {
    if (running_)
        return;
    running_ = true;
    messages_->Clear();
    errors_.clear();
    progress_->setValue(0);
    SetStatus(LookupLangString("langExecuting", "Executing..."));
    options_->setEnabled(false);
    setCursor(Qt::BusyCursor);
    UpdateActions();

    TScriptFileRunner runner(connection_, splitterClass_);
    runner.StopOnError = stopOnError_->isChecked();
    runner.CodePage = encoding_->isVisibleTo(this) ? kEncodingPages[encoding_->currentIndex()] : 0;
    runner.OnError = [this](const QString& message, int statement) {
        // The inner lambda refers to the runner's own arguments, so it relies on RunOnMainThread
        // returning only after the call has been made.
        RunOnMainThread([&] { AddError(message, statement); });
    };
    runner_ = &runner;
    TScriptRunResult result;
    const QString fileName = fileName_->text();
    // Set before the section begins, so Stop already waits for a worker that is just starting. The
    // scope guard clears it even when Run throws; otherwise the loop in Stop would not end.
    working_ = true;
    RunInWorkerSection([&] {
        const auto done = qScopeGuard([this] { working_ = false; });
        result = runner.Run(fileName);
    });
    // The runner is about to go out of scope; with null here, a late Abort does nothing.
    runner_ = nullptr;

    unsetCursor();
    options_->setEnabled(true);
    // An aborted or failed run leaves the bar where it was.
    if (!result.Aborted && !result.Failed)
        progress_->setValue(100);
    SetStatus(result.OutcomeText());
    // Cleared before the dialog may be closed below, because FormCloseQuery refuses while it is
    // set.
    running_ = false;
    UpdateActions();
    if (closeAfterRun_)
        SetModalResult(mrCancel);
}

// Only asks the runner to end. Execute then finishes its usual path and replaces this status with
// the outcome.
void TfmRunScriptFromFile::Abort() {
    if (!runner_)
        return;
    runner_->Abort();
    SetStatus(LookupLangString("langCanceling", "Canceling..."));
}

// An idle dialog closes at once. During a run this blocks until the worker has ended, and Execute
// closes the dialog when control returns to it, because closeAfterRun_ is set.
void TfmRunScriptFromFile::Stop() {
    closeAfterRun_ = true;
    if (!running_)
        return SetModalResult(mrCancel);
    // The errors that the run still lists wait on the main thread, which delivers them here and nothing else.
    while (working_) {
        // runner_ needs no check here: it is set before working_ becomes true and cleared after
        // working_ has turned false.
        runner_->Abort();
        // A worker that waits for its error to be listed could not end without this delivery, and
        // the loop would wait for it forever. Only calls posted to the application object are let
        // through, so no user input is handled here.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QThread::msleep(kStopRetryMs);
    }
}

void TfmRunScriptFromFile::UpdateActions() {
    TfmDialog::UpdateActions();
    executeButton_->setEnabled(!running_);
    closeButton_->setEnabled(!running_);
    abortButton_->setEnabled(running_);
}

void TfmRunScriptFromFile::keyPressEvent(QKeyEvent* event) {
    // Esc would leave a run without its window; it closes only an idle dialog.
    if (event->key() == Qt::Key_Escape && running_)
        return event->accept();
    TfmDialog::keyPressEvent(event);
}

// Covers the other ways to close the window, such as its title bar; the base class is asked only
// when no run is on.
bool TfmRunScriptFromFile::FormCloseQuery() {
    return !running_ && TfmDialog::FormCloseQuery();
}

// The dialog lives on the stack. tracked receives its address before it is shown, and null when
// the function is left, even by an exception. The guard is declared after the dialog and so fires
// before the dialog is destroyed, which leaves the caller no dangling pointer.
void OpenScriptRunner(QWidget* owner, TEngConnection& connection, const QString& databaseAlias,
                      const QString& initialFolder, const QString& fileName,
                      const std::function<void(TfmRunScriptFromFile*)>& tracked) {
    TfmRunScriptFromFile dialog(owner, false, databaseAlias, {}, connection);
    dialog.SetInitialFolder(initialFolder);
    dialog.SetFileName(fileName);
    if (tracked)
        tracked(&dialog);
    const auto gone = qScopeGuard([&] {
        if (tracked)
            tracked(nullptr);
    });
    dialog.ShowModal();
}

} // namespace morvane
