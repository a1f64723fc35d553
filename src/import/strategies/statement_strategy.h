#pragma once

#include "import/strategies/import_strategy.h"
#include "import/strategies/import_target.h"
#include "import/strategies/row_source.h"

#include <optional>

namespace morvane {

struct TImportOptions;

/// Writes each row with a statement of its own, so that a refused row undoes no other.
class TRowStatementStrategy : public TImportStrategy {
public:
    TRowStatementStrategy(const TImportTarget& target, const TImportTargetColumns& columns,
                          const TImportOptions& options);

    void WriteRow(TRow& row, qint64 recordNo) override;
    /// Casts a row ahead for the database's prepared INSERT where it can take it so, or else writes the row's INSERT
    /// ahead, as `WriteRow` would; none where rows take the place of others.
    std::unique_ptr<TRowPreparer> CreatePreparer() const override;
    void WritePrepared(TRow& row, qint64 recordNo, TPreparedRow& prepared) override;
    void Finish() override { Commit(TDurability::Durable); }
    qint64 StoredCount() const override { return committed_; }
    /// Commits the rows written so far.
    void Commit(TDurability durability);

    /// Whether rows take the place of those with the same key.
    bool UpdatesExisting() const { return upsert_; }

private:
    /// Runs the row's statement, the prepared one where there is one.
    void Store(TRow& row, qint64 recordNo, QString* prepared);
    /// Stores a row cast ahead without its statement, or else as `Store` does.
    void StoreCast(TRow& row, qint64 recordNo, const TCastRow& cast);
    /// Counts a row stored, and commits each `commitCount_`.
    void Stored();
    /// Writes the row's statement into `statement_`.
    void WriteStatement();
    /// The INSERT of the row with its long texts apart, which leave the row; written out whole it is the statement
    /// that the writer writes. Nothing, with the row as it was, when the writer escapes some character in one.
    std::optional<TSplicedStatement> SpliceLongTexts(TRow& row);

    TImportTarget target_;
    TManualCommitScope manualCommit_;
    TImportRowSource source_;
    bool upsert_;
    int commitCount_;
    const TImportTargetColumns& columns_;
    QString statement_;
    /// The length of the INSERT's head at the start of `statement_`, once it is written.
    qsizetype headSize_ = 0;
    qint64 uncommitted_ = 0;
    qint64 committed_ = 0;
};

} // namespace morvane
