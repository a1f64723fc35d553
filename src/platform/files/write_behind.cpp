/*
 * One mutex guards the buffers as they circle between two threads. HandOver swaps a full one for a
 * free one and queues it; Run writes it outside the lock and puts it back among the free. handed_
 * wakes the thread, written_ the callers who wait for a free buffer, the last write or an error.
 */
#include "platform/files/write_behind.h"

namespace morvane {

TWriteBehind::TWriteBehind(TWrite write, qsizetype bufferSize)
    : write_(std::move(write)), bufferSize_(bufferSize), thread_(&TWriteBehind::Run, this) {}

TWriteBehind::~TWriteBehind() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handed_.notify_one();
    thread_.join();
}

int TWriteBehind::HandOver(QByteArray& buffer) {
    std::unique_lock lock(mutex_);
    // The caller's buffer counts among those in use; the thread may hold the others.
    if (free_.empty() && created_ < kMaxBuffers - 1) {
        // With kMaxBuffers at 4, at most three are created here; a further call waits until one
        // comes back.
        ++created_;
        free_.emplace_back().reserve(bufferSize_);
    }
    written_.wait(lock, [&] { return !free_.empty() || error_ != 0; });
    if (error_ != 0)
        return error_;
    queue_.push_back(std::exchange(buffer, std::move(free_.back())));
    free_.pop_back();
    lock.unlock();
    handed_.notify_one();
    return 0;
}

int TWriteBehind::Wait() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] { return (queue_.empty() && !writing_) || error_ != 0; });
    return error_;
}

int TWriteBehind::Error() const {
    return error_.load(std::memory_order_relaxed);
}

void TWriteBehind::Abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
}

void TWriteBehind::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        handed_.wait(lock, [&] { return !queue_.empty() || stopping_; });
        if (queue_.empty())
            return;
        QByteArray buffer = std::move(queue_.front());
        queue_.pop_front();
        const bool skip = abandoned_ || error_ != 0;
        // The buffer has left the queue but is not yet written; without this flag Wait could
        // return too early.
        writing_ = true;
        lock.unlock();
        const int error = skip ? 0 : write_(buffer);
        // Keeps the capacity, so that the next filling need not allocate.
        buffer.resize(0);
        lock.lock();
        writing_ = false;
        free_.push_back(std::move(buffer));
        if (error != 0 && error_ == 0)
            error_ = error;
        written_.notify_all();
    }
}

} // namespace morvane
