/// Hands a scheduled task to the system's own scheduler, which runs it while Morvane is closed.
#pragma once

#include "jobs/schedule/sched_task.h"

namespace morvane {

/// Raises "Cannot create task" with the reason, and then leaves nothing behind. Showing the properties opens the
/// timer's file.
void CreateSystemTask(const TmvSchedTask& task, const QString& program, const QStringList& arguments,
                      bool showProperties);

} // namespace morvane
