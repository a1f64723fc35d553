#pragma once

#include "platform/data/value.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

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
    QString Prepared;
};

/// Reads and converts the records of a source on a thread of its own, while the caller stores the rows that came
/// before, so that the two overlap. The records come in blocks, reused once the caller is done with them: a few blocks
/// and a few megabytes of values stand between the two threads; after a block of more than that, the reading waits
/// until the caller is done with it. An exception that ends the reading comes to the caller after the records before
/// it.
class TReadAhead {
public:
    /// Fills the record, whose buffers it may reuse; false at the end of the source. It alone touches the reader.
    using TRead = std::function<bool(TReadRecord& record)>;

    explicit TReadAhead(TRead read);
    /// Stops the reading, wherever it is, and waits for its thread.
    ~TReadAhead();
    Q_DISABLE_COPY_MOVE(TReadAhead)

    /// The next record, good until the next call; nothing at the end. Raises what ended the reading, in its place.
    TReadRecord* Next();

private:
    struct TBlock {
        std::vector<TReadRecord> Records;
        size_t Count = 0;
        qint64 Bytes = 0;
        /// What ended the reading after the records, if anything did.
        std::exception_ptr Error;
        bool Last = false;
    };

    void Read();
    /// False once the caller has gone.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock);
    void ReturnCurrent();

    TRead read_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TBlock> ready_;
    std::vector<TBlock> free_;
    /// Of the blocks read and not yet given back, the one in the caller's hands included.
    qint64 bytesInFlight_ = 0;
    int blocksInFlight_ = 0;
    std::atomic<bool> stopped_ = false;
    /// The caller's.
    TBlock current_;
    bool hasCurrent_ = false;
    size_t next_ = 0;
    std::thread thread_;
};

} // namespace morvane
