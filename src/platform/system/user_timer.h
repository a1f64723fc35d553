/// What the system starts for the user: timers of the service manager, and programs at log-on.
#pragma once

#include "platform/data/date_time.h"

#include <QStringList>
#include <functional>

namespace morvane {

struct TUserTimer {
    QString Name;
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
    /// Gives the next moment in rising order, and nothing after the last. Seconds do not count.
    std::function<std::optional<TTimestamp>()> NextRun;
    bool Enabled = true;
};

/// Writes a systemd user service with its timer, and gives the timer's file. A name that is taken, or any other
/// failure, raises and leaves nothing behind.
QString CreateUserTimer(const TUserTimer& timer);

/// Writes the XDG autostart file of that name, or removes it when `program` is empty.
void SetAutostart(const QString& name, const QString& program);

} // namespace morvane
