#pragma once

#include "driver/driver_backend.h"
#include "platform/data/value.h"

#include <functional>
#include <memory>

namespace morvane {

struct TRowFailure {
    /// From 1, skipped records included.
    qint64 RecordNo = 0;
    QString Message;
    /// Empty for a row that never came as far as a statement.
    QString Statement;
};

/// What a preparer made of a row; what it left empty, `WritePrepared` does itself.
struct TPreparedRow {
    QString Statement;
    TCastRow Cast;
};

/// The part of writing a row that needs nothing of the destination's connection, done ahead of `WritePrepared`, on
/// another thread than the strategy's if need be.
class TRowPreparer {
public:
    virtual ~TRowPreparer() = default;
    /// Leaves what the row needs in `prepared`, or nothing where `WritePrepared` is to do it all.
    virtual void Prepare(const TRow& row, TPreparedRow& prepared) = 0;
};

/// Takes the converted rows of one source to their destination.
class TImportStrategy {
public:
    virtual ~TImportStrategy() = default;

    /// The row has one value for each mapped column; the strategy may exchange it for a used one. A row that the
    /// destination refuses goes to `OnRowFailed`, at once or later. An exception ends the import.
    virtual void WriteRow(TRow& row, qint64 recordNo) = 0;
    /// Null where nothing of a row can be done ahead.
    virtual std::unique_ptr<TRowPreparer> CreatePreparer() const { return nullptr; }
    /// As `WriteRow`, with what this strategy's preparer left of the row; it may exchange that for a used text.
    virtual void WritePrepared(TRow& row, qint64 recordNo, TPreparedRow& /*prepared*/) { WriteRow(row, recordNo); }
    /// Stores what is held back, and makes it last.
    virtual void Finish() {}
    /// The rows that have arrived for good.
    virtual qint64 StoredCount() const = 0;

    /// Answers whether to go on.
    std::function<bool(const TRowFailure&)> OnRowFailed;
};

} // namespace morvane
