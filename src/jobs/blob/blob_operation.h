/// Runs a BLOB job, column by column. The first failure ends the run.
#pragma once

#include "core/tasks/operation.h"
#include "jobs/blob/blob_job.h"

#include <QSet>

#include <atomic>
#include <memory>

namespace morvane {

/// Progress is 0 at the start of a column, then its rows; the information holds "table_name" and "field_name".
class TMVTransferBLOBOperation : public ICancellableOperation {
public:
    /// The connection and the job are borrowed.
    TMVTransferBLOBOperation(TEngConnection& connection, const TBlobOperationItems& job, TBlobDirection direction)
        : connection_(connection), job_(job), direction_(direction) {}

    void Execute() override;
    /// Stops after the current row.
    void Cancel() override { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }

    std::function<void(TBlobOperationItem&)> OnTableStart;
    std::function<void(TBlobOperationItem&)> OnTableEnd;
    std::function<void(const QString& column)> OnColumnStart;
    std::function<void(const QString& column)> OnColumnEnd;
    /// A line for the log that is no error.
    std::function<void(const QString& line)> OnNotice;

private:
    void TransferTables();
    void CommitLoadedValues();
    void TransferColumn(const TBlobOperationItem& table, const TBlobItem& column);

    TEngConnection& connection_;
    const TBlobOperationItems& job_;
    TBlobDirection direction_;
    std::atomic<bool> cancelled_ = false;
    /// Of the whole run, whose columns may share a folder.
    std::shared_ptr<QSet<quint64>> writtenFiles_;
};

} // namespace morvane
