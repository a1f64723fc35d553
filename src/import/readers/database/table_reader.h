#pragma once

#include "import/readers/doc_import.h"
#include "platform/data/value.h"

#include <algorithm>

namespace morvane {

/// A reader of a table: its columns have names, which are its keys, and its values have types.
class TTableImport : public TDocImport {
public:
    using TDocImport::TDocImport;

protected:
    QStringList ListColumns(bool) override { return names_; }
    int FindColumn(const QString& key) override { return IndexOfName(names_, key); }
    TSourceValue ColumnValue(int column) const override {
        return {.Typed = &row_[column], .Replaced = !replaced_.empty() && std::ranges::count(replaced_, column) > 0};
    }

    /// A name that an earlier column has takes the column's position, as a repeated caption does, so that each column
    /// can be chosen.
    void AddColumn(const QString& name) {
        const bool repeated = IndexOfName(names_, name) >= 0;
        names_ << (repeated ? QStringLiteral("%1 (%2)").arg(name).arg(names_.size() + 1) : name);
        row_.emplace_back();
    }

    /// The current record, one value per column; only the bound ones need filling.
    TRow& Row() { return row_; }
    /// The columns of the current record whose texts hold a U+FFFD that the decoding put for bytes it could not read;
    /// the reader clears it with each record.
    std::vector<int>& ReplacedColumns() { return replaced_; }

private:
    QStringList names_;
    TRow row_;
    std::vector<int> replaced_;
};

} // namespace morvane
