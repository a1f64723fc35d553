/*
 * Drives the main window as a user would and checks what it starts, shows and stores. The window
 * fixture replaces the shell's Watch hook, so a launch only records its arguments and reports exit
 * code 0. Tests click through the start page, tray menu and options dialog, then compare recorded
 * arguments, captured messages or stored tasks. The last two tests need no window.
 */
#include "gui/start_page/welcome_page.h"
#include "platform/system/termination.h"
#include "support/wizard_support.h"
#include "widgets/labels.h"
#include "wizard/main_window/background_process.h"
#include "wizard/main_window/morvane_main.h"

#include <QToolButton>
#include <csignal>

namespace morvane {
namespace {

using testing::ElementsAre;

class MainWindow : public TWizardTest {
protected:
    MainWindow() {
        // The callable returned here yields 0, so a launch looks like a child that has ended
        // without error.
        Shell().Watch = [this](const QString&, const QStringList& arguments, const QString&) -> TProcessWatch {
            started_ = arguments;
            return [] { return 0; };
        };
        window_.Start();
        window_.SetNormalBounds({0, 0, 1180, 760});
        ShowActive(window_);
    }

    QStringList started_;
    TfmMorvaneMain window_;
};

TEST_F(MainWindow, StartPageOpensWizardsAndRunsTemplates) {
    EXPECT_GT(window_.StartPage().width(), window_.width() * 9 / 10);
    const auto& card = Child<QWidget>(window_, "frmWizard2");
    DriveModal([&] { Click(Child<TLinkLabel>(card, "laCaption")); },
               [](QWidget& wizard) { EXPECT_TRUE(wizard.windowTitle().startsWith("Data Export Wizard")); });

    Click(card, "imgAddons");
    auto& run = Child<TLinkLabel>(card, "lblRunInBackground");
    // A template made of blanks alone must count as none chosen.
    TypeInto(Child<QComboBox>(card), "  ");
    Click(run);
    EXPECT_THAT(dialogs_.Messages, ElementsAre("You should select a template to execute this command."));

    // The blank in the name shows that the path is passed on as one argument, not split in two.
    const QString templateFile = folder_.Write("a b.extx", "x");
    TypeInto(Child<QComboBox>(card), templateFile);
    Screenshot(window_, "main_window");
    Click(run);
    EXPECT_THAT(started_, ElementsAre("export", templateFile));
    EXPECT_THAT(Kind(wkExport).Options->Templates, ElementsAre(templateFile));

    Shell().Watch = [](auto&&...) -> TProcessWatch { throw EError("Cannot start"); };
    Click(run);
    EXPECT_EQ(dialogs_.LastMessage.Text, "Cannot start");
}

TEST_F(MainWindow, TabsCannotBeCascadedOrTiled) {
    Click(window_, "Task scheduler");
    Settle();
    for (const char* name : {"aCascade", "aTileHor", "aTileVert"}) {
        EXPECT_FALSE(window_.Action(name)->isEnabled()) << name;
        EXPECT_FALSE(Child<QToolButton>(window_, QString(name) + "_RibbonLargeButton").isEnabled()) << name;
    }
}

TEST_F(MainWindow, TheStartPageOffersTheTemplateThatAWizardUsedLast) {
    const auto& card = Child<QWidget>(window_, "frmWizard2");
    Click(card, "imgAddons");
    const auto& box = Child<QComboBox>(card);
    TypeInto(Child<QComboBox>(card), "typed");
    const QString templateFile = folder_.Write("saved.extx", "x");
    DriveModal([&] { Click(Child<TLinkLabel>(card, "laCaption")); },
               [&](QWidget&) { Kind(wkExport).Options->UseTemplate(templateFile); });
    EXPECT_EQ(box.currentText(), templateFile);
    EXPECT_EQ(box.itemText(0), templateFile);

    TypeInto(Child<QComboBox>(card), "typed");
    // This second wizard uses no template, so closing it must leave the typed text alone and not
    // bring back saved.extx.
    DriveModal([&] { Click(Child<TLinkLabel>(card, "laCaption")); }, [](QWidget&) {});
    EXPECT_EQ(box.currentText(), "typed");
}

TEST_F(MainWindow, TrayMenuRunsAndSwitchesTasks) {
    auto& menu = Child<QMenu>(window_, "pmTray");
    // Emits aboutToShow before each lookup, as opening the menu would, so that the entries reflect
    // the tasks at that moment. Fetch a submenu anew after each change.
    const auto submenu = [&](int index) -> QMenu& {
        emit menu.aboutToShow();
        return *menu.actions()[index]->menu();
    };
    EXPECT_FALSE(submenu(2).isEnabled());

    TmvSchedTasks& tasks = GetAppSettings().SchedTasks();
    const QString templateFile = folder_.Write("night.extx", "x");
    tasks.Change([&] {
        for (const int kind : {4, int(wkExport)}) {
            TmvSchedTask* task = tasks.Add();
            task->TaskIndex = kind;
            task->Template = templateFile;
            task->LogFile = folder_.Path("night.log");
        }
    });
    // Two tasks exist but one is listed: kind 4 gets no entry. The first entry therefore stands
    // for task 1, and the checks below catch a menu position mistaken for a task index.
    EXPECT_EQ(Outline(submenu(3)), "Data Export: night.extx - Enable All Tasks Disable All Tasks");
    submenu(2).actions().first()->trigger();
    EXPECT_THAT(started_, ElementsAre("export", templateFile, folder_.Path("night.log")));
    submenu(3).actions().first()->trigger();
    EXPECT_FALSE(submenu(3).actions().first()->isChecked());
    EXPECT_TRUE(tasks.GetItem(0)->Enabled);
    EXPECT_FALSE(tasks.GetItem(1)->LastRunTime);
}

TEST_F(MainWindow, OptionsSwitchOffAWizardsExitQuestion) {
    DriveModal([&] { Choose(window_, "aOptions"); },
               [](QWidget& dialog) {
                   Click(dialog, "Confirm exit from Data Export wizard");
                   Screenshot(dialog, "options");
                   Click(dialog, "OK");
               });
    DriveWizard(wkExport, [](QWidget& wizard) { EXPECT_TRUE(wizard.close()); });
    EXPECT_THAT(dialogs_.Messages, ElementsAre());
}

TEST(TerminationWatch, HandsTheSignalToTheEventLoop) {
    bool asked = false;
    // The watch must exist before the signal is raised, since SIGTERM would by default end the
    // test process.
    const TTerminationWatch watch([&] { asked = true; });
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
}

TEST(BackgroundProcess, LeavesOutTheUnitsThatAreZero) {
    using namespace std::chrono_literals;
    EXPECT_EQ(FormatElapsedTime(0s), "");
    // 26 h 5 s is 1 day, 2 hours, 0 minutes and 5 seconds. The zero minutes drop out, and the
    // units stay plural with a space after each.
    EXPECT_EQ(FormatElapsedTime(26h + 5s), "1 days 2 hours 5 secs ");
}

} // namespace
} // namespace morvane
