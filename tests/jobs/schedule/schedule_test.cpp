/*
 * Checks how run times are worked out from a task's plan, how a polling server starts what fell
 * due, and how tasks and autostart entries are written as files for the desktop system. Time
 * stands still unless a test moves it, because the clock is overridden, and the server acts only
 * when a test makes it look. Schedulers share their tasks through one registry key, which is
 * cleared before each server test. System commands are recorded instead of run, apart from one
 * check by systemd's own tool.
 */
#include "jobs/schedule/sched_server.h"
#include "jobs/schedule/system_task.h"
#include "platform/files/file.h"
#include "platform/system/clock.h"
#include "platform/system/registry.h"
#include "platform/system/user_timer.h"
#include "support/test_support.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TTimestamp At(const QString& iso) {
    return TTimestamp::FromIso(iso).value();
}

/// Until a date, or for a number of times.
void Plan(TmvSchedTask& task, const QString& start, int each, TRepeatPeriod period, const QString& end) {
    task.StartDate = At(start).Date;
    task.ExecTime = At(start).Time;
    task.RepeatEach = each;
    task.RepeatPeriod = period;
    // The conversion's success flag picks the kind of end: "5" sets a number of times, while a
    // date fails to convert, clears the flag and is read as the finish date below.
    task.RepeatTimes = end.toInt(&task.RepeatTimely);
    if (!task.RepeatTimely)
        task.FinishDate = At(end).Date;
}

TEST(SchedTask, WorksOutItsRuns) {
    // Months are counted from the start and not from the run before, so 31 January goes to 29
    // February and then back to 31 March. An end before the start still gives runs going forward,
    // here 3 to 5 March. A step of 0 means a single run. The last count does not fit a signed
    // 32-bit integer.
    const std::tuple<const char*, int, TRepeatPeriod, const char*, qint64, const char*> cases[] = {
        {"2024-03-01 06:00", 1, rpHours, "2024-03-02", 25, "2024-03-02 06:00"},
        {"2024-03-01 08:00", 2, rpDays, "5", 3, "2024-03-05 08:00"},
        {"2024-01-31 08:00", 1, rpMonths, "2024-02-29", 2, "2024-02-29 08:00"},
        {"2024-01-31 08:00", 1, rpMonths, "2024-03-31", 3, "2024-03-31 08:00"},
        {"2024-03-03 08:00", 1, rpDays, "2024-03-01", 3, "2024-03-05 08:00"},
        {"2024-03-01 08:00", 0, rpWeeks, "9", 1, "2024-03-01 08:00"},
        {"2024-01-01 00:00", 1, rpMinutes, "9999-01-01", 4'194'444'961, "9999-01-01 00:00"},
    };
    for (const auto& [start, each, period, end, count, last] : cases) {
        const auto task = Create<TmvSchedTask>();
        Plan(*task, start, each, period, end);
        EXPECT_EQ(task->Occurrences().Count, count) << start << " to " << end;
        // Runs are numbered from 0, so the last one is at the count less one.
        EXPECT_EQ(task->Occurrences().Run(count - 1).ToIso(), At(last).ToIso());
        // One second before the start, the next run has to be the start itself.
        const TClockOverride clock([moment = At(start)] { return moment.ToQt().addSecs(-1); });
        EXPECT_EQ(task->GetNextRunTime(), At(start));
    }
}

/// What one process has of the schedule.
struct TScheduler {
    TScheduler() {
        tasks.SetRegistryKey("Test\\SchedTasks");
        // The returned function is the server's way to ask how the process ended; an empty result
        // means it is still running.
        server.OnAlarm = [this](const TmvSchedTask& task) -> TProcessWatch {
            if (task.Template == "missing")
                throw EError("no template");
            started += task.Template;
            return [this] { return exitCode; };
        };
        server.OnError = [this](const QString& message) { errors += message; };
    }

    QStringList Look() {
        server.CheckAlarms();
        // Hands over the names and clears the list, so a look reports just its own starts. Errors
        // are not cleared and pile up over the looks.
        return std::exchange(started, {});
    }

    void Add(const QString& name, const QString& start, TRepeatPeriod period = rpDays) {
        tasks.Change([&] {
            TmvSchedTask* task = tasks.Add();
            task->Template = name;
            Plan(*task, start, 1, period, "2025-01-01");
        });
    }

    // Declared ahead of the server, which is built on it and must not outlive it.
    TmvSchedTasks tasks;
    TSchedServer server{tasks};
    QStringList started, errors;
    std::optional<int> exitCode;
};

class SchedServer : public testing::Test {
protected:
    // Removes what an earlier test stored. It runs before the test body, so before any scheduler
    // reads the key.
    SchedServer() { TRegistryKey("Test").Delete(); }

    QDateTime now = At("2024-03-01 12:00").ToQt();
    // Reads the member at every call, so a test moves time by assigning to it.
    TClockOverride clock{[this] { return now; }};
};

TEST_F(SchedServer, StartsWhatFellDueOncePerLookAndGoesOnAfterAFailure) {
    TScheduler scheduler;
    scheduler.Add("too old", "2024-03-01 11:58");
    scheduler.Add("every minute", "2024-03-01 12:00", rpMinutes);
    scheduler.Add("missing", "2024-03-01 11:59:20");
    scheduler.Add("recent", "2024-03-01 11:59:30");
    // A run 30 seconds late is started and one 2 minutes late is passed over. The starts come in
    // order of due time, not of adding, and the failure of "missing", due first, does not hold up
    // the other two.
    EXPECT_THAT(scheduler.Look(), ElementsAre("recent", "every minute"));
    now = now.addSecs(15);
    EXPECT_THAT(scheduler.Look(), IsEmpty());
    // Still one message after two looks: a start that failed is not tried again.
    EXPECT_THAT(scheduler.errors, ElementsAre("no template"));
    EXPECT_EQ(scheduler.tasks.GetItem(2)->LastResult, 1);

    now = now.addSecs(5 * 3600); // a suspend
    // Some 300 runs were missed in the five hours, yet the task starts once.
    EXPECT_THAT(scheduler.Look(), ElementsAre("every minute"));
}

TEST_F(SchedServer, StoresHowTheProcessEnded) {
    TScheduler scheduler;
    scheduler.Add("job", "2024-03-01 12:00");
    for (const int exitCode : {3, 0}) {
        scheduler.exitCode.reset();
        scheduler.Look();
        // The process has been started but has no exit code yet. The result is stored by the look
        // that follows its end.
        EXPECT_EQ(scheduler.tasks.GetItem(0)->LastResult, TmvSchedTask::kResultUnknown);
        scheduler.exitCode = exitCode;
        scheduler.Look();
        EXPECT_EQ(scheduler.tasks.GetItem(0)->LastResult > 0, exitCode != 0);
        EXPECT_EQ(scheduler.tasks.GetItem(0)->LastRunTime, TTimestamp::FromQt(now));
        // The task repeats daily, so a day later it is due again and the second exit code gets a
        // run of its own.
        now = now.addDays(1);
    }
}

TEST_F(SchedServer, OnlyOneOfTwoFiresAndTheOtherTakesOver) {
    auto agent = std::make_unique<TScheduler>();
    TScheduler window;
    agent->Add("first", "2024-03-01 12:00");
    window.Add("second", "2024-03-01 12:00:20");
    EXPECT_THAT(agent->Look(), ElementsAre("first"));
    EXPECT_THAT(window.Look(), IsEmpty());
    // The agent looked first and so is the one that fires. The window may start tasks only once
    // the agent is destroyed, and by then "second" is 10 seconds overdue.
    agent.reset();
    now = now.addSecs(30);
    EXPECT_THAT(window.Look(), ElementsAre("second"));
}

class SystemTask : public testing::Test {
protected:
    SystemTask() {
        QDir(units).removeRecursively();
        // Takes the exit code at the time of the call, so a test can make the commands fail by
        // setting the member beforehand.
        Shell().Run = [this](const QString& program, const QStringList& arguments) {
            commands += program + u' ' + arguments.join(u' ');
            return TProcessResult{exitCode, "no manager"};
        };
        // The slash, the dots and the accent must not end up as a path: the unit files are looked
        // for directly in the units folder.
        task->SystemTaskOptions.TaskName = "Nightly ../é";
    }

    void CreateTask() const { CreateSystemTask(*task, "/bin/true", {"export", "/a b/\"$x\" %ts:yyyy%.extx"}, false); }
    QStringList Files() const { return QDir(units).entryList(QDir::Files); }

    // Keeps the real runner. Members are initialised before the constructor body puts the
    // recording one in place, so this must stay an initialiser.
    const decltype(TShell::Run) run = Shell().Run;
    TShellOverride shell;
    const QString units = ConfigHome() + "/systemd/user/";
    const TOwned<TmvSchedTask> task = Create<TmvSchedTask>();
    QStringList commands;
    int exitCode = 0;
};

TEST_F(SystemTask, WritesUnitsThatSystemdAccepts) {
    Plan(*task, "2030-03-01 21:30:15", 2, rpHours, "3");
    CreateTask();
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 2);
    // systemd expands $ and % in a command line, so both are doubled to reach the program as they
    // are. The inner quote gets a backslash.
    EXPECT_THAT(ReadWholeFile(units + files[0]).toStdString(),
                HasSubstr(R"(ExecStart="/bin/true" "export" "/a b/\"$$x\" %%ts:yyyy%%.extx")"));
    // Seconds are dropped. The runs at 21:30 and 23:30 share a line because they share a date, and
    // the one past midnight needs its own. The blank line that follows shows there is no fourth
    // run.
    EXPECT_THAT(ReadWholeFile(units + files[1]).toStdString(),
                HasSubstr("\nOnCalendar=2030-03-01 21,23:30:00\nOnCalendar=2030-03-02 01:30:00\n\n"));
    EXPECT_THAT(commands, ElementsAre("systemctl --user daemon-reload", "systemctl --user enable --now " + files[1]));
    const TProcessResult verdict = run("systemd-analyze", {"verify", units + files[1]});
    EXPECT_EQ(verdict.ExitCode, 0);
    EXPECT_EQ(verdict.Output, "");

    // The name is taken now, so a second attempt fails and must leave the first task's files in
    // place.
    EXPECT_THAT(ErrorOf([&] { CreateTask(); }), HasSubstr("Cannot create task 'Nightly ../é'"));
    EXPECT_EQ(Files(), files);
}

TEST_F(SystemTask, AFailureLeavesNothingBehind) {
    exitCode = 1;
    EXPECT_THAT(ErrorOf([&] { CreateTask(); }), HasSubstr("no manager"));
    exitCode = 0;
    task->SystemTaskOptions.UserName = "somebody else";
    EXPECT_THAT(ErrorOf([&] { CreateTask(); }), HasSubstr("Cannot create task"));
    // The first attempt fails at the command, which by then may have unit files to clean up; the
    // second fails over the user, although commands succeed again.
    EXPECT_THAT(Files(), IsEmpty());
}

TEST(Autostart, IsWrittenAndRemoved) {
    const QString file = ConfigHome() + "/autostart/my-agent.desktop";
    SetAutostart("My Agent", "/opt/100% $x/agent");
    // The percent sign is doubled against field codes. The dollar sign needs a backslash inside
    // quotes, and that backslash is itself escaped in a desktop entry's string, which makes two.
    EXPECT_THAT(ReadWholeFile(file).toStdString(), HasSubstr(R"(Exec="/opt/100%% \\$x/agent")"));
    // The icon is the one installed beside the program's own desktop entry.
    EXPECT_THAT(ReadWholeFile(file).toStdString(), HasSubstr("\nIcon=ASAMorvane\n"));
    // An empty program takes the entry away.
    SetAutostart("My Agent", {});
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace morvane
