#pragma once

#include "metadata/connection/eng_connection.h"

namespace morvane {

class TDBAStatementParser;
class TMetaStatement;

/// Runs the script of a script window: inside a transaction, counting its errors, on a shared or a private connection.
class TDBAScriptProcessor {
public:
    explicit TDBAScriptProcessor(bool showServerOutput = false);
    ~TDBAScriptProcessor();

    /// Unless shared, it connects a copy of the connection, which is closed after each run.
    void SetConnection(TEngConnection& connection, bool shared);
    void ReleaseConnection();
    TEngConnection* Connection() const { return connection_; }
    /// Holds the statements of the last run.
    TDBAStatementParser& Parser() const { return *parser_; }

    /// With StopOnError the first failure is raised, after the transaction has been ended.
    void RunText(const QString& script);
    int ErrorCount() const { return errorCount_; }
    qint64 ElapsedMilliseconds() const { return elapsed_; }
    QStringList FetchServerOutput() const;
    QString GetServerOutputText() const;

    bool StopOnError = false;
    bool RollbackOnError = false;
    bool StartTransactionBeforeExecute = true;
    bool ShowServerOutput;
    std::function<void(TMetaStatement&)> OnStatementDone;
    std::function<void(TMetaStatement&, const EError&)> OnStatementError;

private:
    void ExecuteScript(const QString& script);
    void RunBatch(const QString& script);
    void EndTransaction(bool failed);
    void CollectOutput(bool on) const;
    IServerOutput* ServerOutput() const { return dynamic_cast<IServerOutput*>(connection_); }

    std::unique_ptr<TDBAStatementParser> parser_;
    TOwned<TEngConnection> privateConnection_;
    TEngConnection* connection_ = nullptr;
    int errorCount_ = 0;
    qint64 elapsed_ = 0;
};

} // namespace morvane
