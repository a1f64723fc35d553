#include "tools/sql/script_file_runner.h"
#include "tools/sql/script_file_splitter.h"

#include "core/io/char_stream.h"
#include "core/io/zip_stream.h"
#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/scripts/batch_sql.h"
#include "platform/files/file.h"
#include "platform/files/gzip.h"
#include "platform/text/format.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace morvane {
namespace {

constexpr int kReadBufferBytes = 1 << 20;

/// A failure that stopped the run after it was listed as a statement's.
class EListedStop : public EError {
public:
    using EError::EError;
};

std::unique_ptr<QIODevice> OpenScript(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"gz")
        return std::make_unique<TGzipReader>(fileName);
    if (suffix == u"zip")
        return std::make_unique<TZipStream>(fileName);
    return OpenInputFile(fileName);
}

// Opening is what tells a script that is not there from one that cannot be run.
bool CanOpenForReading(const QString& fileName) {
    QFile file(fileName);
    return !fileName.isEmpty() && QFileInfo(fileName).isFile() && file.open(QIODevice::ReadOnly);
}

QString ElapsedText(qint64 milliseconds) {
    return QTime(0, 0).addMSecs(milliseconds).toString("hh:mm:ss");
}

} // namespace

bool IsScriptArchive(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.compare(u"zip", Qt::CaseInsensitive) == 0 || suffix.compare(u"gz", Qt::CaseInsensitive) == 0;
}

QString TScriptRunResult::OutcomeText() const {
    if (!Opened)
        return LookupLangString("langCannotOpenSpecifiedFile", "Cannot open specified file.");
    if (Aborted)
        return LookupLangString("langCancelled", "Canceled.");
    if (!FailureText.isEmpty())
        return FailureText + " (" + ElapsedText(ElapsedMilliseconds) + ").";
    const QString outcome =
        ErrorCount > 0 ? Format(LookupLangString("langCompletedWithError", "Completed with %d error(s)"), ErrorCount)
                       : LookupLangString("langCompleted", "Completed");
    return outcome + " (" + ElapsedText(ElapsedMilliseconds) + ").";
}

TScriptFileRunner::TScriptFileRunner(TEngConnection& connection, TStatementParserClass splitterClass)
    : connection_(connection),
      splitterClass_(splitterClass ? std::move(splitterClass) : MakeStatementParser<TScriptFileSplitter>) {}

void TScriptFileRunner::Abort() {
    aborted_ = true;
    // An endless procedure or a long query would otherwise run on, and the run with it.
    connection_.CancelRequest();
}

TScriptRunResult TScriptFileRunner::Run(const QString& fileName) {
    aborted_ = false;
    TScriptRunResult result;
    QElapsedTimer timer;
    timer.start();
    const QString path = StripDoubleQuotes(fileName);
    if (!CanOpenForReading(path)) {
        result.Opened = false;
        result.Failed = true;
        return result;
    }
    try {
        Execute(path, result);
    } catch (const EAbort&) {
        result.Aborted = true;
    } catch (const std::exception& error) {
        result.Failed = true;
        // A statement's failure that stopped the run has been listed already; one of the run itself, such as an
        // archive without files or a damaged one, is no statement's and goes to the outcome.
        if (!dynamic_cast<const EListedStop*>(&error))
            result.FailureText = ErrorMessage(error);
    }
    result.Aborted = result.Aborted || aborted_;
    result.ElapsedMilliseconds = timer.elapsed();
    return result;
}

void TScriptFileRunner::Execute(const QString& fileName, TScriptRunResult& result) {
    // A connection that another run left closed, or in a transaction of its own, would run nothing for good.
    const bool wasConnected = connection_.IsConnected();
    connection_.Connect();
    const bool autoCommit = connection_.GetAutoCommit();
    connection_.SetAutoCommit(true);
    const auto restore = [&] {
        if (!wasConnected)
            connection_.Disconnect();
        else if (connection_.IsConnected())
            connection_.SetAutoCommit(autoCommit);
    };

    try {
        // Editors save UTF-8 without a mark, which the code page of the locale would garble, so such a script is
        // read once to see whether it is UTF-8.
        const bool isUtf8 = CodePage == kCodePageAnsi && HoldsUtf8(*OpenScript(fileName));
        const std::unique_ptr<QIODevice> script = OpenScript(fileName);
        TGpWideCharStream stream(*script, kReadBufferBytes, isUtf8 ? kCodePageUtf8 : CodePage);
        TNvBatchSQL batch(connection_, splitterClass_);
        batch.SetStopOnError(StopOnError);
        bool listed = false;
        // The batch tells a statement done before it tells its failure.
        int done = 0;
        batch.OnStatementDone = [&](const QString&, bool& stop) {
            ++done;
            listed = false;
            stop = aborted_;
        };
        batch.OnStatementError = [&](const QString& statement, const EError& error) {
            listed = true;
            // The statement that Abort cancelled did not fail.
            if (!aborted_)
                ReportError(error.Message(), statement.isEmpty() ? 0 : done, result);
        };
        try {
            batch.Execute(stream);
        } catch (const EAbort&) {
            throw;
        } catch (const EError& error) {
            // The batch raises what it has just reported, or a failure of its own, such as a read error.
            if (listed)
                throw EListedStop(error.Message());
            throw;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TScriptFileRunner::ReportError(const QString& message, int statementNumber, TScriptRunResult& result) const {
    ++result.ErrorCount;
    if (OnError)
        OnError(message, statementNumber);
}

} // namespace morvane
