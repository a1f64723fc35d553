/*
 * Supplies the functions behind Shell(): detached starts go through QProcess, a watched child
 * through posix_spawn, and a short run waits for its merged output. Open and Print call
 * Shell().Start rather than Start itself, so whoever replaces that one member also catches what
 * they would launch. The functions after Shell() ask the environment, the user database and Qt
 * about the session.
 */
#include "platform/system/shell.h"

#include "platform/errors.h"
#include "platform/text/format.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane {
namespace {

constexpr int kRunTimeoutMs = 60'000;

bool Start(const QString& program, const QStringList& arguments, const QString& folder) {
    return QProcess::startDetached(program, arguments, folder);
}

// QProcess either kills its child with itself or never learns how it ended.
TProcessWatch Watch(const QString& program, const QStringList& arguments, const QString& folder) {
    // argv points into these arrays, so the list must be complete before the pointers are taken
    // and must outlive the spawn.
    QByteArrayList words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words += QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own keeps the terminal's Ctrl+C and hang-up from the child.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder));
    pid_t child = 0;
    // posix_spawn returns the error number itself and does not search PATH.
    const int error = posix_spawn(&child, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw EError(Format("Cannot start \"%s\". %s", program, qt_error_string(error)));

    return [child]() -> std::optional<int> {
        int status = 0;
        // The call that sees the end also reaps the child, so the caller must keep that answer: a
        // later call finds no child and gives -1.
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == 0)
            return {};
        return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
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
    // An existing file wins over a scheme, so a file named "a:b" is opened as a file.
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
    // The order must be that of TShell's members; Open and Print have the same signature, so the
    // compiler would not notice a swap.
    static TShell shell{Open, Print, Start, Watch, Run};
    return shell;
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString CurrentUserName() {
    passwd entry{};
    passwd* found = nullptr;
    // Holds the strings that entry points to, so the name is copied out before it goes.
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
