/*
 * Checks the task scheduler window together with the schedule server behind it, from adding a task
 * to its run, edit, conversion and deletion. The fixture fixes the clock, replaces the shell's
 * hooks and scripts the dialogs, so alarms fall due on demand and no real command runs unless a
 * test asks for one. Most tests add a task through the editor, then compare the window's row with
 * the stored task. One test puts the real Watch back to see a child process through to its end.
 */
#include "gui/common/appearance.h"
#include "gui/manager/form_manager.h"
#include "gui/manager/gui_services.h"
#include "jobs/application/data_module.h"
#include "jobs/schedule/sched_server.h"
#include "platform/system/clock.h"
#include "support/widget_support.h"
#include "wizard/scheduler/task_scheduler.h"

#include <QPlainTextEdit>
#include <QTimeEdit>

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Taken before any test replaces the seam.
const TShell kRealShell = Shell();

// Member order matters: the clock and shell overrides are built before the data module and
// destroyed after it. The window is a raw pointer that the destructor deletes, which happens
// before the form manager and the other members go.
class TaskScheduler : public testing::Test {
protected:
    TaskScheduler() {
        Tasks().Change([this] { Tasks().Clear(); });
        Shell().Watch = [this](const QString&, const QStringList& arguments, const QString&) -> TProcessWatch {
            started_ = arguments;
            // Exit code 1 is what later appears in the list as "Executed with 1 errors".
            return [] { return 1; };
        };
        window_ = &manager_.OpenWindow<TfmMorvaneTaskScheduler>();
        window_->resize(1000, 420);
        ShowActive(*window_);
    }
    ~TaskScheduler() override { delete window_; }

    TmvSchedTasks& Tasks() const { return module_->GetSchedulerServer().Tasks(); }

    // Returns the five columns as text: tool, template, next run, last run and outcome. In these
    // tests the first task, index 0 in Tasks(), is found at row 1.
    QStringList Row(int index) const {
        const QTreeWidgetItem* row = Child<QTreeWidget>(*window_).topLevelItem(index);
        return {row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)};
    }

    // Adds a task through the editor. OK stays disabled until a tool and template are chosen, and
    // the template path is queued before the browse click that consumes it. The fillIn callback
    // runs last before OK, so it can override what the editor filled in.
    void AddTask(const std::function<void(QWidget&)>& fillIn) {
        DriveModal([&] { Click(*window_, "Add Task"); },
                   [&](QWidget& editor) {
                       EXPECT_FALSE(Button(editor, "OK").isEnabled());
                       Child<QComboBox>(editor, "cbTaskTool").setCurrentText("Data Export");
                       dialogs_.Texts = {template_};
                       Click(editor, "buBrowseTemplate");
                       fillIn(editor);
                       Click(editor, "OK");
                   });
    }

    QDateTime now_{QDate(2030, 3, 1), QTime(6, 0)};
    // Reads now_ at each call, so a test could move time by assigning to it.
    TClockOverride clock_{[this] { return now_; }};
    TShellOverride shell_;
    TOwned<TdmMVCommon> module_ = StartDataModule(ASAConstants());
    TGUIServices services_;
    TCommonFormManager manager_;
    TScriptedDialogs dialogs_;
    TScratchFolder folder_;
    QString template_ = folder_.Write("orders.extx", "");
    QStringList started_;
    TfmMorvaneTaskScheduler* window_;
};

TEST_F(TaskScheduler, ATaskIsAddedRunsAndShowsItsOutcome) {
    AddTask([](QWidget& editor) {
        TypeInto(Child<QSpinBox>(editor, "edRepeatEach"), "2");
        Screenshot(editor, "schedule_editor");
    });
    // With the clock at 3/1 6:00 and a step of 2 days, the next run shown is 3/3: the slot at the
    // present moment is passed over here, yet the alarm check below still runs it.
    EXPECT_THAT(Row(1), ElementsAre("Data Export", "orders.extx", "3/3/2030 6:00:00 AM", "Never", "(none)"));
    EXPECT_EQ(Child<QPlainTextEdit>(*window_).toPlainText(),
              "At 6:00:00 AM each 2 days starting from 3/1/2030 until 3/8/2030");

    module_->GetSchedulerServer().CheckAlarms();
    // No log file was entered; its path follows from the template, orders.extx giving orders.log
    // in the same folder.
    EXPECT_THAT(started_, ElementsAre("export", template_, folder_.Path("orders.log")));
    module_->GetSchedulerServer().CheckAlarms();
    EXPECT_THAT(Row(1).mid(3), ElementsAre("3/1/2030 6:00:00 AM", "Executed with 1 errors"));
    Screenshot(*window_, "task_scheduler");

    DriveModal([&] { Click(*window_, "Edit Task"); },
               [](QWidget& editor) {
                   // Switching repetition off leaves the single slot of 3/1 6:00, which is not
                   // later than the clock, so the next run becomes "Never" while the last run
                   // stays.
                   Click(editor, "Repeat");
                   Click(editor, "OK");
               });
    EXPECT_THAT(Row(1).mid(2, 2), ElementsAre("Never", "3/1/2030 6:00:00 AM"));
    Click(*window_, "Disable Task");
    EXPECT_FALSE(Tasks().GetItem(0)->Enabled);

    // The answer must be queued before the click, because the question is asked during it.
    dialogs_.Buttons = {"Yes"};
    Click(*window_, "Delete Task");
    EXPECT_THAT(dialogs_.Messages, ElementsAre("Are you sure you want to delete 'Data Export: orders.extx'?"));
    EXPECT_FALSE(Button(*window_, "Enable All Tasks").isEnabled());
}

// Typed as a user types a time: from the start of the box, without first selecting its hours.
TEST_F(TaskScheduler, TheTimeBoxTakesDigitsTypedAfterHome) {
    AddTask([](QWidget& editor) {
        auto& box = Child<QTimeEdit>(editor, "edExecTime");
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Home);
        // Six digits must fill all three sections in turn: 09, 30, 15.
        QTest::keyClicks(&box, "093015");
        EXPECT_EQ(box.time(), QTime(9, 30, 15));
    });
    EXPECT_EQ(Tasks().GetItem(0)->ExecTime.ToQt(), QTime(9, 30, 15));
}

TEST_F(TaskScheduler, ExecuteTaskShowsTheRunOnceItsChildIsReaped) {
    AddTask([](QWidget& editor) { EXPECT_EQ(Child<QLineEdit>(editor, "edUserName").text(), CurrentUserName()); });
    Shell().Watch = [](const QString&, const QStringList&, const QString&) {
        return kRealShell.Watch("/bin/sh", {"-c", "exit 1"}, {});
    };
    Click(*window_, "Execute Task");
    // The start time shows at once; the outcome needs the event loop to notice that the child has
    // ended.
    EXPECT_EQ(Row(1)[3], "3/1/2030 6:00:00 AM");
    EXPECT_TRUE(ProcessEventsUntil([this] { return Row(1)[4] != "(none)"; }));
    EXPECT_EQ(Row(1)[4], "Executed with 1 errors");
    EXPECT_EQ(Tasks().GetItem(0)->LastResult, 1);
    EXPECT_EQ(CountZombieChildren(), 0);
}

TEST_F(TaskScheduler, TheNavigationBarKeepsItsWidth) {
    Child<QSplitter>(*window_, "spNavBar").setSizes({333, 600});
    // Measures the width actually given, since a splitter may scale the requested sizes to fit.
    const int width = Child<QWidget>(*window_, "nbActions").width();
    window_->close();
    delete window_;

    // The fixture's destructor deletes window_, so it has to point to a live window again.
    window_ = &manager_.OpenWindow<TfmMorvaneTaskScheduler>();
    ShowActive(*window_);
    EXPECT_NEAR(Child<QWidget>(*window_, "nbActions").width(), width, 5);
}

TEST_F(TaskScheduler, ASystemTaskThatCannotBeCreatedKeepsTheEditorOpen) {
    int exitCode = 1;
    // The first command returns 1 and later ones 0, so the first OK fails and the one that AddTask
    // clicks afterwards succeeds.
    Shell().Run = [&](const QString&, const QStringList&) { return TProcessResult{std::exchange(exitCode, 0)}; };
    AddTask([this](QWidget& editor) {
        Click(editor, "System schedule");
        Click(editor, "OK");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_THAT(dialogs_.Messages.value(0).toStdString(), HasSubstr("Cannot create task 'Data Export orders'"));
    });
    // Two files remain after one failed and one successful attempt, and the program's own schedule
    // gets no task.
    EXPECT_EQ(QDir(ConfigHome() + "/systemd/user").entryList(QDir::Files).size(), 2);
    EXPECT_EQ(Tasks().GetCount(), 0);
}

// The system task keeps the name and account that it was converted with, and the task in the program's own schedule
// stays and remembers them.
TEST_F(TaskScheduler, AConvertedTaskRemembersItsSystemName) {
    Shell().Run = [](const QString&, const QStringList&) { return TProcessResult{0}; };
    Shell().Open = [](const QString&) { return true; };
    AddTask([](QWidget&) {});
    auto& list = Child<QTreeWidget>(*window_);
    list.setCurrentItem(list.topLevelItem(1));
    DriveModal([&] { Child<QAction>(*window_, "aConvertToSystemTask").trigger(); },
               [](QWidget& dialog) {
                   EXPECT_EQ(Child<QLineEdit>(dialog, "edTaskName").text(), "Data Export_orders");
                   Child<QLineEdit>(dialog, "edTaskName").setText("Nightly orders");
                   Click(dialog, "OK");
               });
    // The blank in the name is written as _20, its hexadecimal code, in the unit's file name.
    EXPECT_TRUE(QFileInfo::exists(ConfigHome() + "/systemd/user/morvane-Nightly_20orders.timer"));
    // Stops the test here if the task is gone, as the next line reads it.
    ASSERT_EQ(Tasks().GetCount(), 1);
    EXPECT_EQ(Tasks().GetItem(0)->SystemTaskOptions.TaskName, "Nightly orders");
}

} // namespace
} // namespace morvane
