#include "driver/odbc/odbc_backend.h"

#include "driver/driver_error.h"
#include "driver/odbc/odbc_cursor.h"
#include "driver/odbc/odbc_parameters.h"

#include <QRegularExpression>

namespace morvane {
namespace {

class TOdbcBackend : public IDriverBackend {
public:
    explicit TOdbcBackend(const QString& connectionString) { link_->Connect(connectionString); }
    ~TOdbcBackend() override { link_->Disconnect(); }

    bool Ping() override { return link_->IsAlive(); }
    bool LinkLossReported() const override { return link_->IsBroken(); }
    void Cancel() override { link_->Cancel(); }

    void SetAutoCommit(bool on) override {
        if (on)
            Commit(TDurability::Durable);
        SetDriverAutoCommit(on && !started_);
        autoCommit_ = on;
    }

    void StartTransaction() override {
        SetDriverAutoCommit(false);
        started_ = true;
    }

    bool InTransaction() override { return started_ || hasWork_; }
    // A server's commit is on its disk when it returns.
    void Commit(TDurability) override { EndTransaction(SQL_COMMIT); }
    void Rollback() override { EndTransaction(SQL_ROLLBACK); }

    qint64 Execute(const QString& sql, TParameterValues parameters) override {
        const auto statement = Run(sql, parameters);
        if (!statement)
            return 0;
        // A later statement of a batch reports its failure only when its result is asked for.
        qint64 total = -1;
        do {
            SQLLEN count = -1;
            if (statement->ColumnCount() == 0 && SQL_SUCCEEDED(SQLRowCount(statement->Handle(), &count)) && count >= 0)
                total = std::max<qint64>(total, 0) + count;
        } while (statement->Run(SQLMoreResults));
        hasWork_ = !autoCommit_;
        return total;
    }

    std::unique_ptr<TCursor> Open(const QString& sql, TParameterValues parameters) override {
        auto statement = Run(sql, parameters);
        if (statement && statement->SeekResultSet())
            return std::make_unique<TOdbcCursor>(std::move(statement));
        hasWork_ = statement && !autoCommit_;
        return nullptr;
    }

    /// Out values arrive only after the last result of the call, so the result sets of a call with out parameters
    /// are read to their end and not handed on.
    std::unique_ptr<TCursor> Call(const QString& sql, std::span<TDirectedParameter> parameters) override {
        if (std::ranges::all_of(parameters, [](const auto& p) { return p.Direction == TParameterDirection::In; }))
            return IDriverBackend::Call(sql, parameters);
        const QByteArray text = Statement(sql);
        auto statement = std::make_unique<TOdbcStatement>(link_);
        statement->Run(SQLPrepare, OdbcText(text), text.size());
        const TOdbcParameters bound(*statement, std::span<const TDirectedParameter>(parameters));
        statement->Run(SQLExecute);
        while (statement->Run(SQLMoreResults)) {
        }
        bound.ReadBack(parameters);
        hasWork_ = !autoCommit_;
        return nullptr;
    }

    std::vector<TTableName> Tables() override {
        enum { kOwner = 1, kName, kType };
        auto statement = std::make_unique<TOdbcStatement>(link_);
        statement->Run(SQLTables, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
        TOdbcCursor cursor(std::move(statement));
        std::vector<TTableName> tables;
        for (TRow row; cursor.Fetch(row);)
            if (const QString type = row.at(kType).ToText().toUpper(); type == "TABLE" || type == "VIEW")
                tables.push_back({row[kOwner].ToText(), row[kName].ToText(), type == "VIEW"});
        return tables;
    }

    QStringList PrimaryKey(const TTableName& table) override {
        enum { kColumn = 3, kPosition };
        const QByteArray owner = table.Owner.toUtf8();
        auto statement = std::make_unique<TOdbcStatement>(link_);
        statement->Run(SQLPrimaryKeys, nullptr, 0, owner.isEmpty() ? nullptr : OdbcText(owner), owner.size(),
                       OdbcText(table.Name.toUtf8()), SQL_NTS);
        TOdbcCursor cursor(std::move(statement));
        QMap<qint64, QString> columns;
        for (TRow row; cursor.Fetch(row);)
            columns.insert(row.at(kPosition).ToInteger(), row[kColumn].ToText());
        return columns.values();
    }

    QChar IdentifierQuote() override {
        std::array<char, 8> quote{'"'};
        SQLGetInfo(link_->Handle(), SQL_IDENTIFIER_QUOTE_CHAR, quote.data(), quote.size(), nullptr);
        return quote[0] == ' ' ? QChar() : QLatin1Char(quote[0]);
    }

private:
    void SetDriverAutoCommit(bool on) {
        link_->Check(SQLSetConnectAttr(link_->Handle(), SQL_ATTR_AUTOCOMMIT,
                                       OdbcAttribute(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER));
    }

    void EndTransaction(SQLSMALLINT completion) {
        // A driver whose link broke may have dropped the transaction already, and would call the commit a success.
        if (!link_->IsAlive())
            throw EDriverError("The connection to the server is lost", kErrorNotConnected);
        link_->Check(SQLEndTran(SQL_HANDLE_DBC, link_->Handle(), completion));
        hasWork_ = false;
        if (std::exchange(started_, false) && autoCommit_)
            SetDriverAutoCommit(true);
    }

    /// Auto-commit is the driver's doing, so it has to know of the transactions that a text begins and ends.
    /// True when nothing is left to send.
    bool RunTransactionControl(const QString& sql) {
        static const QRegularExpression kControl(R"(\A\s*(?:(BEGIN\s+TRAN(?:SACTION)?)|(COMMIT)|ROLLBACK))"
                                                 R"((?:\s+(?:WORK|TRAN|TRANSACTION))?\s*;?\s*\z)",
                                                 QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = kControl.match(sql);
        if (!match.hasMatch())
            return false;
        if (match.hasCaptured(1)) {
            // The server hears of it too, since it counts its transactions for @@TRANCOUNT.
            StartTransaction();
            return false;
        }
        match.hasCaptured(2) ? Commit(TDurability::Durable) : Rollback();
        return true;
    }

    static QByteArray Statement(const QString& sql) {
        const QByteArray text = sql.toUtf8();
        // Drivers end a statement there, and would run the part before it.
        if (text.contains('\0'))
            throw EDriverError("The statement holds the character 0");
        return text;
    }

    /// Null for a statement that only ended the transaction.
    std::unique_ptr<TOdbcStatement> Run(const QString& sql, TParameterValues parameters) {
        if (RunTransactionControl(sql))
            return nullptr;
        const QByteArray text = Statement(sql);
        auto statement = std::make_unique<TOdbcStatement>(link_);
        if (parameters.empty()) {
            statement->Run(SQLExecDirect, OdbcText(text), text.size());
            return statement;
        }
        statement->Run(SQLPrepare, OdbcText(text), text.size());
        const TOdbcParameters bound(*statement, parameters);
        statement->Run(SQLExecute);
        statement->Call(SQLFreeStmt, SQL_RESET_PARAMS);
        return statement;
    }

    const std::shared_ptr<TOdbcLink> link_ = std::make_shared<TOdbcLink>();
    bool autoCommit_ = true;
    bool started_ = false;
    bool hasWork_ = false;
};

} // namespace

std::unique_ptr<IDriverBackend> ConnectOdbc(const QString& connectionString) {
    return std::make_unique<TOdbcBackend>(connectionString);
}

} // namespace morvane
