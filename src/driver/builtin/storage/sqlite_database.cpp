/*
 * Wraps one SQLite connection so that callers deal in cells, values and exceptions, not result
 * codes. A statement is prepared, bound, stepped and read; a failure on the way becomes an
 * exception in TakeFailure. Functions and aggregates written in C++ run inside a step through
 * TCallback, and what they throw waits in functionFailure_ until the step has returned. Cancel
 * only sets a flag, which the progress handler and the lock wait look at. Cached statements and
 * callbacks belong to the database object, and the order in which its destructor lets them go
 * matters.
 */
#include "driver/builtin/storage/sqlite_database.h"

#include "driver/builtin/errors.h"
#include "platform/text/quoting.h"

#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>
#include <thread>

namespace morvane::builtin {
namespace {

constexpr std::chrono::milliseconds kLockPollInterval{5};
// Counted in instructions of SQLite's virtual machine. A smaller number notices a cancel sooner
// but interrupts every statement more often.
constexpr int kStepsBetweenCancelChecks = 2000;

// A fetch calls it for every cell of every row.
[[gnu::always_inline]] inline TCell CellOf(sqlite3_value* value) {
    // The pointer is an argument, so it is fetched before the size is asked for. That order
    // matters: fetching a text may convert it to UTF-8, which changes its size. The view borrows
    // SQLite's memory and copies nothing.
    const auto bytes = [value](const void* data) {
        return std::string_view(static_cast<const char*>(data), sqlite3_value_bytes(value));
    };
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return TCell::OfInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return TCell::OfDouble(sqlite3_value_double(value));
    case SQLITE_TEXT: return TCell::OfText(bytes(sqlite3_value_text(value)));
    case SQLITE_BLOB: return TCell::OfBytes(bytes(sqlite3_value_blob(value)));
    default: return {};
    }
}

/// SQLite takes a null pointer for NULL, which an empty value is not.
const char* DataOf(const TCell& cell) {
    return cell.Bytes.empty() ? "" : cell.Bytes.data();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns. The cell may borrow from
// the callback's buffer, which the next call overwrites, or from an accumulator that Finish is
// about to free.
void SetResult(sqlite3_context* context, const TCell& cell) {
    switch (cell.Storage) {
    case TCell::stNull: return sqlite3_result_null(context);
    case TCell::stInteger: return sqlite3_result_int64(context, cell.Integer);
    case TCell::stDouble: return sqlite3_result_double(context, cell.Double);
    case TCell::stText:
        return sqlite3_result_text64(context, DataOf(cell), cell.Bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case TCell::stBytes: return sqlite3_result_blob64(context, DataOf(cell), cell.Bytes.size(), SQLITE_TRANSIENT);
    }
}

EDriverError Cancellation() {
    return EDriverError("Statement interrupted by user", kErrorCancelled);
}

/// Words a failure of SQLite as a server would.
EDriverError Translate(int result, const QString& message) {
    // A constraint message reads like "UNIQUE constraint failed: t.a", of which this keeps "t.a".
    // Without a ": " the subject is empty.
    const QString subject = message.section(": ", 1);
    switch (result) {
    case SQLITE_CONSTRAINT_ROWID:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return EDriverError("Primary key is not unique: " + subject, kErrorDuplicateKey);
    case SQLITE_CONSTRAINT_UNIQUE: return EDriverError("Index would not be unique: " + subject, kErrorDuplicateIndex);
    case SQLITE_CONSTRAINT_NOTNULL: return EDriverError(Format("Column '%s' cannot be NULL", subject), kErrorNull);
    case SQLITE_MISMATCH: return EDriverError("A primary key cannot be NULL", kErrorNull);
    case SQLITE_CONSTRAINT_CHECK: return EDriverError(Format("Constraint '%s' violated", subject), kErrorCheck);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return EDriverError("No primary key value for a foreign key, or the row is referenced by one",
                            kErrorForeignKey);
    }
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // which is SQLITE_BUSY. So variants not named above still find their family here.
    switch (result & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return EDriverError("Another connection has the database locked", kErrorLocked);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return EDriverError("The database file is invalid: " + message, kErrorInvalidDatabase);
    case SQLITE_ERROR: return EDriverError("Invalid statement: " + message, kErrorRefused);
    default: return EDriverError("The database file cannot be used: " + message, kErrorStorage);
    }
}

} // namespace

QString QuoteName(const QString& name) {
    return WideQuoteText(name, u'"');
}

QString QuoteText(const QString& text) {
    // The statement's constructor passes its SQL as a text that ends at the first NUL, so a NUL
    // within a literal would cut it short. Such a text is spelt as its UTF-8 bytes: "a", NUL, "b"
    // becomes CAST(x'610062' AS TEXT).
    if (text.contains(QChar(0)))
        return Format("CAST(x'%s' AS TEXT)", QString::fromLatin1(text.toUtf8().toHex()));
    return WideQuoteText(text, u'\'');
}

TSqliteStatement::TSqliteStatement(TSqliteDatabase& database, const QString& sql) : database_(database) {
    // If this throws, the destructor does not run, but SQLite leaves the handle null when
    // preparing fails, so nothing leaks.
    database_.Check(sqlite3_prepare_v2(database_.handle_, sql.toUtf8(), -1, &handle_, nullptr));
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(handle_);
}

// SQLite numbers parameters from 1. `release` settles who owns the bytes: with SQLITE_STATIC they
// are borrowed, with SQLITE_TRANSIENT copied at once. SQLite refuses to bind while a statement is
// halfway through its rows.
void TSqliteStatement::BindWith(int index, const TCell& cell, void (*release)(void*)) {
    const int number = index + 1;
    const size_t size = cell.Bytes.size();
    switch (cell.Storage) {
    case TCell::stNull: return database_.Check(sqlite3_bind_null(handle_, number));
    case TCell::stInteger: return database_.Check(sqlite3_bind_int64(handle_, number, cell.Integer));
    case TCell::stDouble: return database_.Check(sqlite3_bind_double(handle_, number, cell.Double));
    case TCell::stText:
        return database_.Check(sqlite3_bind_text64(handle_, number, DataOf(cell), size, release, SQLITE_UTF8));
    case TCell::stBytes: return database_.Check(sqlite3_bind_blob64(handle_, number, DataOf(cell), size, release));
    }
}

void TSqliteStatement::Bind(int index, const TCell& cell) {
    BindWith(index, cell, SQLITE_STATIC);
}

void TSqliteStatement::BindAll(std::span<const TValue> values) {
    std::string buffer;
    // All values share one buffer, so the next one may overwrite the bytes of the last; hence the
    // copies. Surplus values are ignored. Parameters beyond the values keep what was bound before,
    // since a reset does not clear bindings.
    for (int i = 0; i < std::min(sqlite3_bind_parameter_count(handle_), int(values.size())); ++i)
        BindWith(i, ToCell(values[i], buffer), SQLITE_TRANSIENT);
}

bool TSqliteStatement::Step() {
    const int result = sqlite3_step(handle_);
    if (result == SQLITE_ROW)
        return true;
    // The failure is taken first but thrown last, because the reset must happen either way: a
    // statement left as it is would refuse new bindings and could go on holding its lock on the
    // file.
    const std::exception_ptr failure = result == SQLITE_DONE ? nullptr : database_.TakeFailure(result);
    sqlite3_reset(handle_);
    if (failure)
        std::rethrow_exception(failure);
    return false;
}

qint64 TSqliteStatement::Run() {
    while (Step()) {
    }
    // SQLite's count belongs to the last INSERT, UPDATE or DELETE that finished, so it tells
    // something only after one of these.
    return sqlite3_changes64(database_.handle_);
}

namespace {

/// SQLite takes the connection's lock for every cell it gives. Held for the whole row, the lock is taken once, and each
/// cell only counts itself in.
class TRowLock {
public:
    // The connection's mutex is recursive, so the calls made for each cell can enter it again on
    // the same thread. For a connection without a mutex this is null, which enter and leave
    // accept.
    explicit TRowLock(sqlite3_stmt* statement) : mutex_(sqlite3_db_mutex(sqlite3_db_handle(statement))) {
        sqlite3_mutex_enter(mutex_);
    }
    ~TRowLock() { sqlite3_mutex_leave(mutex_); }
    Q_DISABLE_COPY_MOVE(TRowLock)

private:
    sqlite3_mutex* mutex_;
};

} // namespace

void TSqliteStatement::ReadRow(std::vector<TCell>& cells) const {
    const TRowLock lock(handle_);
    // The count is 0 when no row is current, so after Step has answered false the cells come out
    // empty.
    cells.resize(sqlite3_data_count(handle_));
    for (int i = 0; i < int(cells.size()); ++i)
        cells[i] = CellOf(sqlite3_column_value(handle_, i));
}

// A fetch reads the cells of a row once, so they need not be gathered first.
void TSqliteStatement::ReadRow(TRow& values, std::span<const TSqlType> types) const {
    const TRowLock lock(handle_);
    // The types, not the statement's columns, set the length of the row: types[i] belongs to
    // column i.
    values.resize(types.size());
    for (size_t i = 0; i < types.size(); ++i)
        AssignValue(values[i], CellOf(sqlite3_column_value(handle_, int(i))), types[i]);
}

QString TSqliteStatement::ColumnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(handle_, index));
}

/// A function or aggregate as SQLite calls it. No exception may pass through SQLite.
struct TSqliteDatabase::TCallback {
    TSqliteDatabase& Database;
    // One of Function and Aggregate is set and the other empty, by which Call tells which kind it
    // serves.
    TSqlFunction Function;
    TSqlAggregate Aggregate;
    // Kept between calls so that their memory is reused from row to row. A result may borrow from
    // Buffer, which holds until the next call.
    std::vector<TCell> Arguments = {};
    std::string Buffer = {};

    static void Call(sqlite3_context* context, int count, sqlite3_value** values) {
        auto& self = *static_cast<TCallback*>(sqlite3_user_data(context));
        try {
            self.Arguments.resize(count);
            // These cells borrow from SQLite's arguments, which last for this call alone. An
            // aggregate that keeps one has to copy its bytes.
            std::transform(values, values + count, self.Arguments.begin(), CellOf);
            if (self.Aggregate)
                self.Aggregate(AccumulatorOf(context), self.Arguments);
            else
                SetResult(context, self.Function(self.Arguments, self.Buffer));
        } catch (...) {
            // The error reported to SQLite only makes the step fail; TakeFailure then hands out
            // the exception kept here in its place.
            self.Database.functionFailure_ = std::current_exception();
            sqlite3_result_error(context, "", 0);
        }
    }

    /// SQLite holds the pointer between calls, and always ends with Finish, which takes it back.
    static TAccumulator& AccumulatorOf(sqlite3_context* context) {
        // SQLite gives zeroed memory at the first row of a group and the same memory for its later
        // rows, so a null in the slot marks the first row. It frees that memory without running
        // destructors, so only a pointer is kept there.
        auto slot = static_cast<TAccumulator**>(sqlite3_aggregate_context(context, sizeof(TAccumulator*)));
        if (!slot)
            throw std::bad_alloc();
        if (!*slot)
            *slot = std::make_unique<TAccumulator>().release();
        return **slot;
    }

    static void Finish(sqlite3_context* context) {
        // Size 0 asks for existing memory without allocating. A group that had no row has none,
        // and its result is NULL.
        const auto slot = static_cast<TAccumulator**>(sqlite3_aggregate_context(context, 0));
        const std::unique_ptr<TAccumulator> accumulator(slot ? *slot : nullptr);
        SetResult(context, accumulator ? accumulator->Value : TCell());
    }
};

TSqliteDatabase::TSqliteDatabase(const QString& path, TMode mode) {
    // Nothing reads SQLite's count of its memory, which would take a lock for every allocation of every row stored.
    [[maybe_unused]] static const int kUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const QByteArray uri = "file://" + QUrl::toPercentEncoding(path, "/");
    const int access = mode == omInspect ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    try {
        Check(sqlite3_open_v2(uri, &handle_, access | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr));
        Configure();
    } catch (...) {
        // SQLite usually gives a handle even when opening fails, and a constructor that throws
        // gets no destructor call, so the handle is closed here.
        sqlite3_close(handle_);
        throw;
    }
}

void TSqliteDatabase::Configure() {
    // Without extended codes every broken constraint would arrive as plain SQLITE_CONSTRAINT, and
    // Translate could not tell a duplicate key from a NULL.
    sqlite3_extended_result_codes(handle_, 1);
    // A misspelt quoted name must fail, and not turn into a text.
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Renaming a rebuilt table must leave alone what other tables say about it.
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_LEGACY_ALTER_TABLE, 1, nullptr);
    sqlite3_busy_handler(
        handle_,
        [](void* self, int attempts) -> int { return static_cast<TSqliteDatabase*>(self)->WaitForLock(attempts); },
        this);
    // A result other than 0 stops the running statement with SQLITE_INTERRUPT, which TakeFailure
    // turns into the cancellation.
    sqlite3_progress_handler(
        handle_, kStepsBetweenCancelChecks,
        [](void* self) -> int { return static_cast<TSqliteDatabase*>(self)->cancelled_; }, this);
}

TSqliteDatabase::~TSqliteDatabase() {
    // The statements go first, since sqlite3_close refuses to close a connection that still has
    // some. The callbacks, as members, are destroyed after this body, so they outlast the
    // connection that points to them.
    cached_.clear();
    sqlite3_close(handle_);
    if (logDescriptor_ >= 0)
        ::close(logDescriptor_);
}

// What it fails to start, the sync of the log still writes. A log that is made anew later is another file, which is
// then written back at its sync alone.
void TSqliteDatabase::StartLogWriteback() {
    if (logDescriptor_ < 0) {
        const char* database = sqlite3_db_filename(handle_, "main");
        if (!database || !*database)
            return;
        logDescriptor_ = ::open((std::string(database) + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    }
    // Offset 0 and length 0 mean the whole file. This starts the writing without waiting for its
    // end, and alone makes nothing durable.
    if (logDescriptor_ >= 0)
        ::sync_file_range(logDescriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool TSqliteDatabase::SyncLog() {
    sqlite3_file* log = nullptr;
    Check(sqlite3_file_control(handle_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log));
    // A connection that has not yet read the database has no log open; the one that wrote has.
    return !log || !log->pMethods || log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

bool TSqliteDatabase::WaitForLock(int attempts) const {
    // The time waited is reckoned from the attempts: at 5 ms each and a limit of 5000 ms, attempt
    // 1000 gives up. SQLite then reports SQLITE_BUSY.
    if (cancelled_ || attempts * kLockPollInterval >= lockWait_)
        return false;
    std::this_thread::sleep_for(kLockPollInterval);
    return true;
}

std::exception_ptr TSqliteDatabase::TakeFailure(int result) {
    // A function's own exception goes first, since SQLite knows only a general error. Taking it
    // out keeps a later failure from reporting it again.
    if (functionFailure_)
        return std::exchange(functionFailure_, nullptr);
    // A cancel during a lock wait ends as SQLITE_BUSY, not as an interrupt.
    if (result == SQLITE_INTERRUPT || (cancelled_ && (result & 0xFF) == SQLITE_BUSY))
        return std::make_exception_ptr(Cancellation());
    return std::make_exception_ptr(Translate(result, QString::fromUtf8(sqlite3_errmsg(handle_))));
}

void TSqliteDatabase::Check(int result) {
    if (result != SQLITE_OK)
        std::rethrow_exception(TakeFailure(result));
}

void TSqliteDatabase::CheckCancel() const {
    if (cancelled_)
        throw Cancellation();
}

qint64 TSqliteDatabase::Execute(const QString& sql, std::span<const TValue> values) {
    TSqliteStatement statement(*this, sql);
    statement.BindAll(values);
    return statement.Run();
}

TSqliteStatement& TSqliteDatabase::Cached(const QString& sql) {
    // When preparing throws, the entry stays null and the next call tries again. Callers with the
    // same text share one statement, so each must be done with it before the next binds.
    std::unique_ptr<TSqliteStatement>& statement = cached_[sql];
    if (!statement)
        statement = std::make_unique<TSqliteStatement>(*this, sql);
    return *statement;
}

TValue TSqliteDatabase::Scalar(const QString& sql, const TRow& values) {
    TSqliteStatement& statement = Cached(sql);
    statement.BindAll(values);
    if (!statement.Step())
        return {};
    std::vector<TCell> cells;
    statement.ReadRow(cells);
    // Converted before Run, because the cells borrow from the row that the next step gives up.
    TValue value = StoredValue(cells.front());
    // Runs the cached statement to its end, which resets it for the next caller.
    statement.Run();
    return value;
}

bool TSqliteDatabase::HasMoved() const {
    int moved = 0;
    sqlite3_file_control(handle_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved;
}

bool TSqliteDatabase::InTransaction() const {
    return !sqlite3_get_autocommit(handle_);
}

// Unlike the pragma, this works inside a transaction.
void TSqliteDatabase::EnforceForeignKeys(bool on) {
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_ENABLE_FKEY, int(on), nullptr);
}

void TSqliteDatabase::AddFunction(const char* name, int argumentCount, bool deterministic, TSqlFunction function) {
    // Held by pointer, so the address given to SQLite stays the same while the vector grows.
    callbacks_.push_back(std::make_unique<TCallback>(*this, std::move(function), nullptr));
    Check(sqlite3_create_function(handle_, name, argumentCount,
                                  SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0), callbacks_.back().get(),
                                  TCallback::Call, nullptr, nullptr));
}

void TSqliteDatabase::AddAggregate(const char* name, int argumentCount, TSqlAggregate step) {
    callbacks_.push_back(std::make_unique<TCallback>(*this, nullptr, step));
    Check(sqlite3_create_function(handle_, name, argumentCount, SQLITE_UTF8, callbacks_.back().get(), nullptr,
                                  TCallback::Call, TCallback::Finish));
}

void TSqliteDatabase::AddCollation(const char* name, int (*compare)(std::string_view, std::string_view)) {
    // The function travels as SQLite's user pointer, so it must be a plain function without
    // captures. Sizes are in bytes.
    const auto call = [](void* function, int leftSize, const void* left, int rightSize, const void* right) {
        return reinterpret_cast<decltype(compare)>(function)({static_cast<const char*>(left), size_t(leftSize)},
                                                             {static_cast<const char*>(right), size_t(rightSize)});
    };
    Check(sqlite3_create_collation(handle_, name, SQLITE_UTF8, reinterpret_cast<void*>(compare), call));
}

} // namespace morvane::builtin
