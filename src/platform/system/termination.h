#pragma once

#include <QSocketNotifier>

#include <functional>
#include <thread>

namespace morvane {

/// While it lives, SIGTERM, SIGINT and SIGHUP call the handler from the event loop instead of ending the process.
/// A second one of a kind ends it as usual, for a program that is stuck. There is one watch, of either kind, at a time.
class TTerminationWatch {
public:
    explicit TTerminationWatch(std::function<void()> handler);
    ~TTerminationWatch();
    Q_DISABLE_COPY_MOVE(TTerminationWatch)

private:
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

/// While it lives, SIGTERM, SIGINT and SIGHUP call the handler on a thread of its own, with the signal's name, for a
/// process whose main thread is busy. The handler ends the process; the signal would have ended it anyway.
class TTerminationThread {
public:
    explicit TTerminationThread(std::function<void(const char* signal)> handler);
    ~TTerminationThread();
    Q_DISABLE_COPY_MOVE(TTerminationThread)

private:
    std::thread thread_;
};

/// Makes a write past the file size limit or into a closed pipe fail with an error, instead of ending the process.
void SurviveFailedWrites();

} // namespace morvane
