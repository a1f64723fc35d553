#pragma once

#include "platform/data/value.h"

#include <functional>

namespace morvane {

struct TRowFailure {
    /// From 1, skipped records included.
    qint64 RecordNo = 0;
    QString Message;
    /// Empty for a row that never came as far as a statement.
    QString Statement;
};

/// Takes the converted rows of one source to their destination.
class TImportStrategy {
public:
    virtual ~TImportStrategy() = default;

    /// The row has one value for each mapped column; the strategy may exchange it for a used one. A row that the
    /// destination refuses goes to `OnRowFailed`, at once or later. An exception ends the import.
    virtual void WriteRow(TRow& row, qint64 recordNo) = 0;
    /// Stores what is held back, and makes it last.
    virtual void Finish() {}
    /// The rows that have arrived for good.
    virtual qint64 StoredCount() const = 0;

    /// Answers whether to go on.
    std::function<bool(const TRowFailure&)> OnRowFailed;
};

} // namespace morvane
