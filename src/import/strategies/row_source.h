/*
 * Lets a writer read borrowed rows through a cursor: `SetRows` takes the span and rewinds, `Next`
 * steps on, and `Value` reads the current row. The rows must outlive their use here, since the
 * span copies none of them.
 */
#pragma once

#include "import/options/target_columns.h"
#include "sqltext/extract/extract_imp.h"

#include <span>

namespace morvane {

/// Shows converted rows to the statement writers and extractors.
class TImportRowSource : public TExtractSource {
public:
    TImportRowSource(const TImportTargetColumns& columns, const TExtractImp& writer) {
        for (const TImportTargetColumn& column : columns.Mapped())
            AddColumn(column.Name, column.DataType, true, column.KeyColumn, writer.QuoteColumnName(column.Name));
    }

    /// Borrows the rows, and moves to the first.
    void SetRows(std::span<const TRow> rows) {
        rows_ = rows;
        Reset();
    }

    qint64 GetRowCount() const override { return std::ssize(rows_); }
    // Counts from 1 while `index_` counts from 0, so the first row gives 1.
    qint64 GetRowNo() const override { return index_ + 1; }
    void Reset() override { index_ = 0; }
    void Next() override { ++index_; }
    bool Eof() const override { return index_ >= GetRowCount(); }
    // Neither index is checked: call it while `Eof` is false, with a column that the row has.
    const TValue& Value(int column) const override { return rows_[index_][column]; }

private:
    std::span<const TRow> rows_;
    qint64 index_ = 0;
};

} // namespace morvane
