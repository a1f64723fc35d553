#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane {

/// Produces records on a thread of its own, while the caller works on those that came before, so that the two
/// overlap. The records come in blocks, reused once the caller is done with them: a few blocks and a few megabytes
/// (as `HeldBytes(record)` counts them) stand between the two threads; after a block of more than that, the producing
/// waits until the caller is done with it, so that two such blocks never stand in memory at once. An exception that
/// ends the producing comes to the caller after the records before it.
///
/// Where the producing is two steps of about the same cost, the second may run on a third thread, block by block, so
/// that the three overlap; the limits above hold for the blocks of both steps together.
template <typename TRecord>
class TAheadQueue {
public:
    /// Fills the record, whose buffers it may reuse; false at the end. Only the producing thread calls it.
    using TProduce = std::function<bool(TRecord& record)>;
    /// Completes a record that `TProduce` filled, on a thread of its own, in the order of the records.
    using TComplete = std::function<void(TRecord& record)>;

    explicit TAheadQueue(TProduce produce, TComplete complete = nullptr)
        : produce_(std::move(produce)), complete_(std::move(complete)) {
        thread_ = std::thread(&TAheadQueue::Produce, this);
        if (complete_)
            completing_ = std::thread(&TAheadQueue::Complete, this);
    }
    /// Stops the producing, wherever it is, and waits for its threads.
    ~TAheadQueue() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (completing_.joinable())
            completing_.join();
    }
    Q_DISABLE_COPY_MOVE(TAheadQueue)

    /// The next record, good until the next call; nothing at the end. Raises what ended the producing, in its place.
    TRecord* Next() {
        while (!hasCurrent_ || next_ == current_.Count) {
            if (hasCurrent_ && current_.Last) {
                if (current_.Error)
                    std::rethrow_exception(std::exchange(current_.Error, nullptr));
                return nullptr;
            }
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

private:
    static constexpr size_t kRecordsPerBlock = 512;
    // A block ends early at this much, so that long values do not stand in memory many at a time.
    static constexpr qint64 kMaxBlockBytes = 4 << 20;
    static constexpr int kMaxBlocksInFlight = 4;
    /// With a step of completing, which holds a block of its own.
    static constexpr int kMaxBlocksInFlightCompleting = 8;
    static constexpr qint64 kMaxBytesInFlight = 16 << 20;

    struct TBlock {
        std::vector<TRecord> Records;
        size_t Count = 0;
        qint64 Bytes = 0;
        /// What ended the producing after the records, if anything did.
        std::exception_ptr Error;
        bool Last = false;
    };

    void ReturnCurrent() {
        // The values of a large block are let go; the records of a small one keep their buffers for the next.
        if (current_.Bytes >= kMaxBlockBytes)
            current_.Records.clear();
        const std::lock_guard lock(mutex_);
        bytesInFlight_ -= current_.Bytes;
        --blocksInFlight_;
        free_.push_back(std::move(current_));
        hasCurrent_ = false;
        changed_.notify_all();
    }

    /// False once the caller has gone.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock) {
        changed_.wait(lock, [&] {
            return stopped_ || (blocksInFlight_ < (complete_ ? kMaxBlocksInFlightCompleting : kMaxBlocksInFlight) &&
                                bytesInFlight_ < kMaxBytesInFlight);
        });
        return !stopped_;
    }

    void Produce() {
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
            if (!FillBlock(block))
                return;
            const bool last = block.Last;
            {
                const std::lock_guard lock(mutex_);
                bytesInFlight_ += block.Bytes;
                (complete_ ? produced_ : ready_).push_back(std::move(block));
            }
            changed_.notify_all();
            if (last)
                return;
        }
    }

    void Complete() {
        for (bool last = false; !last;) {
            TBlock block;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || !produced_.empty(); });
                if (stopped_)
                    return;
                block = std::move(produced_.front());
                produced_.pop_front();
            }
            if (!CompleteBlock(block))
                return;
            last = block.Last;
            {
                const std::lock_guard lock(mutex_);
                ready_.push_back(std::move(block));
            }
            changed_.notify_all();
        }
    }

    /// False where the caller has gone meanwhile. What ends the completing ends the records there, as the producing's
    /// end would.
    bool CompleteBlock(TBlock& block) {
        for (size_t index = 0; index < block.Count; ++index) {
            try {
                complete_(block.Records[index]);
            } catch (...) {
                block.Count = index;
                block.Error = std::current_exception();
                block.Last = true;
                return true;
            }
            if (stopped_)
                return false;
        }
        return true;
    }

    /// False where the caller has gone meanwhile.
    bool FillBlock(TBlock& block) {
        block.Count = 0;
        block.Bytes = 0;
        block.Error = nullptr;
        block.Last = false;
        try {
            while (block.Count < kRecordsPerBlock && block.Bytes < kMaxBlockBytes) {
                if (block.Count == block.Records.size())
                    block.Records.emplace_back();
                TRecord& record = block.Records[block.Count];
                if (!produce_(record)) {
                    block.Last = true;
                    break;
                }
                ++block.Count;
                block.Bytes += HeldBytes(record);
                if (stopped_)
                    return false;
            }
        } catch (...) {
            block.Error = std::current_exception();
            block.Last = true;
        }
        return true;
    }

    TProduce produce_;
    TComplete complete_;
    std::mutex mutex_;
    std::condition_variable changed_;
    /// Produced and waiting for `complete_`.
    std::deque<TBlock> produced_;
    std::deque<TBlock> ready_;
    std::vector<TBlock> free_;
    /// Of the blocks produced and not yet given back, the one in the caller's hands included.
    qint64 bytesInFlight_ = 0;
    int blocksInFlight_ = 0;
    std::atomic<bool> stopped_ = false;
    /// The caller's.
    TBlock current_;
    bool hasCurrent_ = false;
    size_t next_ = 0;
    std::thread thread_;
    std::thread completing_;
};

} // namespace morvane
