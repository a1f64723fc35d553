/// Writing a file on a thread of its own, behind the one that fills its buffers.
#pragma once

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane {

/// Takes full buffers and writes them on a thread of its own, in the order given, so that filling the next overlaps
/// writing the last. A few buffers stand between the two threads, reused once written, so that memory stays flat. The
/// first write that fails ends the writing: its error number comes back at the caller's next call.
class TWriteBehind {
public:
    /// Writes all of the bytes, and gives 0 or the error number of the write that failed.
    using TWrite = std::function<int(QByteArrayView bytes)>;

    TWriteBehind(TWrite write, qsizetype bufferSize);
    /// Writes what was handed over, unless Abandon was called, and waits for the thread.
    ~TWriteBehind();
    Q_DISABLE_COPY_MOVE(TWriteBehind)

    /// Takes the buffer to be written and gives back an empty one of the same capacity, waiting while every buffer is
    /// still being written. Gives the error number of a write that failed, or 0.
    int HandOver(QByteArray& buffer);
    /// Waits until all that was handed over is written; the error number of a write that failed, or 0.
    int Wait();
    /// The error number of a write that failed, or 0, without waiting.
    int Error() const;
    /// Drops what is not yet written: the file is given up.
    void Abandon();

private:
    static constexpr int kMaxBuffers = 4;

    void Run();

    const TWrite write_;
    const qsizetype bufferSize_;
    std::mutex mutex_;
    std::condition_variable handed_, written_;
    std::deque<QByteArray> queue_;
    std::vector<QByteArray> free_;
    int created_ = 0;
    bool writing_ = false, abandoned_ = false, stopping_ = false;
    /// Set under the lock; read without it by Error.
    std::atomic<int> error_ = 0;
    std::thread thread_;
};

} // namespace morvane
