/*
 * Runs an import around the engine: it empties the table if asked, runs the script before, imports
 * the rows and runs the script after. While Execute runs, the engine's callbacks point into this
 * object, where they keep the counters and pass questions and status on to the owner's handlers.
 * The counters start again with each file, while succeeded_ and anyFailed_ gather over the whole
 * run. A cancel reaches the engine at once and is also kept in cancelled_, because Import resets
 * the engine.
 */
#include "pages/import/data_import_run.h"

#include "core/io/files.h"
#include "core/io/logger.h"
#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "core/tasks/clean_up.h"
#include "core/tasks/worker_section.h"
#include "core/text/strings.h"
#include "import/strategies/connection_database.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/dialect/class_manager.h"
#include "sqltext/extract/extract_imp.h"

#include <QCoreApplication>

namespace morvane {

TDataImportRun::TDataImportRun(TImportEngine& engine, TEngConnection& connection, const TImportTargetColumns& columns,
                               QString table)
    : engine_(engine), connection_(connection), columns_(columns), table_(std::move(table)) {}

void TDataImportRun::Status(const QString& text) const {
    if (OnStatus)
        OnStatus(text);
}

void TDataImportRun::Report() {
    counters_.WriteInteger("Processed", processed_);
    counters_.WriteInteger("Errors", failed_);
    ReportProgress(processed_, &counters_);
}

// The counters are those of one file, but a failed row in any file makes the whole run a failure.
void TDataImportRun::HookEngine() {
    engine_.OnBeforeFile = [this](const QString& sourceName) {
        processed_ = failed_ = 0;
        aborted_ = dontAsk_ = false;
        Status(LookupLangString("langImporting", "Importing..."));
        if (OnFileStarted)
            OnFileStarted(sourceName);
    };
    engine_.OnAfterFile = [this] {
        // Once false it stays false: if the second of three files has a failed row, a clean third
        // file does not make the run a success.
        succeeded_ = succeeded_ && !aborted_ && failed_ == 0;
        Status(aborted_ ? LookupLangString("langAborted", "Aborted") : LookupLangString("langFinished", "Finished"));
    };
    engine_.OnRowImported = [this] {
        ++processed_;
        Report();
    };
    engine_.OnRowFailed = [this] {
        ++failed_;
        anyFailed_ = true;
        Report();
        // The failure is counted and shown before the question. Once dontAsk_ is set, later
        // failures in this file pass without one.
        if (!dontAsk_ && OnRowError && !OnRowError(engine_.LastError(), dontAsk_))
            engine_.Cancel();
    };
    engine_.OnReaderCancel = [this](bool& goOn) {
        goOn = false;
        aborted_ = true;
    };
    engine_.OnInsertedCount = [this](qint64 inserted, qint64, qint64) {
        // Failed rows are taken off the engine's count: 100 with 3 failures shows 97.
        counters_.WriteInteger("Inserted", inserted - failed_);
        Report();
    };
}

// The callbacks capture this object, and the engine is only borrowed, so none may stay behind
// after a run.
void TDataImportRun::UnhookEngine() {
    engine_.OnBeforeFile = nullptr;
    engine_.OnAfterFile = engine_.OnRowImported = engine_.OnRowFailed = nullptr;
    engine_.OnInsertedCount = nullptr;
    engine_.OnReaderCancel = nullptr;
}

void TDataImportRun::RunScript(const QString& script) {
    if (!IsEmptyText(script))
        connection_.ExecCommand(script);
}

void TDataImportRun::TakeClicks() {
    // A statement holds the thread, so a cancel pressed meanwhile waits in the queue: it is taken before any row.
    if (IsMainThread() && !IsInWorkerSection())
        QCoreApplication::processEvents();
}

void TDataImportRun::Execute() {
    counters_ = {};
    processed_ = failed_ = 0;
    succeeded_ = true;
    anyFailed_ = cancelled_ = false;
    HookEngine();
    // Placed right after hooking, so that an exception from a statement or a script unhooks the
    // engine too.
    const auto unhook = qScopeGuard([this] { UnhookEngine(); });
    Status(LookupLangString("langPreparing", "Preparing..."));
    const TImportOptions& options = engine_.Options();
    TakeClicks();
    if (options.EmptyTarget && !EmptyStatement.isEmpty())
        connection_.Execute(EmptyStatement);
    RunScript(options.BeforeImportScript);
    TakeClicks();
    // An early cancel makes Import return normally, so the script after the import is still handed
    // on as the second step.
    RunThenCleanUp([this] { Import(); }, [&] { RunScript(options.AfterImportScript); });
}

void TDataImportRun::Import() {
    // Resetting the engine forgets a cancel; the user's cancel during the preparations holds all the same.
    if (cancelled_) {
        // No file is started on this path, so OnAfterFile cannot record the failure.
        succeeded_ = false;
        Status(LookupLangString("langAborted", "Aborted"));
        return;
    }
    engine_.Reset();
    TImportOptions& options = engine_.Options();
    // The expanded path is written back into the options, so that the logger and the opening of
    // the log below use the same file.
    options.LogFileName = ExpandTimeStampMacros(options.LogFileName);
    options.LogFileName = ImportLogPath(options);
    const std::shared_ptr<TLogger> logger = CreateImportLogger(options);
    // The loader is null when bulk loading is off. The destination gets only a plain pointer to
    // it, so the loader is declared first and outlives it.
    const auto bulkLoader = BulkInsert.Enabled() ? BulkInsert.StrategyClass()(connection_) : nullptr;
    const std::unique_ptr<TExtractImp> writer = GetDBACoreClassManager().CreateExtractImp(&connection_);
    TConnectionImportDatabase destination(connection_, bulkLoader.get());
    RunTableImport(LoadMode, engine_, {destination, *writer, table_}, *logger, columns_, Source);
    // A plain cancel leaves nothing in the log to be shown.
    if (anyFailed_ && options.Logging && OpenLogOnError)
        ShellOpenFile(options.LogFileName);
}

} // namespace morvane
