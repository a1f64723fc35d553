/*
 * Runs an import job behind a progress window and mails a notice when logging is on.
 * RunImportWithProgress settles the log file name first, then RunOperation creates the logger from
 * the same options. RunOperation connects the operation's events to the progress frame and the
 * error prompts before the window starts it. The notice waits until RunOperation has returned,
 * because it needs both the outcome and the log.
 */
#include "wizard/import/import_run.h"

#include "core/io/files.h"
#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "gui/progress/operation_progress.h"
#include "jobs/application/data_module.h"
#include "jobs/import/import_operation.h"
#include "pages/import/import_dialogs.h"
#include "pages/import/import_progress.h"
#include "platform/text/format.h"
#include "wizard/import/email_frames.h"

namespace morvane {
namespace {

/// Its figures count the rows of a file, and its bar the items that are done.
class TfrmImportJobProgress : public TfrmImportProgress {
public:
    TfrmImportJobProgress() : TfrmImportProgress(LookupLangString("langImporting", "Importing...")) {}

    void ShowItem(const TImportItem& item) {
        SetSource(item.ResolvedSource().Name(), item.Source().Type);
        SetTarget(item.TargetName(), item.ImageIndex());
    }

    void StartFile(const TImportItem& item, const QString& sourceName) {
        SetSource(sourceName, item.Source().Type);
        // A set, so an item that reads several files still counts once.
        started_.insert(&item);
    }

    void UpdateProgress(qint64, const TPropertySuite* info, std::chrono::milliseconds elapsed) override {
        // The item started last is still being worked on, so it is left out: with three items
        // started the bar gets 2. Before the first start the subtraction gives -1, which max turns
        // into 0.
        TfrmImportProgress::UpdateProgress(std::max<qint64>(started_.size() - 1, 0), info, elapsed);
    }

private:
    QSet<const TImportItem*> started_;
};

// All three handlers share one dontAsk, so what one prompt leaves in it also reaches the prompts
// for the other kinds of error. They capture by reference: engine and dontAsk must live for as
// long as the operation can call them.
void AskAfterErrors(TMVImportOperation& operation, const TImportEngine& engine, bool& dontAsk) {
    operation.OnImportError = [&] {
        // This event has no goOn flag to answer through, so a refusal cancels the operation
        // itself.
        if (!ConfirmContinueAfterError(engine.LastError(), dontAsk))
            operation.Cancel();
    };
    operation.OnScriptError = [&](const QString& message, bool& goOn) {
        const QString text =
            LookupLangString("langErrorWhileExecutingCustomScript", "Error while executing custom script: %s");
        goOn = ConfirmContinueAfterError(Format(text, message), dontAsk);
    };
    operation.OnEmptyingError = [&](const QString& tableName, const QString& message, bool& goOn) {
        const QString text = LookupLangString("langErrorWhileEmptyingTable", "Error while emptying table %s:");
        goOn = ConfirmContinueAfterError(Format(text, tableName) + u'\n' + message, dontAsk);
    };
}

/// The log is complete when this returns.
bool RunOperation(QWidget* owner, TMetaDatabase& database, TImportJob& job) {
    const std::shared_ptr<TLogger> logger = CreateImportLogger(job.Engine.Options());
    GetDataModule().WriteLogHeader(*logger);

    bool dontAsk = false;
    TfrmImportJobProgress frame;
    TMVImportOperation operation(database, job, *logger);
    // Declared after the frame and the operation, so it is destroyed before either of them.
    TfmOperationProgress window(owner, frame, operation, {.Total = job.Items.GetCount()});
    operation.OnItemStart = [&](TImportItem& item) {
        frame.ShowItem(item);
        window.ProcessMessages();
    };
    operation.OnFileStart = [&](TImportItem& item, const QString& sourceName) { frame.StartFile(item, sourceName); };
    AskAfterErrors(operation, job.Engine, dontAsk);
    return window.Run() == TOperationOutcome::Finished && !operation.Stopped();
}

} // namespace

bool RunImportWithProgress(QWidget* owner, TMetaDatabase& database, TImportJob& job) {
    TImportOptions& options = job.Engine.Options();
    // The expanded name goes into a field of its own. ErrorLogFileName keeps its macros, and the
    // next run expands them afresh.
    options.LogFileName = ExpandTimeStampMacros(options.ErrorLogFileName);
    const bool finished = RunOperation(owner, database, job);
    if (options.Logging) {
        // Stricter than the return value: a run that reaches its end with two accumulated errors
        // returns true, but its notice reports a failure.
        const bool success = finished && job.Engine.AccumulatedErrorCount() == 0;
        const TWaitCursor wait;
        MakeImportNotice(job.Defaults.EmailSettings, success)
            .SendLog(job.Defaults.SendLog, success, ImportLogPath(options));
    }
    return finished;
}

} // namespace morvane
