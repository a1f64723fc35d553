#include "jobs/schedule/sched_server.h"

#include "platform/errors.h"
#include "platform/system/clock.h"

namespace morvane {
namespace {

constexpr int kLookIntervalMs = 15'000;
constexpr int kFirstLookSeconds = 60;
constexpr int kOldestRunDays = 7;
// Longer than any step of daylight saving; a last run further ahead was stored under a wrong clock.
constexpr int kClockStepSeconds = 2 * 3600;

bool IsDue(const TmvSchedTask& task, const TTimestamp& since, const TTimestamp& now) {
    const TRunSeries runs = task.Occurrences();
    const qint64 past = runs.CountUntil(now);
    if (past == 0)
        return false;
    const TTimestamp latest = runs.Run(past - 1);
    // The process that held the lock before may have started this very run.
    const bool started = task.LastRunTime >= latest && task.LastRunTime <= AddSeconds(now, kClockStepSeconds);
    return latest > since && now.Date.Serial() - latest.Date.Serial() <= kOldestRunDays && !started;
}

} // namespace

TSchedServer::TSchedServer(TmvSchedTasks& tasks) : tasks_(tasks), lookNotifier_(nullptr) {
    timer_.setInterval(kLookIntervalMs);
    // The scheduler runs without widgets too; CheckAlarms reports each of its steps' failures itself.
    QObject::connect(&timer_, &QTimer::timeout, [this] { CheckAlarms(); });
}

void TSchedServer::SetAlarmsEnabled(bool enabled) {
    if (enabled == AlarmsEnabled())
        return;
    if (enabled) {
        timer_.start();
        Guarded([this] { tasks_.Reload(); });
    } else {
        timer_.stop();
        lock_.reset();
    }
}

void TSchedServer::Guarded(const std::function<void()>& step) const {
    try {
        step();
    } catch (const std::exception& error) {
        if (OnError)
            OnError(ErrorMessage(error));
    }
}

void TSchedServer::CheckAlarms() {
    Guarded([this] { running_.Poll(); });
    Guarded([this] {
        tasks_.Reload();
        if (HoldsLock())
            StartDueTasks();
    });
    Guarded([this] { lookNotifier_.Notify(); });
}

bool TSchedServer::HoldsLock() {
    if (!lock_) {
        lock_.emplace(ScheduleLockFile("scheduler"));
        // It is stale only when its process has gone, however old it is.
        lock_->setStaleLockTime(0);
    }
    return lock_->isLocked() || lock_->tryLock();
}

void TSchedServer::StartDueTasks() {
    const TTimestamp now = TTimestamp::FromQt(Now());
    const TTimestamp since = std::exchange(previousLook_, now).value_or(AddSeconds(now, -kFirstLookSeconds));
    QMultiMap<TTimestamp, QString> due;
    for (const TmvSchedTask* task : tasks_) {
        if (IsDue(*task, since, now)) {
            const TRunSeries runs = task->Occurrences();
            const TTimestamp first = runs.Run(runs.CountUntil(since));
            due.insert(due.upperBound(first), first, task->Id);
        }
    }
    for (const QString& id : std::as_const(due))
        Guarded([&] { Start(id, now); });
}

void TSchedServer::Start(const QString& id, const TTimestamp& now) {
    const auto record = [&](int result) {
        tasks_.ChangeTask(id, [&](TmvSchedTask& task) {
            task.LastRunTime = now;
            task.LastResult = result;
        });
    };
    const TmvSchedTask* task = tasks_.Find(id);
    TProcessWatch watch;
    try {
        if (task && OnAlarm)
            watch = OnAlarm(*task);
    } catch (const EError&) {
        record(1);
        throw;
    }
    if (watch) {
        running_.Adopt(watch, [this, id, now](int exitCode) { RecordOutcome(id, now, exitCode); });
        record(TmvSchedTask::kResultUnknown);
    }
}

void TSchedServer::RunNow(const QString& id) {
    Start(id, TTimestamp::FromQt(Now()));
    lookNotifier_.Notify();
}

void TSchedServer::RecordOutcome(const QString& id, const TTimestamp& started, int exitCode) {
    Guarded([&] {
        tasks_.ChangeTask(id, [&](TmvSchedTask& task) {
            // A later run of the same task may have started meanwhile.
            if (task.LastRunTime <= AddSeconds(started, 1))
                task.LastResult = exitCode == 0 ? 0 : 1;
        });
    });
    Guarded([this] { lookNotifier_.Notify(); });
}

} // namespace morvane
