/// Runs an export job, one item after the other. The first failure ends the run and reaches the caller.
#pragma once

#include "core/storage/storage_item.h"
#include "core/tasks/operation.h"
#include "jobs/export/export_items.h"

#include <atomic>

namespace morvane {

class TLogger;

/// Progress is 0 at the start of an item, then its rows; the information holds "item_count".
class TMVExportOperation : public ICancellableOperation {
public:
    /// It borrows all three, and holds the engine's row and stop events while it lives.
    TMVExportOperation(TEngConnection& connection, TExportJob& job, TLogger& logger);
    ~TMVExportOperation() override;

    void Execute() override;
    /// The current file ends after the row that is being written.
    void Cancel() override { aborted_ = true; }
    bool Aborted() const { return aborted_; }

    // The record count is -1 when it is not known.
    std::function<void(TExportItem&)> OnBeforeItem;
    std::function<void(TExportItem&, qint64 recordCount)> OnItemStarted;
    std::function<void(TExportItem&, qint64 recordCount, qint64 rows)> OnRowExported;
    /// Also after a failed item.
    std::function<void(TExportItem&)> OnItemFinished;
    std::function<void()> OnFinished;

private:
    void ExportItem(TExportItem& item);
    qint64 GetItemRecordCount(const TExportItem& item) const;
    void ApplyItemOptions(const TExportItem& item) const;
    void WriteItem(TExportItem& item);
    void RowExported(qint64 rows);

    TEngConnection& connection_;
    TExportJob& job_;
    TLogger& logger_;
    std::atomic<bool> aborted_ = false;
    TExportItem* currentItem_ = nullptr;
    qint64 recordCount_ = -1;
    TPropertySuite progressInfo_;
};

} // namespace morvane
