#pragma once

#include <QSocketNotifier>

#include <functional>

namespace morvane {

/// While it lives, SIGTERM, SIGINT and SIGHUP call the handler from the event loop instead of ending the process.
/// A second one of a kind ends it as usual, for a program that is stuck. There is one watch at a time.
class TTerminationWatch {
public:
    explicit TTerminationWatch(std::function<void()> handler);
    ~TTerminationWatch();
    Q_DISABLE_COPY_MOVE(TTerminationWatch)

private:
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

/// Makes a write past the file size limit or into a closed pipe fail with an error, instead of ending the process.
void SurviveFailedWrites();

} // namespace morvane
