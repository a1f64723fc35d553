/// Starts the scheduled tasks when they fall due, and records how they ended.
#pragma once

#include "core/objects/notifier.h"
#include "jobs/schedule/sched_task.h"
#include "platform/system/process_reaper.h"

#include <QLockFile>
#include <QTimer>

namespace morvane {

/// Of all the user's processes, only the one that holds a lock file starts tasks; another takes over when it ends.
class TSchedServer {
public:
    explicit TSchedServer(TmvSchedTasks& tasks);

    /// Starts the task's process. An empty answer means that the task is of no known kind.
    std::function<TProcessWatch(const TmvSchedTask& task)> OnAlarm;
    /// Told of a task that could not start. The look goes on.
    std::function<void(const QString& message)> OnError;

    TmvSchedTasks& Tasks() const { return tasks_; }
    /// Fired after every look, which may have changed the tasks.
    TMultiNotifier& LookNotifier() { return lookNotifier_; }

    bool AlarmsEnabled() const { return timer_.isActive(); }
    void SetAlarmsEnabled(bool enabled);

    /// One look. A task starts once, however many of its runs have fallen due since the last look.
    void CheckAlarms();
    /// Starts the task at once, outside its schedule, and records its run as a scheduled one. Raises when it cannot
    /// start.
    void RunNow(const QString& id);

private:
    bool HoldsLock();
    void StartDueTasks();
    void Start(const QString& id, const TTimestamp& now);
    void RecordOutcome(const QString& id, const TTimestamp& started, int exitCode);
    void Guarded(const std::function<void()>& step) const;

    TmvSchedTasks& tasks_;
    TMultiNotifier lookNotifier_;
    QTimer timer_;
    std::optional<QLockFile> lock_;
    std::optional<TTimestamp> previousLook_;
    TProcessReaper running_;
};

} // namespace morvane
