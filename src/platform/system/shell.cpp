#include "platform/system/shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>

namespace morvane {
namespace {

constexpr int kRunTimeoutMs = 60'000;

bool Start(const QString& program, const QStringList& arguments, const QString& folder) {
    return QProcess::startDetached(program, arguments, folder);
}

TProcessResult Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(kRunTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.errorString()};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// Paths are made absolute so that a name beginning with "-" is not taken for an option.
bool Open(const QString& fileOrLink) {
    const QFileInfo file(fileOrLink);
    const bool isLink = !file.exists() && !QUrl(fileOrLink).scheme().isEmpty();
    return Shell().Start("xdg-open", {isLink ? fileOrLink : file.absoluteFilePath()}, {});
}

bool Print(const QString& file) {
    // The print spooler knows text and PDF; office documents need a program that can lay them out.
    const QFileInfo info(file);
    const bool spoolerKnowsIt = QStringList{"pdf", "txt", "csv"}.contains(info.suffix(), Qt::CaseInsensitive);
    if (!spoolerKnowsIt && !QStandardPaths::findExecutable("soffice").isEmpty())
        return Shell().Start("soffice", {"-p", info.absoluteFilePath()}, {});
    return Shell().Start("lp", {info.absoluteFilePath()}, {});
}

} // namespace

TShell& Shell() {
    static TShell shell{Open, Print, Start, Run};
    return shell;
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString CurrentUserName() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found);
    return found ? QString::fromLocal8Bit(found->pw_name) : qEnvironmentVariable("USER");
}

QString MachineName() {
    return QSysInfo::machineHostName();
}

QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace morvane
