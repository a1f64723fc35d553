// ASAMorvane: runs a template as a console job, or opens the main window.
#include "jobs/application/app_executer.h"
#include "jobs/application/data_module.h"
#include "jobs/common/job_log.h"
#include "jobs/console/common_console.h"
#include "platform/errors.h"
#include "platform/system/shell.h"
#include "platform/system/termination.h"
#include "widgets/dialogs.h"
#include "widgets/guard.h"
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

QtMessageHandler previousMessageHandler = nullptr;

/// Opening a platform speaks of its displays, and of the runtime folder of a session that a console job may lack: a
/// job's output shows none of that, only what ends the process.
void QuietWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg)
        previousMessageHandler(type, context, message);
}

/// The platforms that Qt itself would try on this desktop, in its order.
QByteArrayList DesktopPlatforms() {
    QByteArrayList platforms;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        platforms << "wayland";
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms << "xcb";
    return platforms;
}

/// Qt ends the process when it cannot open the display that it is named, which must not cost a job its run. So the
/// platform without a screen stands behind the desktop's, quietly, and nothing is answered when only it opened.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    QByteArrayList platforms = chosen.isEmpty() ? DesktopPlatforms() : chosen.split(';');
    const bool fallsBack = !platforms.contains("offscreen");
    if (fallsBack)
        platforms << "offscreen";
    qputenv("QT_QPA_PLATFORM", platforms.join(';'));
    previousMessageHandler = qInstallMessageHandler(QuietWhileOpening);
    auto application = std::make_unique<TGuardedApplication>(argc, argv);
    qInstallMessageHandler(previousMessageHandler);
    // Programs that the job starts see the environment that it was given.
    if (chosen.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", chosen);
    if (fallsBack && QGuiApplication::platformName() == u"offscreen")
        return nullptr;
    return application;
}

/// A job or the usage text opens a window only where a display can be opened; without one, it runs on Qt Core alone.
std::unique_ptr<QCoreApplication> CreateApplication(const TMorvaneAppExecuter& executer, int& argc, char** argv) {
    if (executer.IsGUIRun() && (HasDisplay() || qEnvironmentVariableIsSet("QT_QPA_PLATFORM")))
        return std::make_unique<TGuardedApplication>(argc, argv);
    if (!executer.IsGUIRun() && HasDisplay()) {
        if (auto application = OpenDisplay(argc, argv))
            return application;
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    }
    return std::make_unique<QCoreApplication>(argc, argv);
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
    // Opening the application and the settings can take a while before the job has its log; a signal then ends the
    // job with a word too, instead of the default action's silent end.
    if (executer.IsConsoleRun())
        WatchTerminationToTheEnd([](const char* signal) { EndJobBySignal(QString(), signal); });
    const std::unique_ptr<QCoreApplication> application = CreateApplication(executer, argc, argv);
    const bool withWindows = qobject_cast<QApplication*>(application.get()) != nullptr;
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
