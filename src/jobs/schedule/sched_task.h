/// A template that runs on a schedule, and the stored list of them.
#pragma once

#include "core/settings/setting_group.h"
#include "jobs/schedule/run_series.h"

namespace morvane {

/// The system task that a scheduled task is turned into. It is not stored with the task.
struct TSystemTaskOptions {
    QString TaskName;
    QString UserName;
};

class TmvSchedTask : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(int TaskIndex MEMBER TaskIndex)
    Q_PROPERTY(QString Template MEMBER Template)
    Q_PROPERTY(QString LogFile MEMBER LogFile)
    Q_PROPERTY(double ExecTime READ StoredExecTime WRITE SetStoredExecTime)
    Q_PROPERTY(double StartDate READ StoredStartDate WRITE SetStoredStartDate)
    Q_PROPERTY(int RepeatEach MEMBER RepeatEach)
    Q_PROPERTY(double FinishDate READ StoredFinishDate WRITE SetStoredFinishDate)
    Q_PROPERTY(bool DoRepeat MEMBER DoRepeat)
    Q_PROPERTY(int RepeatPeriod READ StoredRepeatPeriod WRITE SetStoredRepeatPeriod)
    Q_PROPERTY(bool RepeatTimely MEMBER RepeatTimely)
    Q_PROPERTY(int RepeatTimes MEMBER RepeatTimes)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(TCreateModes CreateModes READ StoredCreateModes WRITE SetStoredCreateModes)
    Q_PROPERTY(double LastRunTime READ StoredLastRunTime WRITE SetStoredLastRunTime)
    Q_PROPERTY(int LastResult MEMBER LastResult)
    Q_PROPERTY(QString Id MEMBER Id)
public:
    MORVANE_CLASS(TmvSchedTask, TSettingGroup)

    /// The first name is stored with this spelling.
    enum TCreateMode { cmApplicaion = 1, cmSystem = 2 };
    Q_DECLARE_FLAGS(TCreateModes, TCreateMode)
    Q_FLAG(TCreateModes)

    /// LastResult of a run whose end has not been seen.
    static constexpr int kResultUnknown = -1;

    /// The number of the wizard kind.
    int TaskIndex = 0;
    QString Template;
    /// Empty leaves the name to the job.
    QString LogFile;
    TTime ExecTime;
    TDate StartDate;
    int RepeatEach = 1;
    TDate FinishDate;
    bool DoRepeat = true;
    TRepeatPeriod RepeatPeriod = rpDays;
    /// RepeatTimes ends the runs, and not FinishDate.
    bool RepeatTimely = false;
    int RepeatTimes = 1;
    bool Enabled = true;
    TCreateModes CreateModes = cmApplicaion;
    TSystemTaskOptions SystemTaskOptions;
    std::optional<TTimestamp> LastRunTime;
    /// Above 0 when the last run failed.
    int LastResult = 0;
    /// Finds the task again after another process has changed the list.
    QString Id;

    void SetDefaults() override;
    void Assign(const TPersistent& source) override;

    /// The runs of the application's own schedule; none while the task is disabled.
    TRunSeries Occurrences() const;
    /// The first run after now, else the last one; nothing when there are no runs.
    std::optional<TTimestamp> GetNextRunTime() const;

private:
    double StoredExecTime() const { return TTimestamp{{}, ExecTime}.Serial(); }
    double StoredStartDate() const { return StartDate.Serial(); }
    double StoredFinishDate() const { return FinishDate.Serial(); }
    double StoredLastRunTime() const { return LastRunTime ? LastRunTime->Serial() : 0; }
    int StoredRepeatPeriod() const { return RepeatPeriod; }
    TCreateModes StoredCreateModes() const { return CreateModes; }
    void SetStoredCreateModes(TCreateModes modes) { CreateModes = modes; }
    void SetStoredExecTime(double serial);
    void SetStoredStartDate(double serial);
    void SetStoredFinishDate(double serial);
    void SetStoredLastRunTime(double serial);
    void SetStoredRepeatPeriod(int period);
};

/// The agent and any number of windows share this list, so it is not saved with the other settings: each change is
/// made to what is stored at that moment, and stored at once.
class TmvSchedTasks : public TCollection<TmvSchedTask> {
public:
    /// The registry key of the list itself.
    void SetRegistryKey(const QString& key) { key_ = key; }

    TmvSchedTask* Find(const QString& id) const;
    /// Takes over what other processes have stored. Pointers to tasks do not survive it.
    void Reload();
    /// Reloads, makes the change and saves, while other processes wait.
    void Change(const std::function<void()>& change);
    /// The same for one task; nothing happens when it has been deleted.
    void ChangeTask(QString id, const std::function<void(TmvSchedTask&)>& change);

    void EnableAll() { SetAllEnabled(true); }
    void DisableAll() { SetAllEnabled(false); }

private:
    void SetAllEnabled(bool enabled);

    QString key_;
};

/// A file beside the settings, for processes that share them to lock.
QString ScheduleLockFile(const QString& name);

} // namespace morvane
