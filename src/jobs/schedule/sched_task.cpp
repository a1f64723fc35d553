#include "jobs/schedule/sched_task.h"

#include "core/settings/property_storage.h"
#include "platform/files/file.h"
#include "platform/system/clock.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"

#include <QLockFile>
#include <QUuid>

namespace morvane {
namespace {

constexpr int kLockTimeoutMs = 10'000;

TTimestamp FromSerial(double serial) {
    return TTimestamp::FromSerial(serial).value_or(TTimestamp());
}

} // namespace

void TmvSchedTask::SetDefaults() {
    const QDateTime now = Now();
    ExecTime = {now.time().hour(), now.time().minute(), now.time().second()};
    StartDate = TDate::FromQt(now.date());
    FinishDate = TDate::FromQt(now.date().addDays(7));
    DoRepeat = Enabled = true;
    RepeatEach = RepeatTimes = 1;
    RepeatPeriod = rpDays;
    RepeatTimely = false;
    CreateModes = cmApplicaion;
    SystemTaskOptions = {.UserName = CurrentUserName()};
}

void TmvSchedTask::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* task = dynamic_cast<const TmvSchedTask*>(&source))
        SystemTaskOptions = task->SystemTaskOptions;
}

void TmvSchedTask::SetStoredExecTime(double serial) {
    ExecTime = FromSerial(serial).Time;
}
void TmvSchedTask::SetStoredStartDate(double serial) {
    StartDate = FromSerial(serial).Date;
}
void TmvSchedTask::SetStoredFinishDate(double serial) {
    FinishDate = FromSerial(serial).Date;
}
void TmvSchedTask::SetStoredLastRunTime(double serial) {
    LastRunTime = serial > 0 ? TTimestamp::FromSerial(serial) : std::nullopt;
}
void TmvSchedTask::SetStoredRepeatPeriod(int period) {
    RepeatPeriod = TRepeatPeriod(std::clamp<int>(period, rpMinutes, rpMonths));
}

TRunSeries TmvSchedTask::Occurrences() const {
    // "For n times" counts periods, not runs: every second day for five times is three runs.
    const qint64 steps = !DoRepeat      ? 1
                         : RepeatTimely ? RepeatTimes
                                        : PeriodsBetween(StartDate, FinishDate, RepeatPeriod) + 1;
    const qint64 runs = !Enabled || steps <= 0 ? 0 : RepeatEach <= 0 ? 1 : (steps - 1) / RepeatEach + 1;
    return {{StartDate, ExecTime}, RepeatPeriod, RepeatEach, runs};
}

std::optional<TTimestamp> TmvSchedTask::GetNextRunTime() const {
    const TRunSeries runs = Occurrences();
    if (runs.Count == 0)
        return {};
    return runs.Run(std::min(runs.CountUntil(TTimestamp::FromQt(Now())), runs.Count - 1));
}

TmvSchedTask* TmvSchedTasks::Find(const QString& id) const {
    for (TmvSchedTask* task : *this) {
        if (task->Id == id)
            return task;
    }
    return nullptr;
}

void TmvSchedTasks::Reload() {
    MORVANE_ASSERT(!key_.isEmpty());
    SyncRegistry();
    Clear();
    TRegistryStorage(this, key_).Load();
    // A task that was stored without a name of its own goes by its position.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItem(i)->Id.isEmpty())
            GetItem(i)->Id = QString::number(i);
    }
}

void TmvSchedTasks::Change(const std::function<void()>& change) {
    QLockFile lock(ScheduleLockFile("tasks"));
    if (!lock.tryLock(kLockTimeoutMs))
        throw ERegistryError("The scheduled tasks cannot be changed: their file is locked or read-only");
    Reload();
    change();
    for (TmvSchedTask* task : *this) {
        if (task->Id.isEmpty())
            task->Id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    TRegistryStorage(this, key_).Save();
    SyncRegistry();
}

void TmvSchedTasks::ChangeTask(QString id, const std::function<void(TmvSchedTask&)>& change) {
    Change([&] {
        if (TmvSchedTask* task = Find(id))
            change(*task);
    });
}

void TmvSchedTasks::SetAllEnabled(bool enabled) {
    Change([&] {
        for (TmvSchedTask* task : *this)
            task->Enabled = enabled;
    });
}

QString ScheduleLockFile(const QString& name) {
    const QString folder = QFileInfo(RegistryFileName()).path();
    CreateFolders(folder);
    return folder + u'/' + name + ".lock";
}

} // namespace morvane
