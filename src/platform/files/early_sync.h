/// Syncing a file while it is being written, so that the sync at its end finds little left.
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace morvane {

/// Syncs the data of a file written whole on a thread of its own, each time a step of it has been written. A disk that
/// holds what it is given in a cache of its own takes it to stable storage only when told to; told once at the end, it
/// makes the end wait for the whole file. The first sync that fails ends the syncing: the system reports a failed
/// write-back only once, so its error is kept for the one that closes the file.
class TEarlySync {
public:
    /// The descriptor stays the caller's, open until Finish.
    explicit TEarlySync(int descriptor);
    /// Finishes, as an unwinding caller needs.
    ~TEarlySync();
    Q_DISABLE_COPY_MOVE(TEarlySync)

    /// Counts bytes written to the file; once a step has come together, the thread syncs them.
    void Written(qint64 bytes);
    /// Waits for a sync under way and ends the thread. Gives the error number of a sync that failed, or 0.
    int Finish();

private:
    static constexpr qint64 kStep = 32 << 20;

    void Run();

    const int descriptor_;
    std::mutex mutex_;
    std::condition_variable changed_;
    qint64 unsynced_ = 0;
    bool finishing_ = false;
    int error_ = 0;
    std::thread thread_;
};

} // namespace morvane
