/// A template that runs unattended: it needs no display, and tells its outcome by a log and an exit code.
#pragma once

#include "core/io/logger.h"
#include "jobs/common/common_connect.h"

namespace morvane {

enum TExitCode { ecSuccess = 0, ecJobFailed = 1, ecBadTemplate = 3 };

class TmvCommonConsole {
public:
    /// The data module must exist.
    explicit TmvCommonConsole(QString logFileName);
    virtual ~TmvCommonConsole() = default;

    /// Raises nothing. Every reason for a failure is in the log, or on standard error when the log itself fails.
    TExitCode Run(const QString& templateFileName);
    /// Such as "Data Export for SQL Anywhere".
    QString GetCaption() const;

protected:
    virtual QString GetCaptionFormat() const = 0;
    virtual void LoadTemplate(const QString& fileName) = 0;
    /// Answers the number of errors, which it has logged. What it raises is logged and counted here.
    virtual qint64 Execute() = 0;
    /// Runs after Execute, however that ended, with the log complete.
    virtual void AfterRun(bool /*success*/) {}

    TMetaDatabase& GetDatabase() const { return connect_->GetDatabase(); }
    TLogger& Logger() const { return *logger_; }
    const QString& LogFileName() const { return logFileName_; }
    /// Logs an error for each name, and answers their number.
    qint64 ReportMissing(const QStringList& names) const;

private:
    TExitCode RunLogged(const QString& templateFileName);
    bool ReadTemplate(const QString& fileName);
    bool ExecuteLogged();

    TOwned<TmvCommonConnect> connect_;
    QString logFileName_;
    std::unique_ptr<TStreamLogger> logger_;
};

void WriteToStandardError(const QString& line);

/// Says which signal ended the job, since nothing else will, and ends the process: in the log, or on standard error
/// while the job has no log yet.
[[noreturn]] void EndJobBySignal(const QString& logFileName, const char* signal);

} // namespace morvane
