/// Runs a script straight from a file, which may be as large as the disk: the statements are read and run one by one.
#pragma once

#include "sqltext/script/statement_splitter.h"

#include <atomic>
#include <functional>

namespace morvane {

class TEngConnection;

/// How a run from a file ended.
struct TScriptRunResult {
    /// False when the file could not be opened for reading.
    bool Opened = true;
    bool Aborted = false;
    /// Ended before the end of the script: by an error that stopped it, or one that was not a statement's.
    bool Failed = false;
    int ErrorCount = 0;
    qint64 ElapsedMilliseconds = 0;
    /// The failure that was no statement's, such as an archive without files; it is not listed among the errors.
    QString FailureText;

    /// "Completed with 2 error(s) (00:00:03).", "Canceled.", "Cannot open specified file." or the failure of the
    /// run itself with the time.
    QString OutcomeText() const;
};

/// Runs a plain script file, or the first file of a ".zip" or ".gz" archive, statement by statement on a connection,
/// each as the connection runs single statements. The connection is connected first, with auto-commit on, and left
/// as it was found.
class TScriptFileRunner {
public:
    /// Without a splitter class, statements end at GO lines and at semicolons outside a routine's body.
    explicit TScriptFileRunner(TEngConnection& connection, TStatementParserClass splitterClass = {});

    bool StopOnError = true;
    /// Of the file's text, unless it starts with a byte-order mark. With 0, the page of the locale, a text that is
    /// valid UTF-8 is read as UTF-8.
    int CodePage = 0;

    /// Never raises: every failure of a statement is listed through OnError and counted; a failure of the run itself
    /// ends it as failed, with its text in the result.
    TScriptRunResult Run(const QString& fileName);
    /// Cancels the statement under way and ends the run; safe from any thread.
    void Abort();

    /// Gets the messages of the statements' failures, on the thread that runs it, with the number (from 1) of the
    /// failed statement in the file, or 0 where the server named none.
    std::function<void(const QString& message, int statementNumber)> OnError;

private:
    void Execute(const QString& fileName, TScriptRunResult& result);
    void ReportError(const QString& message, int statementNumber, TScriptRunResult& result) const;

    TEngConnection& connection_;
    TStatementParserClass splitterClass_;
    std::atomic<bool> aborted_ = false;
};

/// Whether the runner reads the file as an archive.
bool IsScriptArchive(const QString& fileName);

} // namespace morvane
