#include "import/strategies/statement_strategy.h"

#include "import/options/import_options.h"
#include "import/values/source_value.h"
#include "platform/errors.h"

namespace morvane {

namespace {

// Once in the statement, a long text need not stand in its value as well while the statement runs.
void DropLongTexts(TRow& row) {
    for (TValue& value : row)
        if (const auto* text = value.GetIf<QString>(); text && text->size() >= TSourceValue::kLongText)
            value = {};
}

} // namespace

TRowStatementStrategy::TRowStatementStrategy(const TImportTarget& target, const TImportTargetColumns& columns,
                                             const TImportOptions& options)
    : target_(target), manualCommit_(target.Database), source_(columns, target.Writer),
      upsert_(options.UpdateMode == imUpdateExisting && target.Writer.SupportsUpsert()),
      commitCount_(options.CommitCount) {}

void TRowStatementStrategy::WriteRow(TRow& row, qint64 recordNo) {
    source_.SetRows({&row, 1});
    try {
        if (upsert_) {
            statement_.resize(0);
            target_.Writer.GetUpsertStatement(statement_, source_, target_.Table);
        } else {
            // Every row has the same head, which stays in the statement; only the values are written anew.
            if (headSize_ == 0) {
                statement_ = target_.Writer.GetInsertHead(source_, target_.Table);
                headSize_ = statement_.size();
            }
            statement_.resize(headSize_);
            target_.Writer.FormatInsertValues(statement_, source_);
        }
        if (statement_.size() >= TSourceValue::kLongText)
            DropLongTexts(row);
        target_.Database.Execute(statement_);
    } catch (const EError& error) {
        target_.Database.CheckConnected();
        OnRowFailed({recordNo, error.Message(), statement_});
        return;
    }
    if (++uncommitted_ == commitCount_)
        Finish();
}

void TRowStatementStrategy::Finish() {
    target_.Database.Commit();
    committed_ += std::exchange(uncommitted_, 0);
}

} // namespace morvane
