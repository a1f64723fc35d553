/// Writes one script of INSERT statements for each item of a dump. The first failure ends the run.
#pragma once

#include "core/tasks/operation.h"
#include "jobs/dump/dump_job.h"

#include <atomic>
#include <chrono>

namespace morvane {

class TLogger;

/// Progress comes on the main thread: 0 with "DataSourceName", "DataSourceImageIndex" and "TargetFileName" at the start
/// of an item, then its rows at most once a second.
class TMultiSourceSQLDumpOperation : public ICancellableOperation {
public:
    /// It borrows all three. The log hears of characters that a script's encoding lacks.
    TMultiSourceSQLDumpOperation(TMetaDatabase& database, const TSQLDumpJob& job, TLogger& logger)
        : database_(database), job_(job), logger_(logger) {}

    void Execute() override;
    /// The current script ends with a complete statement and its commit.
    void Cancel() override { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }

private:
    void DumpItem(TDataExtractionItem& item, const TExtractImp& writer, const TEngDatasetMetadata& metadata);
    void RowDumped(qint64 rows);
    void NotifyProgress(qint64 position, const TPropertySuite& info);

    TMetaDatabase& database_;
    const TSQLDumpJob& job_;
    TLogger& logger_;
    std::atomic<bool> cancelled_ = false;
    std::chrono::steady_clock::time_point lastReport_;
};

} // namespace morvane
