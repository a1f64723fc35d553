/// Reads the command line: a console job, the main window, the tray icon, or just the usage text.
#pragma once

#include <QStringList>
#include <memory>

namespace morvane {

class TmvCommonConsole;

class TMorvaneAppExecuter {
public:
    /// The arguments after the program's name; empty ones do not count.
    explicit TMorvaneAppExecuter(QStringList arguments);

    // These need neither the application object nor the data module.
    bool IsTrayRun() const;
    bool IsGUIRun() const { return arguments_.isEmpty() || (arguments_.size() == 1 && IsTrayRun()); }
    bool IsConsoleRun() const;
    bool IsValidCommandLine() const { return IsGUIRun() || IsConsoleRun(); }
    QString GetWizardType() const { return arguments_.value(0); }
    QString GetTemplateFileName() const { return arguments_.value(1); }
    /// The third argument with its time-stamp macros filled in, else the template's name with ".log".
    QString GetLogFileName() const;

    /// The job that a console run's command line names.
    std::unique_ptr<TmvCommonConsole> CreateConsoleJob() const;

private:
    QStringList arguments_;
};

QString GetUsageHtml();
QString GetUsageText();

} // namespace morvane
