#pragma once

#include <QSocketNotifier>

#include <functional>

namespace morvane {

/// While it lives, SIGTERM, SIGINT and SIGHUP call the handler from the event loop instead of ending the process.
/// A second one of a kind ends it as usual, for a program that is stuck. There is one such watch at a time; while it
/// lives it stands before a watch to the end.
class TTerminationWatch {
public:
    explicit TTerminationWatch(std::function<void()> handler);
    ~TTerminationWatch();
    Q_DISABLE_COPY_MOVE(TTerminationWatch)

private:
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

/// From now until the process ends, SIGTERM, SIGINT and SIGHUP call the handler on a thread of its own, with the
/// signal's name, for a process whose main thread is busy. The handler ends the process; the signal would have ended it
/// anyway. A signal after the work, while the process tidies up, is handled too: the default action would end it with
/// no word. A later call of the same process only replaces the handler.
void WatchTerminationToTheEnd(std::function<void(const char* signal)> handler);

/// Makes a write past the file size limit or into a closed pipe fail with an error, instead of ending the process.
void SurviveFailedWrites();

} // namespace morvane
