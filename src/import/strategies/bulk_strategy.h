#pragma once

#include "import/strategies/statement_strategy.h"

namespace morvane {

/// Gathers rows into blocks, each of which the server loads from a temporary file. A block that it refuses is
/// replayed as row statements: the good rows arrive, and the bad ones are named one by one.
class TBulkLoadStrategy : public TImportStrategy {
public:
    static constexpr size_t kRowsPerBlock = 5000;

    TBulkLoadStrategy(const TImportTarget& target, const TImportTargetColumns& columns, const TImportOptions& options);

    void WriteRow(TRow& row, qint64 recordNo) override;
    void Finish() override;
    qint64 StoredCount() const override { return loaded_ + statements_.StoredCount(); }

private:
    bool TryToLoadBlock();
    void LoadBlock();
    /// Without a data file, where the database can.
    bool LoadRows(std::span<TRow> rows);
    void ReplayBlock();

    TImportTarget target_;
    TRowStatementStrategy statements_;
    TImportRowSource source_;
    std::vector<TRow> rows_; // the block is the first `recordNos_.size()` of them
    std::vector<qint64> recordNos_;
    qint64 blockBytes_ = 0;
    qint64 loaded_ = 0;
};

} // namespace morvane
