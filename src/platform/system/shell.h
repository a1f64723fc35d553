/// The desktop and other programs, behind a seam so that a test can answer for them.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

namespace morvane {

struct TProcessResult {
    /// -1 when the program could not start, was killed or took too long.
    int ExitCode = 0;
    /// Both of its outputs, or why it did not run.
    QString Output;
};

/// Answers at once: the exit code of a started program (-1 when it was killed), or nothing while it runs.
using TProcessWatch = std::function<std::optional<int>()>;

/// Arguments are handed over as a list, never through a command interpreter.
struct TShell {
    /// Opens a file, a folder or a link in the user's program for it. Windows replace it by the desktop's own service.
    std::function<bool(const QString& fileOrLink)> Open;
    std::function<bool(const QString& file)> Print;
    /// Starts a program that outlives this one, and does not wait for it.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> Start;
    /// The same for a program whose outcome matters. One that cannot start raises.
    std::function<TProcessWatch(const QString& program, const QStringList& arguments, const QString& folder)> Watch;
    /// Runs a short-lived program to its end.
    std::function<TProcessResult(const QString& program, const QStringList& arguments)> Run;
};

TShell& Shell();

/// Puts the seam back as it was when the object goes; a test changes Shell() meanwhile.
class TShellOverride {
public:
    TShellOverride() : saved_(Shell()) {}
    ~TShellOverride() { Shell() = saved_; }
    Q_DISABLE_COPY_MOVE(TShellOverride)

private:
    TShell saved_;
};

/// Whether windows can be shown: false under cron.
bool HasDisplay();
QString CurrentUserName();
QString MachineName();
/// $XDG_CONFIG_HOME, or its default.
QString ConfigHome();

} // namespace morvane
