#pragma once

#include "import/strategies/statement_strategy.h"

#include <optional>

namespace morvane {

/// Gathers rows into blocks, committed one at a time. A server loads each block from a temporary file. A database that
/// takes converted rows gets them in runs while the block fills, so that they are stored while the processor still
/// holds them. Rows that the database refuses are replayed as row statements: the good rows arrive, and the bad ones
/// are named one by one. From a refused run on, the rest of its block is held and replayed when the block ends, so that
/// the log and a stop at a failure come out as when whole blocks were loaded.
class TBulkLoadStrategy : public TImportStrategy {
public:
    static constexpr size_t kRowsPerBlock = 5000;
    static constexpr size_t kRowsPerRun = 250;

    TBulkLoadStrategy(const TImportTarget& target, const TImportTargetColumns& columns, const TImportOptions& options);

    void WriteRow(TRow& row, qint64 recordNo) override;
    /// Casts the rows ahead to the table's columns, where the database can and the rows are not to replace others.
    std::unique_ptr<TRowPreparer> CreatePreparer() const override;
    void WritePrepared(TRow& row, qint64 recordNo, TPreparedRow& prepared) override;
    void Finish() override { EndBlock(TDurability::Durable); }
    qint64 StoredCount() const override { return loaded_ + statements_.StoredCount(); }

private:
    /// Holds the row, and what was cast of it ahead where `cast` is given.
    void Hold(TRow& row, qint64 recordNo, TCastRow* cast);
    /// False, with the rows still held, where the database refuses them.
    bool LoadRun();
    /// Whether the database refuses what `load` hands it, which then leaves nothing of it; a lost connection raises.
    bool Refuses(const std::function<void()>& load);
    /// Hands the held rows over as they are; false where the database takes only files.
    bool LoadHeldRows();
    void LoadFile();
    /// Loads and commits the held rows.
    void EndBlock(TDurability durability);
    /// Replays the held rows, and commits with them what the database holds of the block.
    void ReplayHeld(TDurability durability);
    void ReleaseHeld();

    TImportTarget target_;
    TRowStatementStrategy statements_;
    TImportRowSource source_;
    std::vector<TRow> rows_; // the held rows are the first `recordNos_.size()` of them
    /// Beside each of `rows_`, what was cast of it ahead, if anything.
    std::vector<TCastRow> casts_;
    std::vector<qint64> recordNos_;
    qint64 heldBytes_ = 0;
    /// Of the whole block, which ends at kMaxBlockBytes.
    qint64 blockBytes_ = 0;
    /// Whether a run of the block was refused, so that the rest of the block goes row by row.
    bool refused_ = false;
    /// Rows of the block that the database holds and has not committed.
    qint64 uncommitted_ = 0;
    std::optional<bool> takesRows_;
    qint64 loaded_ = 0;
};

} // namespace morvane
