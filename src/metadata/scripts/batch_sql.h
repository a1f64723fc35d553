#pragma once

#include "platform/errors.h"
#include "sqltext/script/statement_splitter.h"

namespace morvane {

class TEngConnection;

/// Splits a script and runs its statements one by one. It starts and ends no transaction.
class TNvBatchSQL {
public:
    /// Without a splitter class the connection's own is used.
    explicit TNvBatchSQL(TEngConnection& connection, TStatementParserClass splitterClass = {});

    /// On by default: a failure is reported and then raised. While off, only a script that cannot be split is raised.
    bool GetStopOnError() const { return stopOnError_; }
    void SetStopOnError(bool on) { stopOnError_ = on; }

    void Execute(const QString& script);
    /// Reads the file as it goes, so it may be of any size. A byte-order mark overrules the code page.
    void ExecuteFile(const QString& fileName, int codePage = 0);
    void Execute(TWideCharStream& script);

    /// Fires after every statement, and before OnStatementError for a failed one.
    std::function<void(const QString& statement, bool& stop)> OnStatementDone;
    std::function<void(const QString& statement, const EError& error)> OnStatementError;
    /// When set, it runs the statements instead of the connection.
    std::function<void(const QString& statement)> OnExecuteStatement;

private:
    QString ReadStatement(TStatementParser& splitter) const;
    /// False when a handler asks to stop.
    bool RunStatement(const QString& statement) const;
    bool ReportDone(const QString& statement) const;
    void ReportError(const QString& statement, const EError& error) const;

    TEngConnection& connection_;
    TStatementParserClass splitterClass_;
    bool stopOnError_ = true;
};

} // namespace morvane
