#pragma once

#include "import/strategies/import_strategy.h"
#include "import/strategies/import_target.h"
#include "import/strategies/row_source.h"

namespace morvane {

struct TImportOptions;

/// Writes each row with a statement of its own, so that a refused row undoes no other.
class TRowStatementStrategy : public TImportStrategy {
public:
    TRowStatementStrategy(const TImportTarget& target, const TImportTargetColumns& columns,
                          const TImportOptions& options);

    void WriteRow(TRow& row, qint64 recordNo) override;
    void Finish() override;
    qint64 StoredCount() const override { return committed_; }

    /// Whether rows take the place of those with the same key.
    bool UpdatesExisting() const { return upsert_; }

private:
    TImportTarget target_;
    TManualCommitScope manualCommit_;
    TImportRowSource source_;
    bool upsert_;
    int commitCount_;
    QString statement_;
    /// The length of the INSERT's head at the start of `statement_`, once it is written.
    qsizetype headSize_ = 0;
    qint64 uncommitted_ = 0;
    qint64 committed_ = 0;
};

} // namespace morvane
