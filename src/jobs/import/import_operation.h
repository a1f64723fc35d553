/// Runs an import job: scripts, emptying and importing, in the order that the foreign keys ask for.
#pragma once

#include "core/tasks/operation.h"
#include "jobs/import/import_items.h"

namespace morvane {

/// Failures are logged, counted and reported through the events, and the run goes on unless a handler stops it.
/// Progress is the rows of the current file; the information holds "Processed", "Errors" and "Inserted".
class TMVImportOperation : public ICancellableOperation {
public:
    /// It borrows all three.
    TMVImportOperation(TMetaDatabase& database, TImportJob& job, TLogger& logger)
        : database_(database), job_(job), logger_(logger) {}

    void Execute() override;
    void Cancel() override;
    bool Stopped() const { return stop_; }
    /// Failed rows, files, items, scripts and emptyings. This one total says whether the run succeeded.
    qint64 ErrorCount() const { return job_.Engine.AccumulatedErrorCount(); }

    /// Whether the import options may have the log opened after errors.
    bool MayOpenLog = true;

    /// Before an item is emptied, and again before it is imported.
    std::function<void(TImportItem&)> OnItemStart;
    std::function<void(TImportItem&, const QString& fileName)> OnFileStart;
    /// A row, a file or an item failed; the message is the engine's LastError.
    std::function<void()> OnImportError;
    // `goOn` comes in true.
    std::function<void(const QString& message, bool& goOn)> OnScriptError;
    std::function<void(const QString& tableName, const QString& message, bool& goOn)> OnEmptyingError;

private:
    std::vector<TImportItem*> OrderItems() const;
    void RunPasses();
    void EmptyTargets();
    void ImportItem(TImportItem& item);
    /// False when the step failed.
    bool RunItemStep(const std::function<void()>& step);
    void CommitDurably();
    void RunScript(const QString& script);
    void RunTableScript(const QString& script, const TImportItem& item);
    void RecordError(const QString& message);
    void StartItem(TImportItem& item);
    void HookEngine(TImportItem& item);
    void UnhookEngine();
    void ResetCounters();
    void Report();
    void OpenLogAfterErrors() const;

    TMetaDatabase& database_;
    TImportJob& job_;
    TLogger& logger_;
    std::vector<TImportItem*> workList_;
    std::atomic<bool> stop_ = false;
    qint64 processed_ = 0;
    /// Of all the files of the item.
    qint64 itemRows_ = 0;
    qint64 rowErrors_ = 0;
    qint64 inserted_ = 0;
    TPropertySuite progressInfo_;
};

} // namespace morvane
