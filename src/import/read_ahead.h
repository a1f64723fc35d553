#pragma once

#include "import/strategies/import_strategy.h"
#include "platform/data/held_bytes.h"
#include "platform/system/ahead_queue.h"

namespace morvane {

/// A record as the reading thread leaves it: its converted row, or why it could not be converted.
struct TReadRecord {
    /// From 1, skipped records included.
    qint64 RecordNo = 0;
    TRow Row;
    /// Where set, the row could not be converted, and this says why.
    QString Failure;
    bool Failed = false;
    /// What the strategy's preparer made of the row.
    TPreparedRow Prepared;
};

inline qint64 HeldBytes(const TReadRecord& record) {
    return HeldBytes(record.Row);
}

/// Reads and converts the records of a source on a thread of its own, while the caller stores the rows that came
/// before. The reading function alone touches the reader.
class TReadAhead : public TAheadQueue<TReadRecord> {
public:
    using TRead = TProduce;
    using TAheadQueue::TAheadQueue;
};

} // namespace morvane
