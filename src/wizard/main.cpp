// ASAMorvane: runs a template as a console job, or opens the main window.
#include "platform/errors.h"
#include "platform/system/shell.h"
#include "platform/system/termination.h"
#include "platform/system/trial_run.h"
#include "platform/widgets/dialogs.h"
#include "wizard/jobs/application/app_executer.h"
#include "wizard/jobs/application/data_module.h"
#include "wizard/jobs/common/job_log.h"
#include "wizard/jobs/console/common_console.h"
#include "wizard/main_window/background_process.h"
#include "wizard/window_mode.h"

#include <QApplication>
#include <cstdio>

namespace morvane {
namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

/// Qt ends the process when a display is named and cannot be opened, which must not cost a job its run.
bool CanShowWindows(const TMorvaneAppExecuter& executer, int& argc, char** argv) {
    if (executer.IsGUIRun())
        return HasDisplay() || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (HasDisplay() && SurvivesTrialRun([&] { QGuiApplication trial(argc, argv); }))
        return true;
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    return false;
}

void ShowUsage(bool withWindows) {
    std::puts(qUtf8Printable(GetUsageText()));
    std::fflush(stdout);
    if (withWindows)
        Dialogs().ShowMessage({.Kind = mtInformation, .Text = GetUsageText()});
}

int RunConsole(const TMorvaneAppExecuter& executer) {
    const std::unique_ptr<TmvCommonConsole> job = executer.CreateConsoleJob();
    const QString templateFileName = executer.GetTemplateFileName();
    return RunInBackground(job->GetCaption(), templateFileName, [&] { return job->Run(templateFileName); });
}

int RunMorvaneApplication(const TmvCommonConstants& constants, int& argc, char** argv) {
    const TMorvaneAppExecuter executer(ArgumentsOf(argc, argv));
    const bool withWindows = CanShowWindows(executer, argc, argv);
    const std::unique_ptr<QCoreApplication> application =
        withWindows ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationVersion(MORVANE_VERSION);
    const TOwned<TdmMVCommon> dataModule = StartDataModule(constants);

    if (executer.IsConsoleRun())
        return RunConsole(executer);
    if (executer.IsGUIRun() && withWindows)
        return RunWindowMode(executer.IsTrayRun());
    ShowUsage(withWindows);
    return ecSuccess;
}

} // namespace
} // namespace morvane

int main(int argc, char** argv) {
    using namespace morvane;
    SurviveFailedWrites();
    try {
        return RunMorvaneApplication(ASAConstants(), argc, argv);
    } catch (const std::exception& error) {
        WriteToStandardError(ErrorLine(ErrorMessage(error)));
        return ecJobFailed;
    }
}
