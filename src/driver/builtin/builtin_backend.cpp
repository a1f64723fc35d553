#include "driver/builtin/builtin_backend.h"

#include "driver/builtin/database_file.h"
#include "driver/builtin/statements/batch.h"
#include "driver/builtin/statements/quick_insert.h"

namespace morvane::builtin {
namespace {

class TBuiltinCursor : public TCursor {
public:
    explicit TBuiltinCursor(std::vector<std::shared_ptr<TResultSet>> results) : results_(std::move(results)) {}

    const std::vector<TFieldDef>& Columns() const override { return results_.front()->Columns(); }
    bool Fetch(TRow& row) override { return results_.front()->Fetch(row); }

    bool NextResult() override {
        if (results_.size() == 1)
            return false;
        results_.erase(results_.begin());
        return true;
    }

private:
    std::vector<std::shared_ptr<TResultSet>> results_;
};

class TBuiltinBackend : public IDriverBackend {
public:
    explicit TBuiltinBackend(const TConnectionSettings& settings) : session_(ProvideDatabaseFile(settings)) {
        session_.LogIn(settings.User, settings.Password);
    }

    // Within a transaction the commit looks at the file, which spares each row of an import a system call.
    bool Ping() override { return session_.Database().InTransaction() || !session_.Database().HasMoved(); }
    void Cancel() override { session_.Database().Cancel(); }

    void SetAutoCommit(bool on) override { session_.SetAutoCommit(on); }
    void StartTransaction() override { session_.Begin(); }
    bool InTransaction() override { return session_.TransactionCount() > 0; }
    void Commit(TDurability durability) override { session_.Commit(durability); }
    void Rollback() override { session_.Rollback(); }

    qint64 Execute(const QString& sql, TParameterValues parameters) override {
        return RunBatch(session_, sql, parameters).RowsAffected;
    }

    // Only a row of literals spares writing the statement out whole, also when it is the first into its table.
    qint64 Execute(TSplicedStatement& statement) override {
        TBatchOutcome outcome;
        if (RunQuickInsert(session_, statement, outcome) ||
            (PrepareInsert(session_, statement.Text) && RunQuickInsert(session_, statement, outcome)))
            return outcome.RowsAffected;
        return statement.RunWhole([this](const QString& sql) { return Execute(sql, {}); });
    }

    std::unique_ptr<TCursor> Open(const QString& sql, TParameterValues parameters) override {
        TBatchOutcome outcome = RunBatch(session_, sql, parameters);
        return outcome.Results.empty() ? nullptr : std::make_unique<TBuiltinCursor>(std::move(outcome.Results));
    }

    std::unique_ptr<TCursor> Call(const QString& sql, std::span<TDirectedParameter> parameters) override {
        TRow values;
        for (const TDirectedParameter& parameter : parameters)
            values.push_back(parameter.Value);
        TBatchOutcome outcome = RunBatch(session_, sql, values);
        for (const auto& [marker, value] : outcome.Outputs)
            if (parameters[marker].Direction != TParameterDirection::In)
                parameters[marker].Value = value;
        return outcome.Results.empty() ? nullptr : std::make_unique<TBuiltinCursor>(std::move(outcome.Results));
    }

    bool InsertRows(const QString& table, const QStringList& columns, std::span<const TRow> rows) override {
        LoadRows(session_, table, columns, rows);
        return true;
    }

    QStringList TakeMessages() override { return std::exchange(session_.ClientMessages, {}); }

    std::vector<TTableName> Tables() override {
        const auto cursor = Open("SELECT user_name, table_name, table_type FROM SYS.SYSTAB JOIN SYS.SYSUSER "
                                 "ON user_id = creator WHERE creator <> 0 ORDER BY 1, 2",
                                 {});
        std::vector<TTableName> tables;
        for (TRow row; cursor->Fetch(row);)
            tables.push_back({row[0].ToText(), row[1].ToText(), row[2].ToInteger() != ttBase});
        return tables;
    }

    QStringList PrimaryKey(const TTableName& name) override {
        TTablePointer table;
        session_.Run(TEffect::None, [&] {
            table = session_.Catalog().Table({name.Owner, name.Name}, session_.User());
        });
        return table->PrimaryKey() ? table->ColumnNames(*table->PrimaryKey()) : QStringList();
    }

    QChar IdentifierQuote() override { return '"'; }

private:
    TSession session_;
};

} // namespace
} // namespace morvane::builtin

namespace morvane {

std::unique_ptr<IDriverBackend> ConnectBuiltin(const TConnectionSettings& settings) {
    return std::make_unique<builtin::TBuiltinBackend>(settings);
}

} // namespace morvane
