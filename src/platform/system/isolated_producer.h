/// Runs a library over an untrusted file in a child process, so that its crash or endless loop is only an error here.
#pragma once

#include <QFile>
#include <chrono>
#include <functional>
#include <optional>

namespace morvane {

class TIsolatedProducer {
public:
    using TSend = std::function<void(QByteArrayView message)>;

    /// `produce` runs in a copy of this process that has no other thread and none of its open files. It runs ahead of
    /// Receive by no more than a pipe holds.
    explicit TIsolatedProducer(const std::function<void(const TSend&)>& produce);
    /// Ends the child, finished or not.
    ~TIsolatedProducer();
    Q_DISABLE_COPY_MOVE(TIsolatedProducer)

    /// The next message; nothing once `produce` has returned. Raises EError with the message of an exception that
    /// ended `produce`, and when the child died or hung.
    std::optional<QByteArray> Receive();

    /// The processor time that `produce` may take before a message, 5 seconds at first. A fuzzer, which meets endless
    /// loops in libraries all the time, shortens it.
    static void SetBusyLimit(std::chrono::milliseconds limit);

private:
    void Read(char* data, qint64 size);

    int child_ = -1;
    QFile pipe_;
    bool finished_ = false;
};

} // namespace morvane
