#pragma once

#include "driver/builtin/result_set.h"
#include "driver/driver_backend.h"

namespace morvane::builtin {

class TRoutines;
class TRowInserter;

/// What a statement does to the database, which decides how it is bracketed.
enum class TEffect {
    /// Reads, or changes only the connection's own state.
    None,
    /// Changes rows. It must itself be all or nothing, which one SQLite statement is.
    Rows,
    /// Changes definitions. It is all or nothing, and commits the transaction when it succeeds.
    Definitions
};

/// The values of a row of literals, and the texts that they borrow from.
struct TLiteralRow {
    std::vector<std::string> Buffers;
    std::vector<TCell> Cells;
};

class TSqliteDatabase;

/// Records that the indexes of a file are in the order of names folded in full, so that they are not rebuilt.
void MarkIndexesFolded(TSqliteDatabase& database);

/// One connection to a database file: its user, options, transaction and open results.
class TSession {
public:
    /// Acts as SYS until LogIn.
    explicit TSession(const QString& path);
    ~TSession();

    void LogIn(const QString& user, const QString& password);
    const TUser& User() const { return user_; }
    TSqliteDatabase& Database() { return database_; }
    TCatalog& Catalog() { return catalog_; }
    /// The procedures and functions as this connection runs them.
    TRoutines& Routines() { return *routines_; }

    /// Runs a statement's action against an up-to-date catalog.
    void Run(TEffect effect, const std::function<void()>& action);
    /// Undoes the action's changes when it fails, and leaves the transaction's earlier ones.
    void Atomically(const std::function<void()>& action);
    std::shared_ptr<TResultSet> OpenResult(const TQuery& query, std::span<const TValue> parameters);

    void SetAutoCommit(bool on);
    void Begin() { ++begun_; }
    /// A durable commit returns once it, and every earlier one of the connection, is on the disk.
    void Commit(TDurability durability = TDurability::Durable);
    void Rollback();
    int TransactionCount() const;

    /// NULL for a name that is neither a property nor an option.
    TValue ConnectionProperty(const QString& name);
    /// A null value returns to the stored one.
    void SetTemporaryOption(const QString& name, const TValue& value);
    void ApplyOptions();

    qint64 LastIdentity = 0;
    /// The last INSERT's text up to VALUES, and what was prepared for it. Imports repeat it for every row.
    QString InsertHead;
    int InsertGeneration = -1;
    std::shared_ptr<TRowInserter> Inserter;
    /// Tells this inserter from every other one, as `LoaderStamp` does for loaders.
    qint64 InserterStamp = 0;
    /// The same for the runs of rows of a bulk load: their table and columns.
    QString LoadHead;
    int LoadGeneration = -1;
    std::shared_ptr<TRowInserter> Loader;
    /// Tells this loader from every other one, so that the rows cast for another are not taken for its own.
    qint64 LoaderStamp = 0;
    /// What the literals of such an INSERT are decoded into, kept from row to row.
    TLiteralRow LiteralRow;
    /// What MESSAGE ... TO CLIENT sent, until the client takes it.
    QStringList ClientMessages;

private:
    void AddPropertyFunctions();
    TValue DatabaseProperty(const QString& name) const;
    void Write(const std::function<void()>& action, bool commits);
    void Define(const std::function<void()>& action);
    void Control(const QString& sql);
    void SyncCommits();
    bool HasStreamingResults();
    void DetachResults();
    qint64 CommittedVersion();

    QString path_;
    TSqliteDatabase database_;
    TCatalog catalog_{database_};
    TUser user_{kSysUserId, "SYS"};
    qint64 number_;
    QHash<QString, TValue> temporaryOptions_;

    bool autoCommit_ = true;
    int begun_ = 0;
    /// SQLite gave up the whole transaction, on a full disk or a cancelled write. Only ending it goes on from here.
    bool transactionLost_ = false;
    /// A commit since the last sync, which a power cut could still take back.
    bool unsynced_ = false;

    std::vector<std::weak_ptr<TResultSet>> results_;
    /// A second handle, which sees the commits that streaming results keep the first from seeing.
    std::unique_ptr<TSqliteDatabase> observer_;
    qint64 observedVersion_ = 0;
    std::unique_ptr<TRoutines> routines_;
};

} // namespace morvane::builtin
