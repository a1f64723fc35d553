/*
 * Runs the whole windowed session: splash screen, main window, background scheduler and event
 * loop. The locals are destroyed in reverse order, and the shutdown depends on that order.
 */
#include "wizard/window_mode.h"

#include "gui/manager/gui_services.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/schedule/sched_server.h"
#include "platform/system/termination.h"
#include "wizard/main_window/demo.h"
#include "wizard/main_window/morvane_main.h"
#include "wizard/main_window/mv_form_manager.h"

#include <QApplication>
#include <QScopeGuard>

namespace morvane {

int RunWindowMode(bool tray) {
    const TGUIServices services;
    TmvFormManager formManager;
    formManager.ShowMainWindow = !tray;
    if (!tray && GetGUIProperties().Preferences()->DisplaySplash)
        formManager.ShowSplash(false);
    OfferDemoTemplates();

    TfmMorvaneMain window;
    TSchedServer& scheduler = GetDataModule().GetSchedulerServer();
    scheduler.OnError = [&window](const QString& message) { window.ShowBackgroundError(message); };
    GetDataModule().SetSchedulerEnabled(true);
    // Declared after the window, so it runs before the window is destroyed, also when Start
    // throws. OnError holds a reference to the window, so the scheduler is disabled and the
    // handler cleared while that reference is still valid.
    const auto stopScheduler = qScopeGuard([&scheduler] {
        GetDataModule().SetSchedulerEnabled(false);
        scheduler.OnError = {};
    });
    const TTerminationWatch termination([&window] { window.Terminate(); });
    window.Start();
    return QApplication::exec();
}

} // namespace morvane
