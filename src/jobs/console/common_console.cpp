/*
 * Runs one template unattended and turns the outcome into a log and an exit code. Run opens the
 * log and watches for signals, then RunLogged writes the header, loads the template, executes it
 * and calls AfterRun. A template that fails to load ends the run before Execute and AfterRun. A
 * signal takes a path of its own through EndJobBySignal, which never returns to the job.
 */
#include "jobs/console/common_console.h"

#include "core/text/lines.h"
#include "jobs/application/data_module.h"
#include "jobs/common/job_log.h"
#include "operations/source_objects.h"
#include "platform/files/file.h"
#include "platform/system/termination.h"
#include "platform/text/format.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace morvane {

void WriteToStandardError(const QString& line) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
}

TmvCommonConsole::TmvCommonConsole(QString logFileName)
    : connect_(GetDataModule().CreateConnectionDescriptor()), logFileName_(std::move(logFileName)) {}

QString TmvCommonConsole::GetCaption() const {
    return Format(GetCaptionFormat(), GetDataModule().GetConstants().DisplayName);
}

TExitCode TmvCommonConsole::Run(const QString& templateFileName) {
    try {
        // Must come before the logger is made, which may already replace the file's content.
        // Comparing the file infos also finds one file under two spellings of its path, and that
        // comparison is meaningful only for existing files.
        if (QFileInfo::exists(logFileName_) && QFileInfo(logFileName_) == QFileInfo(templateFileName))
            throw EFileError(Format("The log would overwrite the template %s", templateFileName));
        logger_ = std::make_unique<TStreamLogger>(logFileName_);
        // The job's connections and files are closed after its last line, and a signal then is the job's end too.
        WatchTerminationToTheEnd([log = logFileName_](const char* signal) { EndJobBySignal(log, signal); });
        return RunLogged(templateFileName);
    } catch (const std::exception& error) {
        // The log may be the very thing that failed, so the reason goes to standard error.
        WriteToStandardError(ErrorLine(ErrorMessage(error)));
        return ecJobFailed;
    }
}

namespace {

// Answers 0 for a file that is empty or cannot be read, which the caller treats as a line not yet
// ended.
char ReadLastByte(const QString& fileName) {
    QFile file(fileName);
    char last = 0;
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1))
        file.getChar(&last);
    return last;
}

} // namespace

void EndJobBySignal(const QString& logFileName, const char* signal) {
    // The job's thread is in the middle of its work, so the logger is not to be touched; every line of it is in the
    // file already.
    const QString line = ErrorLine(Format("The job was ended by the signal %s", signal));
    if (logFileName.isEmpty()) {
        WriteToStandardError(line);
        // Leaves without destructors or exit handlers, which could touch the work that the signal
        // interrupted.
        std::_Exit(ecJobFailed);
    }
    try {
        // A log that its logger closed ends in a line break already.
        const bool ended = ReadLastByte(logFileName) == '\n';
        TOutputFile log(logFileName, TWriteMode::Append);
        // A log that stops in the middle of a line gets a break first, so the error stands on its
        // own line.
        log.Write(QString((ended ? QString() : kLineBreak) + line + kLineBreak).toUtf8());
        log.Close();
    } catch (const EFileError&) {
        WriteToStandardError(line);
    }
    std::_Exit(ecJobFailed);
}

TExitCode TmvCommonConsole::RunLogged(const QString& templateFileName) {
    GetDataModule().WriteLogHeader(*logger_);
    if (!ReadTemplate(templateFileName))
        return ecBadTemplate;
    const bool success = ExecuteLogged();
    // Reached after a raised error too, because ExecuteLogged turns it into false.
    AfterRun(success);
    return success ? ecSuccess : ecJobFailed;
}

bool TmvCommonConsole::ReadTemplate(const QString& fileName) {
    // Also refuses a directory, which exists but is no template.
    if (!QFileInfo(fileName).isFile()) {
        LogStep(*logger_, ErrorLine(Format("Template file %s does not exist", fileName)));
        return false;
    }
    LogStep(*logger_, Format("Reading template file %s", fileName));
    try {
        LoadTemplate(fileName);
        return true;
    } catch (const std::exception& error) {
        LogError(*logger_, ErrorMessage(error));
        return false;
    }
}

bool TmvCommonConsole::ExecuteLogged() {
    try {
        return Execute() == 0;
    } catch (const std::exception& error) {
        LogError(*logger_, ErrorMessage(error));
        return false;
    }
}

qint64 TmvCommonConsole::ReportMissing(const QStringList& names) const {
    for (const QString& name : names)
        LogError(*logger_, MissingObjectMessage(name));
    return names.size();
}

} // namespace morvane
