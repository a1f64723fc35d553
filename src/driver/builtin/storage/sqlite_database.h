#pragma once

// SQLite behind exceptions and cells. Nothing outside this folder calls it directly.

#include "driver/builtin/types/cell.h"

#include <QHash>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace morvane::builtin {

class TSqliteDatabase;
using TCells = std::span<const TCell>;

QString QuoteName(const QString& name);
QString QuoteText(const QString& text);

/// A prepared statement. It must not outlive its database.
class TSqliteStatement {
public:
    TSqliteStatement(TSqliteDatabase& database, const QString& sql);
    ~TSqliteStatement();
    Q_DISABLE_COPY_MOVE(TSqliteStatement)

    /// Counts from 0. The cell's bytes must stay until the statement has run.
    void Bind(int index, const TCell& cell);
    /// Binds copies of as many values as the statement takes.
    void BindAll(std::span<const TValue> values);

    /// False at the end. After the end or a failure it is ready to run again.
    bool Step();
    /// Runs it to its end and answers the rows that it changed.
    qint64 Run();
    /// The current row, valid until the next step.
    void ReadRow(std::vector<TCell>& cells) const;
    /// The current row read straight into values of the columns' types, reusing what they hold.
    void ReadRow(TRow& values, std::span<const TSqlType> types) const;
    QString ColumnName(int index) const;

private:
    void BindWith(int index, const TCell& cell, void (*release)(void*));

    TSqliteDatabase& database_;
    sqlite3_stmt* handle_ = nullptr;
};

/// A function that SQL can call. Its result may borrow from its arguments or from `buffer`.
using TSqlFunction = std::function<TCell(TCells arguments, std::string& buffer)>;

/// What an aggregate has gathered so far.
struct TAccumulator {
    bool Started = false;
    TCell Value;
    std::string Buffer;
};
using TSqlAggregate = void (*)(TAccumulator& accumulator, TCells arguments);

class TSqliteDatabase {
public:
    enum TMode {
        omReadWrite,
        /// Reads and never writes. It replays the write-ahead log: after a checkpoint that was cut short, the main
        /// file alone may not even look like a database.
        omInspect
    };

    /// The file must exist.
    explicit TSqliteDatabase(const QString& path, TMode mode = omReadWrite);
    ~TSqliteDatabase();
    Q_DISABLE_COPY_MOVE(TSqliteDatabase)

    /// Runs a statement that is not worth keeping prepared.
    qint64 Execute(const QString& sql, std::span<const TValue> values = {});
    /// A statement that stays prepared for the next call.
    TSqliteStatement& Cached(const QString& sql);
    /// The first value of the first row; NULL when there is none.
    TValue Scalar(const QString& sql, const TRow& values = {});

    /// Whether the file was deleted or replaced since it was opened. Writing to it would be lost.
    bool HasMoved() const;
    bool InTransaction() const;
    /// Sends what was committed to the disk: the write-ahead log, which holds every commit since the last checkpoint.
    /// A checkpoint syncs the main file itself. False when the disk refused.
    [[nodiscard]] bool SyncLog();
    /// Starts sending the write-ahead log to the disk, so that the sync that ends a unit of work, or goes before a
    /// checkpoint, finds little left to wait for. Only a hint.
    void StartLogWriteback();
    void EnforceForeignKeys(bool on);
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    /// Makes what is running fail, until ClearCancel. Safe from any thread.
    void Cancel() { cancelled_ = true; }
    void ClearCancel() { cancelled_ = false; }
    void CheckCancel() const;

    /// A deterministic function may stand in a computed column, and is called once for constant arguments.
    void AddFunction(const char* name, int argumentCount, bool deterministic, TSqlFunction function);
    void AddAggregate(const char* name, int argumentCount, TSqlAggregate step);
    void AddCollation(const char* name, int (*compare)(std::string_view, std::string_view));

private:
    friend class TSqliteStatement;
    struct TCallback;

    void Configure();
    bool WaitForLock(int attempts) const;
    void Check(int result);
    std::exception_ptr TakeFailure(int result);

    sqlite3* handle_ = nullptr;
    /// The write-ahead log, open for `StartLogWriteback`; -1 before.
    int logDescriptor_ = -1;
    std::unordered_map<QString, std::unique_ptr<TSqliteStatement>> cached_;
    std::vector<std::unique_ptr<TCallback>> callbacks_;
    /// What a function raised, on its way round SQLite.
    std::exception_ptr functionFailure_;
    std::atomic<bool> cancelled_ = false;
    std::chrono::milliseconds lockWait_{5000};
};

} // namespace morvane::builtin
