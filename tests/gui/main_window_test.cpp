/*
 * Drives the main window through starts, restarts and closing, both with ribbon and tabs and with
 * classic menus and framed children. The fixture replaces the window on every Start, so a test can
 * change something, start again and check what was kept. Settings that shape the window are set
 * before Start. A derived main window adds a toolbar and start page content, and a small child
 * window can refuse to close. Modal dialogs are operated while the action that opened them is
 * still running, and message boxes take their answers from dialogs_.
 */
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/main_window/bar_layout.h"
#include "gui/main_window/mdi_main.h"
#include "gui/start_page/welcome_page.h"
#include "support/gui_test.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace morvane {
namespace {

class TRibbonFormManager : public TCommonFormManager {
public:
    bool SupportsRibbon() const override { return true; }
};

class TTestMain : public TfmMDIMain {
protected:
    // The bars of the base class come first; Extra is then added under the name _Extra, by which
    // the restart test finds it.
    void CreateClassicToolbars() override {
        TfmMDIMain::CreateClassicToolbars();
        LinkActions(CreateToolbar("Extra", "_Extra"), {"aAbout"});
    }

    void StartPageCreated() override {
        TfrmWelcomePageContent& content = StartPage().Content();
        content.MainPanel()->addWidget(new TfrmTitle("Wizards"));
        for (const int image : {27, 28, 29, 32, 33})
            content.MainPanel()->addWidget(new TfrmWelcomePageItem("Wizard", "Moves data", LargeImage(image), {}));
        content.TopPanel()->addWidget(new TfrmTitle("Scheduler"));
        content.AddCommand("Show task scheduler", "Displays the tasks", LargeImage(21), {});
    }
};

class TNotesWindow : public TfmChild {
public:
    // The title has 16 characters, enough to be shortened on a tab. Edit already exists here,
    // because member initializers run before the constructor body.
    TNotesWindow() {
        setWindowTitle("Sixteen letters!");
        PlaceControl(Edit, this);
    }

    QLineEdit* Edit = new QLineEdit("note");
    // Lets a test play a child that vetoes closing, for instance one with unsaved work.
    bool MayClose = true;

protected:
    bool CanClose(bool) override { return MayClose; }
    QWidget* GetInitialFocusControl() const override { return Edit; }
};

class MainWindow : public TGuiTest {
protected:
    // Turns off the question on exit, because Start closes the previous window and would otherwise
    // have to answer it. The test about closing turns it on again.
    MainWindow() { GetGUIProperties().Confirmations()->ExitApp = false; }

    // Acts as a restart. The old window is closed, pending events are handled, and it is destroyed
    // before the new one is built; assigning directly would construct the second while the first
    // still existed. References taken from an earlier call, such as the shell or its bars, are
    // invalid afterwards.
    TTestMain& Start() {
        if (main_)
            main_->close();
        Settle();
        main_.reset();
        main_ = std::make_unique<TTestMain>();
        ShowActive(*main_);
        return *main_;
    }

    void Capture(const QString& name) {
        // The window starts maximized, so it is restored before it gets the fixed size that makes
        // the pictures comparable.
        main_->showNormal();
        Settle();
        main_->resize(1280, 800);
        Screenshots(*main_, name);
    }

    // Opens the dialog through its action, lets the caller edit it and closes it. The edit runs
    // while trigger() is still waiting for the dialog, so checks of the main window belong after
    // this call.
    void Customize(const std::function<void(QWidget&)>& edit) {
        DriveModal([&] { main_->Action("aCustomize")->trigger(); },
                   [&](QWidget& dialog) {
                       edit(dialog);
                       Click(dialog, "Close");
                   });
    }

    // Adds to the bar that is currently chosen in cbToolbar. The caption must match exactly;
    // otherwise value(0) is null and no command becomes current.
    static void AddCommand(QWidget& dialog, const QString& caption) {
        auto& commands = Child<QListWidget>(dialog, "lbCommands");
        commands.setCurrentItem(commands.findItems(caption, Qt::MatchExactly).value(0));
        Click(dialog, "buAddCommand");
    }

    // No test names this manager; being constructed is its whole part. It is declared before main_
    // and so outlives the window.
    TRibbonFormManager ribbonManager_;
    std::unique_ptr<TTestMain> main_;
};

TEST_F(MainWindow, WithRibbonAndTabsTheStartPageIsATabThatCanComeBack) {
    TTestMain& main = Start();
    ASSERT_TRUE(main.Ribbon());
    EXPECT_TRUE(main.StartPage().isVisible());
    EXPECT_FALSE(main.Action("aHomePage")->isEnabled());
    EXPECT_FALSE(main.StartPage().Content().IsNewsVisible());

    TNotesWindow& notes = GetFormManager().OpenWindow<TNotesWindow>();
    // A second request for the same class returns the window that is already open.
    EXPECT_EQ(&GetFormManager().OpenWindow<TNotesWindow>(), &notes);
    // Tabs cannot be arranged.
    Settle();
    for (const char* name : {"aCascade", "aTileHor", "aTileVert", "aMinimizeChilds"})
        EXPECT_FALSE(main.Action(name)->isEnabled()) << name;
    const auto& tabs = Child<QTabBar>(*main.Shell().centralWidget());
    // Tab 0 is the start page. The 16 characters of the title are cut to 12 and three dots, 15 in
    // all.
    EXPECT_EQ(tabs.tabText(1), "Sixteen lett...");
    EXPECT_EQ(tabs.font().family(), "Tahoma");
    EXPECT_EQ(tabs.font().pointSize(), 8);
    notes.Edit->selectAll();
    // The click on the ribbon must not take the selection away from the edit, or the clipboard
    // would not hold its text.
    Click(main, "aCopy_RibbonLargeButton");
    EXPECT_EQ(QApplication::clipboard()->text(), "note");
    Click(main, "Previous Window");
    EXPECT_TRUE(main.StartPage().isVisible());
    Capture("main_ribbon");

    // The child refuses, so it is the one window left after the command, and the start page then
    // has to be called back.
    notes.MayClose = false;
    Click(main, "Close All");
    EXPECT_EQ(GetFormManager().Windows(), QList<TfmChild*>{&notes});
    Click(main, "Show start page");
    EXPECT_TRUE(main.StartPage().isVisible());
}

TEST_F(MainWindow, TheTabMenuActsOnTheTabUnderTheMouse) {
    TTestMain& main = Start();
    TNotesWindow& notes = GetFormManager().OpenWindow<TNotesWindow>();
    // Makes the start page current, so the tab under the mouse is not the active one. If the menu
    // acted on the active tab, the notes window would be closed instead of kept.
    Click(main, "Previous Window");
    auto& tabs = Child<QTabBar>(*main.Shell().centralWidget());
    // Queued before the event is sent, because the menu runs its own event loop and sendEvent does
    // not return until the menu is closed. The timer fires inside that loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->actions().last()->text(), "Close other tabs");
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, tabs.tabRect(1).center(), QPoint());
    QApplication::sendEvent(&tabs, &request);
    EXPECT_EQ(GetFormManager().Windows(), QList<TfmChild*>{&notes});
}

TEST_F(MainWindow, WithMenusAndFramesTheStartPageShowsWhileNoChildIsOpen) {
    GetGUIProperties().UseRibbon = false;
    GetGUIProperties().UseMDIInterface = true;
    TTestMain& main = Start();
    EXPECT_EQ(main.Shell().menuBar()->actions().size(), 5);
    EXPECT_TRUE(FindBar(main.Shell(), "Explorer")->isHidden());
    EXPECT_TRUE(main.StartPage().isVisible());

    TNotesWindow& first = GetFormManager().OpenWindow<TNotesWindow>();
    // Created directly, since OpenWindow would hand back the first window again.
    auto* second = new TNotesWindow;
    GetFormManager().ShowWindow(*second);
    EXPECT_FALSE(main.StartPage().isVisible());
    Settle();
    EXPECT_TRUE(main.Action("aCascade")->isEnabled());
    Click(main, "Tile Horizontal");
    // The frames are stacked: the first starts at the top, so the second begins at the height of
    // the first.
    EXPECT_EQ(second->SubWindow()->y(), first.SubWindow()->height());
    Capture("main_classic");

    DriveModal([&] { main.Action("aWindowList")->trigger(); },
               [&](QWidget& list) {
                   // Row 0 is the window that was opened first. The second one was active until
                   // now, so the change comes from the list.
                   Child<QListWidget>(list).setCurrentRow(0);
                   Screenshots(list, "window_list");
                   Click(list, "OK");
               });
    EXPECT_TRUE(first.IsActiveChild());

    // The children are closed in two ways, through the window itself and through its frame. Both
    // must count, or the start page would stay hidden.
    first.close();
    second->SubWindow()->close();
    Settle();
    EXPECT_TRUE(main.StartPage().isVisible());
    EXPECT_EQ(GetGUIProperties().ChildrenState, TGUIAppProperties::wsNormal);
}

TEST_F(MainWindow, CascadeStaggersTheFramesAndLeavesThemLargeEnoughToWorkIn) {
    GetGUIProperties().UseRibbon = false;
    GetGUIProperties().UseMDIInterface = true;
    TTestMain& main = Start();
    // Lets the children open as normal frames; the geometry of maximized ones would say nothing
    // about the cascade.
    GetGUIProperties().ChildrenState = TGUIAppProperties::wsNormal;
    main.showNormal();
    main.resize(800, 600);
    Settle();
    QList<TNotesWindow*> notes;
    for (int count = 0; count < 3; ++count) {
        notes.append(new TNotesWindow);
        GetFormManager().ShowWindow(*notes.last());
    }
    // The middle window is minimized to show that the cascade leaves it so and arranges the other
    // two.
    notes[1]->SubWindow()->showMinimized();
    Settle();
    main.Action("aCascade")->trigger();
    Settle();

    // The frames are placed inside the viewport, so its rectangle and their geometry share one
    // coordinate system and can be compared directly.
    const QRect room = notes[0]->SubWindow()->mdiArea()->viewport()->rect();
    const QRect first = notes[0]->SubWindow()->geometry();
    const QRect last = notes[2]->SubWindow()->geometry();
    EXPECT_TRUE(notes[1]->SubWindow()->isMinimized());
    EXPECT_EQ(first.topLeft(), QPoint(0, 0));
    EXPECT_GT(last.x(), first.x());
    EXPECT_GT(last.y(), first.y());
    EXPECT_EQ(first.size(), last.size());
    // Each frame keeps most of the area, not just room for its controls.
    EXPECT_GT(first.width(), room.width() / 2);
    EXPECT_GT(first.height(), room.height() / 2);
    EXPECT_TRUE(room.contains(last));
}

TEST_F(MainWindow, PlacementAndBarLayoutSurviveARestartOfTheSameBuild) {
    GetGUIProperties().UseRibbon = false;
    const QRect place(10, 20, 700, 500);
    QMainWindow* shell = &Start().Shell();
    EXPECT_TRUE(main_->isMaximized());
    main_->showNormal();
    Settle();
    main_->setGeometry(place);
    // The bar is already in the window, so adding it again moves it to the left edge.
    shell->addToolBar(Qt::LeftToolBarArea, FindBar(*shell, "Windows"));
    SetAllowReset(*FindBar(*shell, "_Extra"), false);
    DriveModal([&] { main_->Action("aCustomize")->trigger(); }, [](QWidget& dialog) { Click(dialog, "Resources"); });

    shell = &Start().Shell();
    EXPECT_EQ(main_->geometry(), place);
    EXPECT_EQ(shell->toolBarArea(FindBar(*shell, "Windows")), Qt::LeftToolBarArea);
    EXPECT_TRUE(FindBar(*shell, "Resources")->isHidden());
    EXPECT_FALSE(AllowsReset(*FindBar(*shell, "_Extra")));

    // With another stored age, the kept layout no longer counts and the next start shows the
    // default bars, including the one hidden above.
    TRegistryKey(GetWindowsKey() + "\\AppMain\\Bars").WriteInteger("BarAge", 1);
    shell = &Start().Shell();
    EXPECT_FALSE(FindBar(*shell, "Resources")->isHidden());
}

TEST_F(MainWindow, CustomizePutsCommandsOnBarsThatKeepThemOverARestartUntilTheReset) {
    GetGUIProperties().UseRibbon = false;
    QMainWindow* shell = &Start().Shell();
    Customize([&](QWidget& dialog) {
        // The check box of a bar appears once the bar has commands. Databases starts empty and
        // gets its box after the additions.
        EXPECT_FALSE(Child<QCheckBox>(dialog, "chDatabases").isVisible());
        auto& bar = Child<QComboBox>(dialog, "cbToolbar");
        bar.setCurrentText("Databases");
        for (const QString caption : {"About...", "Begin a group", "Exit"})
            AddCommand(dialog, caption);
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chDatabases").isVisible());
        Screenshots(dialog, "customize");
        bar.setCurrentText("Tools");
        // Tools holds a single command, so one removal empties it and the bar is hidden from then
        // on.
        Click(dialog, "buRemoveCommand");
        EXPECT_EQ(Child<QListWidget>(dialog, "lbToolbarCommands").count(), 0);
    });
    // The group entry is stored as a dash between the names of the two commands.
    const QStringList added{"aAbout", "-", "aExit"};
    // The first pass checks the window that was customized, the second a restarted one. The start
    // at the end of the second pass provides the window for the reset.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(BarItemNames(*FindBar(*shell, "Databases")), added);
        EXPECT_FALSE(FindBar(*shell, "Databases")->isHidden());
        EXPECT_TRUE(FindBar(*shell, "Tools")->isHidden());
        shell = &Start().Shell();
    }

    Customize([](QWidget& dialog) {
        for (TLinkLabel* link : dialog.findChildren<TLinkLabel*>()) {
            if (link->text() == "Reset to defaults")
                link->Click();
        }
    });
    EXPECT_TRUE(BarItemNames(*FindBar(*shell, "Databases")).isEmpty());
    EXPECT_TRUE(FindBar(*shell, "Databases")->isHidden());
    EXPECT_EQ(BarItemNames(*FindBar(*shell, "Tools")), QStringList("aOptions"));
    EXPECT_FALSE(FindBar(*shell, "Tools")->isHidden());
}

TEST_F(MainWindow, TheUsersOwnToolbarsAreMadeRenamedKeptAndDeleted) {
    GetGUIProperties().UseRibbon = false;
    QMainWindow* shell = &Start().Shell();
    // Answers for three prompts across both dialogs: the first new bar, the second new bar, whose
    // blank name is refused, and the later renaming.
    dialogs_.Texts = {"Mine", " ", "Ours"};
    Customize([](QWidget& dialog) {
        Click(dialog, "buNewToolbar");
        EXPECT_EQ(Child<QComboBox>(dialog, "cbToolbar").currentText(), "Mine");
        EXPECT_TRUE(Button(dialog, "buRenameToolbar").isEnabled());
        AddCommand(dialog, "About...");
        Click(dialog, "buNewToolbar"); // a blank name makes no bar
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chUserBar1").isVisible());
        Screenshots(dialog, "customize_own");
    });
    ASSERT_TRUE(FindBar(*shell, "UserBar1"));
    EXPECT_FALSE(FindBar(*shell, "UserBar2"));

    shell = &Start().Shell();
    QToolBar* mine = FindBar(*shell, "UserBar1");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->windowTitle(), "Mine");
    EXPECT_EQ(BarItemNames(*mine), QStringList("aAbout"));
    EXPECT_FALSE(mine->isHidden());

    // The first deletion is declined and the bar stays in the list; the second is confirmed. Bars
    // that the program brings along, such as Tools, cannot be deleted at all.
    dialogs_.Buttons = {"No", "Yes"};
    Customize([](QWidget& dialog) {
        auto& bars = Child<QComboBox>(dialog, "cbToolbar");
        bars.setCurrentText("Tools");
        EXPECT_FALSE(Button(dialog, "buDeleteToolbar").isEnabled());
        bars.setCurrentText("Mine");
        Click(dialog, "buRenameToolbar");
        EXPECT_EQ(bars.currentText(), "Ours");
        Click(dialog, "buDeleteToolbar");
        EXPECT_NE(bars.findText("Ours"), -1);
        Click(dialog, "buDeleteToolbar");
        EXPECT_EQ(bars.findText("Ours"), -1);
    });
    EXPECT_FALSE(FindBar(*shell, "UserBar1"));
    // Started once more, because a bar could vanish from the window and still come back from the
    // stored layout.
    shell = &Start().Shell();
    EXPECT_FALSE(FindBar(*shell, "UserBar1"));
}

TEST_F(MainWindow, ClosingAsksTheUserAndEveryChild) {
    GetGUIProperties().Confirmations()->ExitApp = true;
    TTestMain& main = Start();
    TNotesWindow& notes = GetFormManager().OpenWindow<TNotesWindow>();
    // Two answers serve three attempts. The first is cancelled; the second is confirmed with the
    // box ticked, but the child refuses; the third asks nothing, because the tick already holds
    // although that exit failed. Hence two messages in the end.
    dialogs_.Buttons = {"Cancel", "OK"};
    EXPECT_FALSE(main.close());
    notes.MayClose = false;
    dialogs_.Tick = true;
    EXPECT_FALSE(main.close());
    notes.MayClose = true;
    EXPECT_TRUE(main.close());
    EXPECT_EQ(dialogs_.Messages, QStringList(2, "Do you really want to exit from ASA Morvane?"));
}

TEST_F(MainWindow, AnOptionThatNeedsARestartSaysSoOnce) {
    TTestMain& main = Start();
    // Each option is changed in a dialog of its own, so two changes need a restart while the
    // message may appear once.
    for (const char* option : {"chUseRibbon", "chUseMDI"}) {
        DriveModal([&] { main.Action("aOptions")->trigger(); },
                   [&](QWidget& dialog) {
                       Screenshots(dialog, "options");
                       Click(dialog, option);
                       Click(dialog, "OK");
                   });
        Settle();
    }
    EXPECT_FALSE(GetGUIProperties().UseRibbon);
    EXPECT_EQ(dialogs_.Messages, QStringList{"Your changes come into effect after application restart."});
}

TEST_F(MainWindow, OnlyAClosableSplashCanBeDismissed) {
    for (const bool closable : {false, true}) {
        GetFormManager().ShowSplash(closable);
        // A QPointer becomes null when its widget is deleted, so it can be asked afterwards
        // whether Escape removed the splash.
        const QPointer<QWidget> splash = QApplication::activeWindow();
        ASSERT_TRUE(splash);
        Screenshot(*splash, "splash");
        QTest::keyClick(splash, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(splash.isNull(), closable);
    }
}

} // namespace
} // namespace morvane
