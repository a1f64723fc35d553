#pragma once

#include "driver/connection_settings.h"
#include "driver/driver_backend.h"
#include "driver/driver_error.h"

#include <functional>
#include <mutex>

namespace morvane {

/// A connection to a database: the built-in one, or any that ODBC reaches. Failures are EDriverError.
/// One thread uses it at a time, not always the same; only Cancel may be called meanwhile.
class TDriverConnection {
public:
    TDriverConnection() = default;
    explicit TDriverConnection(TConnectionSettings settings) : settings_(std::move(settings)) {}

    /// Read at the next Connect.
    TConnectionSettings& Settings() { return settings_; }
    const TConnectionSettings& Settings() const { return settings_; }

    /// Does nothing when already connected.
    void Connect();
    /// Rolls back what is not committed. Never fails.
    void Disconnect();
    bool IsConnected() const { return backend_ != nullptr; }
    /// Whether the link is still up, as far as the driver knows without asking the server.
    bool Ping();
    /// Whether a statement has already failed because the link is gone, which the driver knows without asking.
    bool LinkLossReported() const { return backend_ && backend_->LinkLossReported(); }
    /// Makes the running statement or fetch fail with kErrorCancelled. Safe from any thread.
    void Cancel();

    /// On by default, and kept across connects. Switching it on commits.
    bool AutoCommit() const { return autoCommit_; }
    void SetAutoCommit(bool on);
    /// Suspends auto-commit until Commit or Rollback. The statement BEGIN TRANSACTION does the same.
    void StartTransaction();
    bool InTransaction();
    void Commit(TDurability durability = TDurability::Durable);
    void Rollback();

    /// Runs a statement or batch and answers the rows that it changed, or -1 when that is unknown.
    qint64 Execute(const QString& sql, TParameterValues parameters = {});
    /// The same for the statement written out whole, which is what a listener of OnTrace hears and what a server that
    /// reads only texts is sent. The statement may give its long texts up while it runs; when it fails they are back.
    qint64 Execute(TSplicedStatement& statement);
    /// Runs a statement or batch for its rows; raises kErrorNoResultSet when it ran and gave none.
    /// Other statements may run while the cursor is open.
    std::unique_ptr<TCursor> Open(const QString& sql, TParameterValues parameters = {});
    /// Runs a statement whose markers may be out parameters, and puts their values back into `parameters`.
    /// Null when it gave no result set.
    std::unique_ptr<TCursor> Call(const QString& sql, std::span<TDirectedParameter> parameters);
    /// Stores rows in a table, spelt as statements spell it, and in its named columns, as a bulk load of a data file
    /// would: all or none. False when the database has no such way, and the data file must go to it.
    /// `cast` holds, where not empty, the rows as the caster of `RowCaster` left them.
    bool InsertRows(const QString& table, const QStringList& columns, std::span<const TRow> rows,
                    std::span<const TCastRow> cast = {});
    /// Casts rows for `InsertRows` on another thread; null where the database takes them as they are.
    std::unique_ptr<TRowCaster> RowCaster(const QString& table, const QStringList& columns);
    /// Casts rows ahead, on another thread, for the INSERT of one row of literals that `sql` begins, where the database
    /// can take them so; null where it cannot.
    std::unique_ptr<TRowCaster> InsertCaster(const QString& sql);
    /// Stores a row of that caster as its INSERT would, and answers whether it did; where not, nothing was done and the
    /// INSERT goes as its text. While OnTrace is heard, every INSERT goes as its text, for the listener to read.
    bool InsertCast(const TCastRow& row);
    /// What the statements sent to the client (MESSAGE ... TO CLIENT) since the last call.
    QStringList TakeMessages();

    /// The tables and views, without those of the system.
    std::vector<TTableName> Tables();
    /// The key's column names in key order; empty when the table has no primary key.
    QStringList PrimaryKey(const TTableName& table);
    QString QuoteIdentifier(const QString& name);
    QString QuoteTableName(const TTableName& table);

    std::function<void()> OnAfterConnect;
    /// Fires after each statement, with its passwords masked; `error` is empty on success.
    std::function<void(const QString& statement, const QString& error)> OnTrace;
    /// Whether anyone hears OnTrace now; when it says no, the statement is neither masked nor reported. It belongs to
    /// the listener of OnTrace: whoever sets one sets the other.
    std::function<bool()> IsTraceHeard;

private:
    IDriverBackend& Backend();
    template <class TAction>
    auto Traced(const QString& sql, TAction action);

    TConnectionSettings settings_;
    bool autoCommit_ = true;
    std::unique_ptr<IDriverBackend> backend_;
    /// Keeps the back end alive while Cancel runs on another thread.
    std::mutex backendMutex_;
};

} // namespace morvane
