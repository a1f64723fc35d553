/*
 * Builds the main window's commands and moves the program between window and tray. The constructor
 * registers one action for each wizard and two for the scheduler; the menu, toolbar and ribbon
 * overrides then refer to them by name, mostly adding the base window's entries after their own.
 * Start comes after construction and chooses window or tray icon. From then on, minimizing hides
 * the window behind the icon, and a click there brings it back.
 */
#include "wizard/main_window/morvane_main.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/manager/form_manager.h"
#include "gui/progress/operation_progress.h"
#include "gui/start_page/welcome_page.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "platform/text/format.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"
#include "wizard/main_window/start_page.h"
#include "wizard/main_window/tray_menu.h"
#include "wizard/scheduler/task_scheduler.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>

namespace morvane {
namespace {

// The names under which CreateSchedulerActions registers its actions; both places must agree.
const QStringList kSchedulerActions = {"aTaskScheduler", "aAddScheduledTask"};

// Kind number 3 gives "bbWizard3". Registering and looking up both go through here, so the names
// cannot drift apart.
QString WizardActionName(const TmvWizardItem& kind) {
    return "bbWizard" + QString::number(kind.Kind);
}

// Answers the window so that a caller can go on with it, as "aAddScheduledTask" does with AddTask.
TfmMorvaneTaskScheduler& OpenTaskScheduler() {
    auto& window = GetFormManager().OpenWindow<TfmMorvaneTaskScheduler>();
    window.RefreshWindow();
    return window;
}

// Only progress windows that are top-level widgets are found; one embedded in another window would
// be passed over.
void CancelRunningOperations() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<TfmOperationProgress*>(window))
            progress->Cancel();
    }
}

} // namespace

TfmMorvaneMain::TfmMorvaneMain() : tray_(NewControl<QSystemTrayIcon>("TrayIcon", LogoImage(), this)) {
    for (const TmvWizardItem& kind : GetDataModule().GetWizardItems())
        CreateWizardAction(kind);
    CreateSchedulerActions();
    CreateTrayIcon();
}

void TfmMorvaneMain::CreateWizardAction(const TmvWizardItem& kind) {
    const QString hint = Format(LookupLangString("langRunWizard", "Run %s Wizard"), kind.Caption);
    // The action keeps a reference to the wizard item, not a copy, so the data module's items must
    // outlive the actions and stay where they are in memory.
    MainActions().Add({.Name = WizardActionName(kind),
                       .Caption = IsRibbonMode() ? kind.Caption : hint,
                       .OnExecute = [&kind] { kind.OpenWizard(false); },
                       .Icon = MenuImage(kind.ImageIndex),
                       .Hint = hint});
    wizardActions_.append(WizardActionName(kind));
}

void TfmMorvaneMain::CreateSchedulerActions() {
    MainActions().Add({.Name = "aTaskScheduler",
                       .Caption = LookupLangString("langTaskScheduler", "Task scheduler"),
                       .OnExecute = &OpenTaskScheduler,
                       .Icon = MenuImage(495)});
    MainActions().Add({.Name = "aAddScheduledTask",
                       .Caption = LookupLangString("langAddTask", "Add task"),
                       .OnExecute = [] { OpenTaskScheduler().AddTask(); },
                       .Icon = MenuImage(496)});
}

void TfmMorvaneMain::CreateTrayIcon() {
    tray_->setToolTip(GetAppSettings().GetApplicationTitle());
    tray_->setContextMenu(new TTrayMenu([this] { ShowFromTray(); }, Action("aExit"), this));
    Connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger is a plain click. Other reasons, such as the request for the context menu, must
        // not bring up the window.
        if (reason == QSystemTrayIcon::Trigger)
            ShowFromTray();
    });
}

void TfmMorvaneMain::Start() {
    Initialize();
    if (GetFormManager().ShowMainWindow) {
        show();
    } else if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_->show();
    } else {
        // Hidden, the program could not be reached at all.
        showMinimized();
    }
}

void TfmMorvaneMain::changeEvent(QEvent* event) {
    TfmMDIMain::changeEvent(event);
    // Later, since the window manager is still at work on the window.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        Post(this, [this] { MinimizeToTray(); });
}

// Runs some time after the event that asked for it, so the state is tested again: the user may
// have restored the window meanwhile. Without a tray the window stays minimized in the task bar.
void TfmMorvaneMain::MinimizeToTray() {
    // An open dialog would block the tray's menu, and could not be reached from the task bar either.
    if (!isMinimized() || !QSystemTrayIcon::isSystemTrayAvailable() || QApplication::activeModalWidget())
        return;
    // The icon appears before the window goes, so there is a way back at each moment.
    tray_->show();
    hide();
}

void TfmMorvaneMain::ShowFromTray() {
    // Only the minimized flag is removed, so a window that was maximized before comes back
    // maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    tray_->hide();
}

// Each step has a guard of its own, so that a failed save keeps neither the other save nor the
// cancelling from its turn. The exit stands last, after the state has been saved.
void TfmMorvaneMain::Terminate() {
    RunGuarded([this] { SaveState(); });
    RunGuarded([this] { SaveSettings(); });
    // A run would hold the program until the system killed it, in the middle of a row.
    RunGuarded(&CancelRunningOperations);
    // Unlike quit, this asks no window, and ends the loops of modal ones too.
    QApplication::exit();
}

void TfmMorvaneMain::ShowBackgroundError(const QString& message) {
    Shell().statusBar()->showMessage(message);
    // While the window is in the tray its status bar cannot be seen, so the balloon carries the
    // message then.
    if (tray_->isVisible())
        tray_->showMessage(GetDefaultCaption(), message, QSystemTrayIcon::Warning);
}

TfrmWelcomePageContent* TfmMorvaneMain::CreateWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news) {
    return new TfrmMorvaneWelcomePageContent(std::move(news));
}

void TfmMorvaneMain::StartPageCreated() {
    TfrmWelcomePageContent& content = StartPage().Content();
    content.AddCommand(
        LookupLangString("langShowTaskScheduler", "Show task scheduler"),
        LookupLangString("langMorvaneTaskSchedulerDescription", "Displays the task scheduler window to tune the tasks"),
        LargeImage(21), Action("aTaskScheduler")->OnExecute);
    // Like the command above, this takes OnExecute from the registered action, so the page and the
    // menus run the same code. The actions must therefore exist before the page is created.
    content.AddCommand(LookupLangString("langAddMorvaneTask", "Add scheduled task"),
                       LookupLangString("langAddMorvaneTaskDescription", "Adds a new scheduled task to the software"),
                       LargeImage(22), Action("aAddScheduledTask")->OnExecute);
}

void TfmMorvaneMain::FillMainMenu(QMenuBar& menuBar) {
    // Added before the base class adds its menus, which puts File first in the bar.
    LinkActions(*menuBar.addMenu(LookupLangString("langFile", "File")), wizardActions_ + QStringList{"-", "aExit"});
    TfmMDIMain::FillMainMenu(menuBar);
}

void TfmMorvaneMain::FillCustomBarItems(QMenu& toolsMenu) {
    LinkActions(toolsMenu, kSchedulerActions);
}

void TfmMorvaneMain::CreateClassicToolbars() {
    LinkActions(CreateToolbar(LookupLangString("langFile", "File"), "File"), wizardActions_);
    TfmMDIMain::CreateClassicToolbars();
}

void TfmMorvaneMain::FillOptionsBar(QToolBar& bar) {
    LinkActions(bar, kSchedulerActions);
    TfmMDIMain::FillOptionsBar(bar);
}

void TfmMorvaneMain::AddApplicationMenuItems(QMenu& menu) {
    LinkActions(menu, wizardActions_);
    TfmMDIMain::AddApplicationMenuItems(menu);
}

void TfmMorvaneMain::FillQuickAccessToolbar(QToolBar& bar) {
    LinkActions(bar, wizardActions_ + QStringList("-") + kSchedulerActions);
    TfmMDIMain::FillQuickAccessToolbar(bar);
}

void TfmMorvaneMain::CreateRibbonToolbars(TRibbonTab& homeTab) {
    TRibbonGroup* group = homeTab.AddGroup("WizardsRibbonToolBar", LookupLangString("langWizards", "Wizards"));
    // Walks the items and not wizardActions_, because each entry also needs the large image of its
    // kind.
    for (const TmvWizardItem& kind : GetDataModule().GetWizardItems())
        group->AddEntry(Action(WizardActionName(kind)), kAllViewLevels, LargeImage(kind.LargeImageIndex));
    TfmMDIMain::CreateRibbonToolbars(homeTab);
}

// The base class is not called here, so this override adds the scheduler's commands and nothing
// else.
void TfmMorvaneMain::FillToolsToolbar(TRibbonGroup& group) {
    AddEntries(group, kSchedulerActions, kAllViewLevels);
}

} // namespace morvane
