#pragma once

#include "core/storage/storage_item.h"
#include "core/tasks/operation.h"
#include "import/table_import.h"
#include "sqltext/extract/bulk_command.h"

namespace morvane {

class TEngConnection;
class TImportTargetColumns;

/// One import of a source into one existing table, file by file, with the scripts and the emptying around it: what
/// the data import dialog runs in its progress window.
class TDataImportRun : public ICancellableOperation {
public:
    /// Borrows all four. `table` is spelled as in statements.
    TDataImportRun(TImportEngine& engine, TEngConnection& connection, const TImportTargetColumns& columns,
                   QString table);

    TImportSource Source;
    TImportLoadMode LoadMode = lmRowStatements;
    /// Whether the dialect's bulk loader may be used; without it a bulk import writes row statements.
    TBulkInsertAbility BulkInsert;
    /// Empties the table; empty when it cannot be emptied.
    QString EmptyStatement;
    /// Opens the log after a run with failed rows, when the logging options ask for it.
    bool OpenLogOnError = false;

    /// Asked after a failed row with the engine's last error, unless "Don't ask me again" was ticked during this
    /// file; false cancels the reader. Without it the import goes on.
    std::function<bool(const QString& error, bool& dontAskAgain)> OnRowError;
    /// The step, such as "Preparing..." or "Finished", and the source before each file.
    std::function<void(const QString& status)> OnStatus;
    std::function<void(const QString& sourceName)> OnFileStarted;

    void Execute() override;
    /// A cancel that comes before the rows, while the table is emptied or a script runs, still holds for them.
    void Cancel() override {
        cancelled_ = true;
        engine_.Cancel();
    }

    /// Every file of the last run was read to its end without a failed row.
    bool Succeeded() const { return succeeded_; }
    /// "Processed", "Errors" and "Inserted" of the file in hand.
    const TPropertySuite& Counters() const { return counters_; }

private:
    void HookEngine();
    void UnhookEngine();
    void Report();
    void Import();
    void RunScript(const QString& script);
    /// Lets the progress window take the clicks that came while a statement ran.
    void TakeClicks();
    void Status(const QString& text) const;

    TImportEngine& engine_;
    TEngConnection& connection_;
    const TImportTargetColumns& columns_;
    QString table_;
    TPropertySuite counters_;
    qint64 processed_ = 0;
    qint64 failed_ = 0;
    bool aborted_ = false;
    bool dontAsk_ = false;
    bool succeeded_ = false;
    /// A row of any file of the run failed, which is what the log tells of.
    bool anyFailed_ = false;
    bool cancelled_ = false;
};

} // namespace morvane
