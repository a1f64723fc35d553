#include "metadata/scripts/script_processor.h"

#include "core/tasks/clean_up.h"
#include "metadata/connection/connection_factory.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/scripts/eng_batch.h"
#include "metadata/scripts/sql_routines.h"
#include "sqltext/script/statement_parser.h"

#include <QElapsedTimer>

namespace morvane {

TDBAScriptProcessor::TDBAScriptProcessor(bool showServerOutput)
    : ShowServerOutput(showServerOutput), parser_(GetDBACoreClassManager().CreateStatementParser(nullptr)) {}

TDBAScriptProcessor::~TDBAScriptProcessor() = default;

void TDBAScriptProcessor::SetConnection(TEngConnection& connection, bool shared) {
    ReleaseConnection();
    if (!shared) {
        TOwned<TEngConnection> copy = GetDBACoreClassManager().GetConnectionFactory().CreateConnection();
        copy->Assign(connection);
        copy->Connect();
        privateConnection_ = std::move(copy);
    }
    connection_ = shared ? &connection : privateConnection_.get();
    parser_->SetConnection(connection_);
}

void TDBAScriptProcessor::ReleaseConnection() {
    parser_->SetConnection(nullptr);
    connection_ = nullptr;
    privateConnection_.reset();
}

void TDBAScriptProcessor::RunText(const QString& script) {
    if (!connection_)
        throw EInvalidConnectionState();
    connection_->Connect();
    const bool autoCommit = connection_->GetAutoCommit();
    if (StopOnError && RollbackOnError)
        connection_->SetExplicitTransactions(true);

    QElapsedTimer timer;
    timer.start();
    CollectOutput(true);
    RunThenCleanUp([&] { ExecuteScript(script); },
                   [&] {
                       elapsed_ = timer.elapsed();
                       CollectOutput(false);
                       if (privateConnection_)
                           privateConnection_->Disconnect();
                       // The other users of a shared connection count on their statements being committed.
                       if (connection_->GetAutoCommit() != autoCommit)
                           connection_->SetAutoCommit(autoCommit);
                   });
}

void TDBAScriptProcessor::ExecuteScript(const QString& script) {
    errorCount_ = 0;
    parser_->ParseText(script);
    if (StartTransactionBeforeExecute && !connection_->InTransaction())
        connection_->StartTransaction();
    RunOrCleanUp([&] { RunBatch(script); }, [this] { EndTransaction(true); });
    EndTransaction(errorCount_ > 0);
}

void TDBAScriptProcessor::RunBatch(const QString& script) {
    // The batch does not count what is only a comment.
    QList<TMetaStatement*> sent;
    for (int i = 0; i < parser_->GetCount(); ++i) {
        if (TMetaStatement* statement = parser_->GetStatement(i); HoldsCode(statement->GetText()))
            sent.append(statement);
    }

    TEngBatch batch(connection_);
    batch.SetSQL(script);
    batch.SetStopOnError(StopOnError);
    batch.OnStatement = [&](int index, const QString&) {
        if (TMetaStatement* statement = sent.value(index); statement && OnStatementDone)
            OnStatementDone(*statement);
    };
    batch.OnStatementError = [&](int index, const EError& error, const QString&) {
        ++errorCount_;
        if (TMetaStatement* statement = sent.value(index); statement && OnStatementError)
            OnStatementError(*statement, error);
    };
    batch.ExecuteScript();
}

void TDBAScriptProcessor::EndTransaction(bool failed) {
    if (!connection_->InTransaction())
        return;
    if (failed && RollbackOnError)
        connection_->Rollback();
    else
        connection_->Commit();
}

void TDBAScriptProcessor::CollectOutput(bool on) const {
    if (IServerOutput* output = ServerOutput(); output && ShowServerOutput)
        output->SetOutputEnabled(on);
}

QStringList TDBAScriptProcessor::FetchServerOutput() const {
    return ServerOutput() ? ServerOutput()->FetchOutput() : QStringList();
}

QString TDBAScriptProcessor::GetServerOutputText() const {
    return ServerOutput() ? ServerOutput()->GetOutputText() : QString();
}

} // namespace morvane
