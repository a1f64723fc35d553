#include "metadata/scripts/batch_sql.h"

#include "core/io/char_stream.h"
#include "core/text/strings.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/scripts/sql_routines.h"
#include "platform/files/file.h"

#include <QFile>

namespace morvane {

namespace {

constexpr int kFileBufferChars = 1 << 20;

} // namespace

TNvBatchSQL::TNvBatchSQL(TEngConnection& connection, TStatementParserClass splitterClass)
    : connection_(connection),
      splitterClass_(splitterClass ? std::move(splitterClass) : connection.GetSplitterClass()) {}

void TNvBatchSQL::Execute(const QString& script) {
    TWideStringCharStream stream(script);
    Execute(stream);
}

void TNvBatchSQL::ExecuteFile(const QString& fileName, int codePage) {
    const std::unique_ptr<QFile> file = OpenInputFile(StripDoubleQuotes(fileName));
    TGpWideCharStream stream(*file, kFileBufferChars, codePage);
    Execute(stream);
}

void TNvBatchSQL::Execute(TWideCharStream& script) {
    const std::unique_ptr<TStatementParser> splitter = splitterClass_(script);
    while (!splitter->IsEof()) {
        const QString statement = ReadStatement(*splitter);
        if (!statement.isEmpty() && !RunStatement(statement))
            return;
    }
}

// Empty for a piece that holds nothing but blanks and comments.
QString TNvBatchSQL::ReadStatement(TStatementParser& splitter) const {
    try {
        const QString text = splitter.GetNextStatement().GetText().trimmed();
        return HoldsCode(text) ? text : QString();
    } catch (const EError& error) {
        ReportError({}, error);
        throw;
    }
}

bool TNvBatchSQL::RunStatement(const QString& statement) const {
    try {
        if (OnExecuteStatement)
            OnExecuteStatement(statement);
        else
            connection_.Execute(statement);
    } catch (const EAbort&) {
        throw;
    } catch (const EError& error) {
        const bool goOn = ReportDone(statement);
        ReportError(statement, error);
        if (stopOnError_)
            throw;
        return goOn;
    }
    return ReportDone(statement);
}

bool TNvBatchSQL::ReportDone(const QString& statement) const {
    bool stop = false;
    if (OnStatementDone)
        OnStatementDone(statement, stop);
    return !stop;
}

void TNvBatchSQL::ReportError(const QString& statement, const EError& error) const {
    if (OnStatementError)
        OnStatementError(statement, error);
}

} // namespace morvane
