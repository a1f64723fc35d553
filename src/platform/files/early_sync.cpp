/*
 * Syncs on a second thread what the first has written; a byte count, an end flag and an error pass
 * between them under one mutex.
 */
#include "platform/files/early_sync.h"

#include <cerrno>
#include <unistd.h>

namespace morvane {

// The thread is the last member, so what Run uses is set up before it starts.
TEarlySync::TEarlySync(int descriptor) : descriptor_(descriptor), thread_(&TEarlySync::Run, this) {}

TEarlySync::~TEarlySync() {
    Finish();
}

void TEarlySync::Written(qint64 bytes) {
    bool due = false;
    {
        const std::lock_guard lock(mutex_);
        unsynced_ += bytes;
        due = unsynced_ >= kStep;
    }
    if (due)
        changed_.notify_one();
}

int TEarlySync::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_one();
    // A second call, as from the destructor after Finish, finds nothing to join.
    if (thread_.joinable())
        thread_.join();
    return error_;
}

void TEarlySync::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return finishing_ || unsynced_ >= kStep; });
        // A step that came together is synced also when the end has come meanwhile.
        if (error_ != 0 || unsynced_ < kStep)
            return;
        // Cleared before the lock is let go, so that bytes counted during the sync go towards the
        // next step.
        unsynced_ = 0;
        lock.unlock();
        const int error = ::fdatasync(descriptor_) == 0 ? 0 : errno;
        lock.lock();
        error_ = error;
    }
}

} // namespace morvane
