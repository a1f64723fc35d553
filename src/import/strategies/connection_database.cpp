/*
 * Carries an import's statements, bulk files and row batches to an engine connection. Work that
 * writes rows goes to the driver or the bulk loader inside a retry loop that outlasts short locks,
 * while commit, rollback and the auto-commit setting go through the connection itself. The
 * borrowed bulk loader, which may be null, decides whether whole batches are taken at all. A
 * separate function asks the server for a table's columns before rows are mapped to them.
 */
#include "import/strategies/connection_database.h"

#include "core/errors.h"
#include "metadata/connection/eng_connection.h"
#include "platform/data/memory_table.h"
#include "sqltext/extract/bulk_command.h"

#include <chrono>
#include <thread>

namespace morvane {
namespace {

using namespace std::chrono_literals;

constexpr auto kLockWait = 5s;
// With 20 ms between tries, the 5 s leave room for about 250 of them.
constexpr auto kLockPollInterval = 20ms;

/// Jobs connect with blocking off, so a lock that another connection holds for a moment refuses a statement at once;
/// such a statement did nothing, and goes again until the lock has been held for longer than a few seconds.
template <typename TResult>
TResult WaitingForLocks(const std::function<TResult()>& action) {
    const auto end = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        try {
            return action();
        } catch (const EDriverError& error) {
            // The time is checked only after a refusal: one at 4.99 s still sleeps and gets a last
            // try at about 5.01 s. Any other error leaves at once, since waiting would not cure
            // it.
            if (error.NativeCode() != kErrorLocked || std::chrono::steady_clock::now() >= end)
                throw;
        }
        std::this_thread::sleep_for(kLockPollInterval);
    }
}

} // namespace

// Straight to the driver: a reconnect between two rows would lose the uncommitted ones.
void TConnectionImportDatabase::Execute(const QString& statement) {
    WaitingForLocks<qint64>([&] { return connection_.Driver().Execute(statement); });
}

void TConnectionImportDatabase::Execute(TSplicedStatement& statement) {
    WaitingForLocks<qint64>([&] { return connection_.Driver().Execute(statement); });
}

void TConnectionImportDatabase::BulkLoad(const TColumnDefs& columns, const QString& table, const QString& dataFileName,
                                         bool replaceRows) {
    if (!bulkLoader_)
        RaiseOperationNotSupported();
    bulkLoader_->SetReplaceRows(replaceRows);
    // The comma gives the lambda a value to return, as the retry loop cannot hand back void.
    WaitingForLocks<bool>([&] { return bulkLoader_->Execute(columns, table, teUTF8, dataFileName), true; });
}

namespace {

// Keeps the order of the columns, which is also the order of the values in each row.
QStringList TargetNames(const TColumnDefs& columns) {
    QStringList names;
    for (const TExtractColumnDef& column : columns)
        names.append(column.TargetName);
    return names;
}

} // namespace

bool TConnectionImportDatabase::LoadRows(const TColumnDefs& columns, const QString& table, std::span<const TRow> rows,
                                         std::span<const TCastRow> cast) {
    // On false the bulk strategy turns to a data file; `BulkLoad` raises without a loader too, and
    // the rows end up as single statements.
    if (!bulkLoader_)
        return false;
    const QStringList names = TargetNames(columns);
    return WaitingForLocks<bool>([&] { return connection_.Driver().InsertRows(table, names, rows, cast); });
}

std::unique_ptr<TRowCaster> TConnectionImportDatabase::RowCaster(const TColumnDefs& columns, const QString& table) {
    // Tied to the loader like `LoadRows`, so that no row is cast ahead for a batch that would be
    // turned down.
    return bulkLoader_ ? connection_.Driver().RowCaster(table, TargetNames(columns)) : nullptr;
}

std::unique_ptr<TRowCaster> TConnectionImportDatabase::InsertCaster(const QString& statement) {
    return connection_.Driver().InsertCaster(statement);
}

bool TConnectionImportDatabase::InsertCast(const TCastRow& row) {
    return WaitingForLocks<bool>([&] { return connection_.Driver().InsertCast(row); });
}

bool TConnectionImportDatabase::AutoCommit() {
    return connection_.GetAutoCommit();
}

void TConnectionImportDatabase::SetAutoCommit(bool on) {
    connection_.SetAutoCommit(on);
}

void TConnectionImportDatabase::Commit(TDurability durability) {
    connection_.Commit(durability);
}

void TConnectionImportDatabase::Rollback() {
    connection_.Rollback();
}

void TConnectionImportDatabase::CheckConnected() {
    connection_.CheckConnected();
    // Lets the bulk strategy tell refused rows, which it replays, from a dead connection, which
    // must end the import.
    if (!connection_.IsAlive())
        throw ELostConnection();
}

TImportTargetColumns ReadTargetColumns(TEngConnection& connection, const QString& table,
                                       const QStringList& columnNames) {
    connection.CheckConnected();
    // The condition is never true, so the server describes the columns without sending a row.
    const std::unique_ptr<TCursor> noRows = connection.Driver().Open("SELECT * FROM " + table + " WHERE 1 = 0");
    TImportTargetColumns columns;
    columns.Fill(TMemoryTable(noRows->Columns()), columnNames);
    return columns;
}

} // namespace morvane
