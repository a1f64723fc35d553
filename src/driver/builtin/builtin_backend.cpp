/*
 * Runs a connection's statements against a database file through one session that the back end
 * owns. Calls reach the session by way of RunBatch, the quick insert or the loading functions, and
 * result sets come back wrapped in cursors. Back end and cursors share one recursive mutex, the
 * turn, which calls into the session hold, save for Cancel and the constructor. Both also release
 * what they hold of the session under it, so that no fetch on another thread runs meanwhile.
 */
#include "driver/builtin/builtin_backend.h"

#include "driver/builtin/database_file.h"
#include "driver/builtin/statements/batch.h"
#include "driver/builtin/statements/quick_insert.h"

#include <mutex>

namespace morvane::builtin {
namespace {

/// The session takes one thread at a time. A cursor may fetch on a thread of its own, ahead of the thread that uses
/// the connection, and the two take turns: each call and each fetch holds the session's turn.
using TTurn = std::shared_ptr<std::recursive_mutex>;
using TTurnLock = std::lock_guard<std::recursive_mutex>;

// Goes through the result sets of a batch in order. The first in `results_` is the current one,
// and there is always at least one: Open and Call check before they construct a cursor, and
// NextResult keeps the last.
class TBuiltinCursor : public TCursor, private TSplitFetch {
public:
    TBuiltinCursor(std::vector<std::shared_ptr<TResultSet>> results, TTurn turn)
        : results_(std::move(results)), turn_(std::move(turn)) {}
    ~TBuiltinCursor() override {
        // Frees the result sets while the turn is held; left to the members' own destruction, they
        // would go after the lock is released.
        const TTurnLock lock(*turn_);
        results_.clear();
    }
    Q_DISABLE_COPY_MOVE(TBuiltinCursor)

    const std::vector<TFieldDef>& Columns() const override { return results_.front()->Columns(); }

    bool Fetch(TRow& row) override {
        const TTurnLock lock(*turn_);
        return results_.front()->Fetch(row);
    }

    TSplitFetch* SplitFetch() override { return this; }

    bool NextResult() override {
        const TTurnLock lock(*turn_);
        if (results_.size() == 1)
            return false;
        results_.erase(results_.begin());
        return true;
    }

private:
    // The half of a split fetch that needs the turn. Make can then build the row while another
    // call holds it.
    bool Keep(std::string& stored) override {
        const TTurnLock lock(*turn_);
        return results_.front()->Keep(stored);
    }

    // Without the turn: it reads only the result set's types, which stay as they are while it is current.
    void Make(std::string_view stored, TRow& row) const override { results_.front()->Make(stored, row); }

    std::vector<std::shared_ptr<TResultSet>> results_;
    TTurn turn_;
};

class TBuiltinBackend : public IDriverBackend {
public:
    explicit TBuiltinBackend(const TConnectionSettings& settings)
        : session_(std::make_unique<TSession>(ProvideDatabaseFile(settings))) {
        // Needs no turn, as nobody else has the object yet. If this throws, the destructor does
        // not run, and `session_` frees the session by itself.
        session_->LogIn(settings.User, settings.Password);
    }
    ~TBuiltinBackend() override {
        const TTurnLock lock(*turn_);
        session_.reset();
    }
    Q_DISABLE_COPY_MOVE(TBuiltinBackend)

    // Within a transaction the commit looks at the file, which spares each row of an import a system call.
    bool Ping() override {
        const TTurnLock lock(*turn_);
        return session_->Database().InTransaction() || !session_->Database().HasMoved();
    }
    // Takes no turn: the statement to be cancelled holds it until it ends, so waiting for it would
    // defeat the call.
    void Cancel() override { session_->Database().Cancel(); }

    void SetAutoCommit(bool on) override {
        const TTurnLock lock(*turn_);
        session_->SetAutoCommit(on);
    }
    void StartTransaction() override {
        const TTurnLock lock(*turn_);
        session_->Begin();
    }
    bool InTransaction() override {
        const TTurnLock lock(*turn_);
        return session_->TransactionCount() > 0;
    }
    void Commit(TDurability durability) override {
        const TTurnLock lock(*turn_);
        session_->Commit(durability);
    }
    void Rollback() override {
        const TTurnLock lock(*turn_);
        session_->Rollback();
    }

    qint64 Execute(const QString& sql, TParameterValues parameters) override {
        const TTurnLock lock(*turn_);
        return RunBatch(*session_, sql, parameters).RowsAffected;
    }

    // Only a row of literals spares writing the statement out whole, also when it is the first into its table.
    qint64 Execute(TSplicedStatement& statement) override {
        const TTurnLock lock(*turn_);
        TBatchOutcome outcome;
        // Tries the quick way, and if that declines, prepares the insert from the statement's text
        // and tries once more.
        if (RunQuickInsert(*session_, statement, outcome) ||
            (PrepareInsert(*session_, statement.Text) && RunQuickInsert(*session_, statement, outcome)))
            return outcome.RowsAffected;
        // The other Execute takes the turn again on the same thread, which only a recursive mutex
        // allows.
        return statement.RunWhole([this](const QString& sql) { return Execute(sql, {}); });
    }

    std::unique_ptr<TCursor> Open(const QString& sql, TParameterValues parameters) override {
        const TTurnLock lock(*turn_);
        TBatchOutcome outcome = RunBatch(*session_, sql, parameters);
        // The batch has already run by now. A null cursor means that it gave no result set, not
        // that it failed.
        return outcome.Results.empty() ? nullptr : std::make_unique<TBuiltinCursor>(std::move(outcome.Results), turn_);
    }

    std::unique_ptr<TCursor> Call(const QString& sql, std::span<TDirectedParameter> parameters) override {
        const TTurnLock lock(*turn_);
        TRow values;
        for (const TDirectedParameter& parameter : parameters)
            values.push_back(parameter.Value);
        TBatchOutcome outcome = RunBatch(*session_, sql, values);
        // `marker` is the index of the parameter in the order passed. What the batch gives for a
        // pure input parameter is not handed back.
        for (const auto& [marker, value] : outcome.Outputs)
            if (parameters[marker].Direction != TParameterDirection::In)
                parameters[marker].Value = value;
        return outcome.Results.empty() ? nullptr : std::make_unique<TBuiltinCursor>(std::move(outcome.Results), turn_);
    }

    bool InsertRows(const QString& table, const QStringList& columns, std::span<const TRow> rows,
                    std::span<const TCastRow> cast) override {
        const TTurnLock lock(*turn_);
        LoadRows(*session_, table, columns, rows, cast);
        return true;
    }

    // A table that cannot be loaded into has its rows go as they are, to fail where they always did.
    std::unique_ptr<TRowCaster> RowCaster(const QString& table, const QStringList& columns) override {
        const TTurnLock lock(*turn_);
        try {
            return LoadCaster(*session_, table, columns);
        } catch (const EError&) {
            return nullptr;
        }
    }

    std::unique_ptr<TRowCaster> InsertCaster(const QString& sql) override {
        const TTurnLock lock(*turn_);
        // The qualified name is needed, as the plain one would mean this method itself. Unlike in
        // RowCaster, errors reach the caller.
        return builtin::InsertCaster(*session_, sql);
    }

    bool InsertCast(const TCastRow& row) override {
        const TTurnLock lock(*turn_);
        TBatchOutcome outcome;
        return RunCastInsert(*session_, row, outcome);
    }

    QStringList TakeMessages() override {
        const TTurnLock lock(*turn_);
        // Empties the list as it reads it, so each message is handed over once.
        return std::exchange(session_->ClientMessages, {});
    }

    std::vector<TTableName> Tables() override {
        const TTurnLock lock(*turn_);
        // Open and Fetch take the turn again within this one, so no other thread's call comes
        // between the rows. Creator 0 is the system's user, whose tables are left out.
        const auto cursor = Open("SELECT user_name, table_name, table_type FROM SYS.SYSTAB JOIN SYS.SYSUSER "
                                 "ON user_id = creator WHERE creator <> 0 ORDER BY 1, 2",
                                 {});
        std::vector<TTableName> tables;
        for (TRow row; cursor->Fetch(row);)
            tables.push_back({row[0].ToText(), row[1].ToText(), row[2].ToInteger() != ttBase});
        return tables;
    }

    QStringList PrimaryKey(const TTableName& name) override {
        const TTurnLock lock(*turn_);
        TTablePointer table;
        session_->Run(TEffect::None, [&] {
            // The shared pointer keeps the definition alive after Run, even if the catalog drops
            // its cache.
            table = session_->Catalog().Table({name.Owner, name.Name}, session_->User());
        });
        return table->PrimaryKey() ? table->ColumnNames(*table->PrimaryKey()) : QStringList();
    }

    QChar IdentifierQuote() override { return '"'; }

private:
    // Each cursor holds a share of it, and so can still lock it once the back end is gone.
    TTurn turn_ = std::make_shared<std::recursive_mutex>();
    std::unique_ptr<TSession> session_;
};

} // namespace
} // namespace morvane::builtin

namespace morvane {

std::unique_ptr<IDriverBackend> ConnectBuiltin(const TConnectionSettings& settings) {
    return std::make_unique<builtin::TBuiltinBackend>(settings);
}

} // namespace morvane
