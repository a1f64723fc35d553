/// Waits for started programs without blocking, so that none is left behind as a zombie.
#pragma once

#include "platform/system/shell.h"

#include <QTimer>
#include <vector>

namespace morvane {

class TProcessReaper {
public:
    /// Told the exit code, -1 for a program that was killed. It must not throw: it runs from the event loop.
    using TEndEvent = std::function<void(int exitCode)>;

    TProcessReaper();

    /// Looks after the program until it ends; a null watch is ignored.
    void Adopt(TProcessWatch watch, TEndEvent onEnd = {});
    /// Reaps the programs that have ended and tells their callers. A timer does the same while any runs.
    void Poll();
    qsizetype RunningCount() const { return qsizetype(children_.size()); }

private:
    struct TChild {
        TProcessWatch watch;
        TEndEvent onEnd;
    };

    QTimer timer_;
    std::vector<TChild> children_;
};

} // namespace morvane
