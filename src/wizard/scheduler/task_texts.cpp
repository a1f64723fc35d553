/*
 * Puts a scheduled task into localized words: its schedule, its next and last run, and its last
 * result. Each function only reads the task and builds a new string. Phrases come from
 * LookupLangString, which gets a language key and an English text, and dates and times go through
 * FormatDateTime.
 */
#include "wizard/scheduler/task_texts.h"

#include "core/localization/localizer.h"
#include "jobs/schedule/sched_task.h"
#include "platform/system/clock.h"
#include "platform/text/date_mask.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

// RepeatPeriod indexes kUnits directly, so the enum must keep the order of this array. The unit
// name also forms the language key: a RepeatEach of 1 on Day looks up "langDay", and 3 looks up
// "langDays" with "days" as the English text.
QString PeriodText(const TmvSchedTask& task) {
    constexpr const char* kUnits[] = {"Minute", "Hour", "Day", "Week", "Month"};
    const QString unit = kUnits[task.RepeatPeriod];
    if (task.RepeatEach <= 1)
        return LookupLangString("lang" + unit, unit);
    return Format("%d %s", task.RepeatEach, LookupLangString("lang" + unit + u's', unit.toLower() + u's'));
}

QString MomentOrNever(const std::optional<TTimestamp>& moment) {
    return moment ? FormatDateTime("ddddd tt", *moment) : LookupLangString("langNever", "Never");
}

} // namespace

QString DescribeSchedule(const TmvSchedTask& task) {
    const QString time = FormatDateTime("tt", {{}, task.ExecTime});
    const QString start = FormatDateTime("ddddd", {task.StartDate});
    if (!task.DoRepeat)
        return Format(LookupLangString("langOneTimeTaskDesc", "At %s on %s"), time, start);

    const QString period = PeriodText(task);
    const QString end =
        task.RepeatTimely ? QString::number(task.RepeatTimes) : FormatDateTime("ddddd", {task.FinishDate});
    // Minutes and hours name the period before the time, and longer periods name the time first.
    // The arguments follow the placeholders, so texts and arguments must change together.
    if (task.RepeatPeriod <= rpHours) {
        const QString text =
            task.RepeatTimely
                ? LookupLangString("langMinHourTimesTaskDesc", "Every %s from %s starting from %s for %d times")
                : LookupLangString("langMinHourUntilTaskDesc", "Every %s from %s starting from %s until %s");
        return Format(text, period, time, start, end);
    }
    const QString text =
        task.RepeatTimely ? LookupLangString("langDayMonthTimesTaskDesc", "At %s each %s starting from %s for %d times")
                          : LookupLangString("langDayMonthUntilTaskDesc", "At %s each %s starting from %s until %s");
    return Format(text, time, period, start, end);
}

QString NextRunText(const TmvSchedTask& task) {
    const std::optional<TTimestamp> next = task.GetNextRunTime();
    // An empty optional compares less than any value, so a task without a next run and one whose
    // next run has already passed both give "Never".
    return MomentOrNever(next > TTimestamp::FromQt(Now()) ? next : std::nullopt);
}

QString LastRunText(const TmvSchedTask& task) {
    return MomentOrNever(task.LastRunTime);
}

QString LastResultText(const TmvSchedTask& task) {
    if (task.LastResult > 0)
        return Format(LookupLangString("langExecutedWithErrors", "Executed with %d errors"), task.LastResult);
    // Success needs a recorded run as well as a known result, so a task that has not run yet shows
    // "(none)".
    if (task.LastRunTime && task.LastResult != TmvSchedTask::kResultUnknown)
        return LookupLangString("langSuccess", "Success");
    return LookupLangString("langNone", "(none)");
}

} // namespace morvane
