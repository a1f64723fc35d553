/*
 * Hands each operation to the back end that Connect chose, and wraps statements and transaction
 * calls in tracing. Operations that cannot do without a link get it through Backend(), which
 * throws while there is none; Ping, InTransaction and TakeMessages then give an empty or false
 * answer instead. The mutex covers replacing or dropping the back end and Cancel, nothing else, so
 * the other operations rely on their callers taking turns.
 */
#include "driver/driver_connection.h"

#include "driver/builtin/builtin_backend.h"
#include "driver/odbc/connection_string.h"
#include "driver/odbc/odbc_backend.h"
#include "driver/statement_text.h"

namespace morvane {
namespace {

std::unique_ptr<IDriverBackend> ConnectBackend(const TConnectionSettings& settings) {
    // This test can come first because IsBuiltin is false whenever a complete ODBC string is set.
    if (settings.IsBuiltin())
        return ConnectBuiltin(settings);
    if (!settings.OdbcConnectionString.isEmpty())
        return ConnectOdbc(settings.OdbcConnectionString);
    return ConnectOdbc(BuildConnectionString(settings, FindServerDriver()));
}

} // namespace

// A driver that cannot bind out parameters still runs a call that has none.
std::unique_ptr<TCursor> IDriverBackend::Call(const QString& sql, std::span<TDirectedParameter> parameters) {
    // Checked before anything is sent, so a refused call has changed nothing in the database.
    if (std::ranges::any_of(parameters, [](const auto& p) { return p.Direction != TParameterDirection::In; }))
        throw EDriverError("This driver cannot give back out parameters");
    TRow values;
    for (const TDirectedParameter& parameter : parameters)
        values.push_back(parameter.Value);
    return Open(sql, values);
}

template <class TAction>
auto TDriverConnection::Traced(const QString& sql, TAction action) {
    if (!OnTrace)
        return action();
    // Masking takes two searches of the whole text, too dear for every row of an import that nobody watches.
    const auto report = [&](const QString& error) {
        if (!IsTraceHeard || IsTraceHeard())
            OnTrace(MaskPasswords(sql), error);
    };
    // The result is held in a variable so that success can be reported before it is returned. A
    // variable cannot be void, which is why the transaction calls end their actions with ", true".
    decltype(action()) result{};
    try {
        result = action();
    } catch (const EError& error) {
        // Only an EError is reported; any other exception leaves without a trace. The bare throw
        // keeps the error's own type for the caller.
        report(error.Message());
        throw;
    }
    report({});
    return result;
}

void TDriverConnection::Connect() {
    if (IsConnected())
        return;
    // Connected and configured before it is stored, without the lock: if either step throws, this
    // object stays disconnected, and a Cancel from another thread does not wait for a slow
    // connect.
    auto backend = ConnectBackend(settings_);
    if (!autoCommit_)
        backend->SetAutoCommit(false);
    {
        const std::lock_guard lock(backendMutex_);
        backend_ = std::move(backend);
    }
    // Called after the lock is released, since the mutex is not recursive and a handler that
    // called Disconnect or Cancel would otherwise block itself.
    if (OnAfterConnect)
        OnAfterConnect();
}

void TDriverConnection::Disconnect() {
    const std::lock_guard lock(backendMutex_);
    backend_.reset();
}

bool TDriverConnection::Ping() {
    return backend_ && backend_->Ping();
}

void TDriverConnection::Cancel() {
    const std::lock_guard lock(backendMutex_);
    if (backend_)
        backend_->Cancel();
}

void TDriverConnection::SetAutoCommit(bool on) {
    // Without a link the setting is only remembered, for Connect to apply. With one, it is stored
    // after the back end took it, so a failure leaves the old value.
    if (backend_ && on != autoCommit_)
        backend_->SetAutoCommit(on);
    autoCommit_ = on;
}

void TDriverConnection::StartTransaction() {
    Traced("BEGIN TRANSACTION", [this] { return Backend().StartTransaction(), true; });
}

bool TDriverConnection::InTransaction() {
    return backend_ && backend_->InTransaction();
}

void TDriverConnection::Commit(TDurability durability) {
    Traced("COMMIT", [this, durability] { return Backend().Commit(durability), true; });
}

void TDriverConnection::Rollback() {
    Traced("ROLLBACK", [this] { return Backend().Rollback(), true; });
}

qint64 TDriverConnection::Execute(const QString& sql, TParameterValues parameters) {
    return Traced(sql, [&] { return Backend().Execute(sql, parameters); });
}

qint64 TDriverConnection::Execute(TSplicedStatement& statement) {
    // A listener needs the text, so the statement goes through the other overload, which does the
    // tracing.
    if (OnTrace && (!IsTraceHeard || IsTraceHeard()))
        return statement.RunWhole([this](const QString& sql) { return Execute(sql); });
    return Backend().Execute(statement);
}

bool TDriverConnection::InsertRows(const QString& table, const QStringList& columns, std::span<const TRow> rows,
                                   std::span<const TCastRow> cast) {
    return Backend().InsertRows(table, columns, rows, cast);
}

std::unique_ptr<TRowCaster> TDriverConnection::RowCaster(const QString& table, const QStringList& columns) {
    return Backend().RowCaster(table, columns);
}

std::unique_ptr<TRowCaster> TDriverConnection::InsertCaster(const QString& sql) {
    return Backend().InsertCaster(sql);
}

bool TDriverConnection::InsertCast(const TCastRow& row) {
    if (OnTrace && (!IsTraceHeard || IsTraceHeard()))
        return false;
    return Backend().InsertCast(row);
}

std::unique_ptr<TCursor> TDriverConnection::Open(const QString& sql, TParameterValues parameters) {
    auto cursor = Traced(sql, [&] { return Backend().Open(sql, parameters); });
    // Thrown outside Traced: the listener has already heard a success, and whatever the statement
    // changed is not undone here.
    if (!cursor)
        throw EDriverError("Cursor not open: the statement has no result set", kErrorNoResultSet);
    return cursor;
}

std::unique_ptr<TCursor> TDriverConnection::Call(const QString& sql, std::span<TDirectedParameter> parameters) {
    return Traced(sql, [&] { return Backend().Call(sql, parameters); });
}

QStringList TDriverConnection::TakeMessages() {
    return backend_ ? backend_->TakeMessages() : QStringList();
}

std::vector<TTableName> TDriverConnection::Tables() {
    return Backend().Tables();
}

QStringList TDriverConnection::PrimaryKey(const TTableName& table) {
    return Backend().PrimaryKey(table);
}

QString TDriverConnection::QuoteIdentifier(const QString& name) {
    const QChar quote = Backend().IdentifierQuote();
    // Quotes inside the name are doubled, in a copy as replace works in place: with '"' as the
    // quote, a"b becomes "a""b".
    return quote.isNull() ? name : quote + QString(name).replace(quote, QString(2, quote)) + quote;
}

QString TDriverConnection::QuoteTableName(const TTableName& table) {
    const QString name = QuoteIdentifier(table.Name);
    return table.Owner.isEmpty() ? name : QuoteIdentifier(table.Owner) + '.' + name;
}

IDriverBackend& TDriverConnection::Backend() {
    if (!backend_)
        throw EDriverError("Not connected to a database", kErrorNotConnected);
    return *backend_;
}

} // namespace morvane
