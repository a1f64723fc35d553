/*
 * Reads records on a second thread and hands them to the consumer in blocks, so that reading and
 * processing overlap. A block goes from the reading thread to `ready_`, becomes `current_` while
 * `Next` walks it, and returns through `free_` for reuse. One mutex guards the queues and the
 * in-flight counters, and one condition variable wakes both sides. The end of the source or an
 * exception travels with the last block.
 */
#include "import/read_ahead.h"

#include "import/values/source_value.h"

namespace morvane {

namespace {

constexpr size_t kRecordsPerBlock = 512;
// A block ends early at this much, so that a file of long values does not hold many of them at once.
constexpr qint64 kMaxBlockBytes = 4 << 20;
// Counts the block being filled, those waiting and the one being consumed.
constexpr int kMaxBlocksInFlight = 4;
// Tested before a block is filled, so the total can pass it by one block: about 20 MiB at most,
// plus the excess of one long record.
constexpr qint64 kMaxBytesInFlight = 16 << 20;

} // namespace

TReadAhead::TReadAhead(TRead read) : read_(std::move(read)) {
    thread_ = std::thread(&TReadAhead::Read, this);
}

TReadAhead::~TReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so the reading thread cannot miss it between testing its condition
        // and going to sleep.
        stopped_ = true;
    }
    changed_.notify_all();
    // Waits for a `read_` call in progress, so a slow source delays destruction.
    thread_.join();
}

// The record stays valid only until the next call, which may give its block back to be
// overwritten.
TReadRecord* TReadAhead::Next() {
    while (!hasCurrent_ || next_ == current_.Count) {
        // Reached once the last block's records are used up, so those read before an error still
        // arrive. The error is raised once; later calls return null.
        if (hasCurrent_ && current_.Last) {
            if (current_.Error)
                std::rethrow_exception(std::exchange(current_.Error, nullptr));
            return nullptr;
        }
        // Given back before waiting: a single record of 16 MiB or more would otherwise keep the
        // reading thread out of room while this one waits for it.
        if (hasCurrent_)
            ReturnCurrent();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty(); });
        current_ = std::move(ready_.front());
        ready_.pop_front();
        hasCurrent_ = true;
        next_ = 0;
    }
    return &current_.Records[next_++];
}

void TReadAhead::ReturnCurrent() {
    // The values of a large block are let go; the rows of a small one keep their buffers for the next.
    if (current_.Bytes >= kMaxBlockBytes)
        current_.Records.clear();
    const std::lock_guard lock(mutex_);
    bytesInFlight_ -= current_.Bytes;
    --blocksInFlight_;
    free_.push_back(std::move(current_));
    hasCurrent_ = false;
    changed_.notify_all();
}

// The caller holds the lock. False means stop, even when there is room.
bool TReadAhead::WaitForRoom(std::unique_lock<std::mutex>& lock) {
    changed_.wait(
        lock, [&] { return stopped_ || (blocksInFlight_ < kMaxBlocksInFlight && bytesInFlight_ < kMaxBytesInFlight); });
    return !stopped_;
}

void TReadAhead::Read() {
    for (;;) {
        TBlock block;
        {
            std::unique_lock lock(mutex_);
            if (!WaitForRoom(lock))
                return;
            if (!free_.empty()) {
                block = std::move(free_.back());
                free_.pop_back();
            }
            ++blocksInFlight_;
        }
        // A reused block still has its old state. Its records stay, to be filled again.
        block.Count = 0;
        block.Bytes = 0;
        block.Error = nullptr;
        block.Last = false;
        try {
            while (block.Count < kRecordsPerBlock && block.Bytes < kMaxBlockBytes) {
                if (block.Count == block.Records.size())
                    block.Records.emplace_back();
                TReadRecord& record = block.Records[block.Count];
                // The count is not yet raised here, so a record that ends or fails the read is
                // never handed out.
                if (!read_(record)) {
                    block.Last = true;
                    break;
                }
                ++block.Count;
                block.Bytes += HeldBytes(record.Row);
                if (stopped_)
                    return;
            }
        } catch (...) {
            block.Error = std::current_exception();
            block.Last = true;
        }
        // Copied now, because the block is moved away before the test below.
        const bool last = block.Last;
        {
            const std::lock_guard lock(mutex_);
            bytesInFlight_ += block.Bytes;
            ready_.push_back(std::move(block));
        }
        changed_.notify_all();
        if (last)
            return;
    }
}

} // namespace morvane
