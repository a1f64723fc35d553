#include "jobs/schedule/system_task.h"

#include "core/system/application.h"
#include "platform/errors.h"
#include "platform/system/shell.h"
#include "platform/system/user_timer.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

/// The system schedule reads the same settings in its own way: "for n times" counts runs, and an "until" in minutes
/// or hours leaves out the run at its very end.
TRunSeries SystemRuns(const TmvSchedTask& task) {
    const qint64 each = std::max(task.RepeatEach, 1);
    TRunSeries runs{{task.StartDate, task.ExecTime}, task.RepeatPeriod, each, 1};
    if (!task.DoRepeat)
        return runs;
    if (task.RepeatTimely)
        return {runs.First, rpMinutes, each * MinutesPerPeriod(task.RepeatPeriod), task.RepeatTimes};
    const qint64 periods = PeriodsBetween(task.StartDate, task.FinishDate, task.RepeatPeriod);
    if (task.RepeatPeriod <= rpHours)
        runs.Count = std::max<qint64>((periods + each - 1) / each, 1);
    else
        runs.Count = task.FinishDate < task.StartDate ? 0 : periods / each + 1;
    return runs;
}

bool IsOwnAccount(const QString& userName) {
    const QString name = userName.trimmed();
    return name.isEmpty() || name == CurrentUserName() || name == GetSamUserName();
}

} // namespace

void CreateSystemTask(const TmvSchedTask& task, const QString& program, const QStringList& arguments,
                      bool showProperties) {
    const auto& [name, userName] = task.SystemTaskOptions;
    const auto nextRun = [runs = SystemRuns(task), index = qint64(0)]() mutable {
        // A monthly system task keeps to its day, and leaves out the months that lack it.
        while (index < runs.Count && runs.Period == rpMonths && runs.Run(index).Date.Day != runs.First.Date.Day)
            ++index;
        return index < runs.Count ? std::optional(runs.Run(index++)) : std::nullopt;
    };
    QString timerFile;
    try {
        if (!IsOwnAccount(userName))
            throw EError("A task can only run under your own account");
        timerFile = CreateUserTimer({name, program, arguments, QFileInfo(program).path(), nextRun, task.Enabled});
    } catch (const EError& error) {
        throw EError(Format("Cannot create task '%s'", name) + ". " + error.Message());
    }
    if (showProperties)
        Shell().Open(timerFile);
}

} // namespace morvane
