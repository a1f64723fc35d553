#include "driver/builtin/session.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/routines/routines.h"
#include "driver/builtin/storage/value_functions.h"

#include <QScopeGuard>

namespace morvane::builtin {
namespace {

std::atomic<qint64> lastConnectionNumber = 0;

[[noreturn]] void FailLostTransaction() {
    Fail(kErrorStorage, "The transaction was rolled back after an earlier failure");
}

constexpr char kFoldedNamesMark[] = "folded_names";

// A file made while NOCASE folded A-Z alone holds its catalog's indexes in that order, in which a lookup of a name with
// other letters can miss. They are rebuilt once; a new file is marked when it is made. That build told "größe" from
// "GRÖßE", so a file may hold both, and then no unique index of its catalog can be rebuilt: such a file keeps the
// order and the folding that it was made with, rather than not opening at all, and is tried again when next opened.
bool RebuildIndexesOfOldOrder(TSqliteDatabase& database) {
    const auto hasCounters = [&] {
        return database.Scalar("SELECT count(*) FROM sqlite_master WHERE name = 'counters'").ToInteger() > 0;
    };
    if (!hasCounters() ||
        database.Scalar("SELECT count(*) FROM counters WHERE name = ?", TRow{kFoldedNamesMark}).ToInteger() > 0)
        return true;
    database.Execute("BEGIN IMMEDIATE");
    try {
        database.Execute("REINDEX NOCASE");
        MarkIndexesFolded(database);
        database.Execute("COMMIT");
        return true;
    } catch (const EDriverError&) {
        database.Execute("ROLLBACK");
        return false;
    }
}

} // namespace

void MarkIndexesFolded(TSqliteDatabase& database) {
    database.Execute("INSERT OR IGNORE INTO counters VALUES (?, 1)", TRow{kFoldedNamesMark});
}

TSession::TSession(const QString& path) : path_(path), database_(path), number_(++lastConnectionNumber) {
    AddValueFunctions(database_);
    if (!RebuildIndexesOfOldOrder(database_))
        FoldNamesAsOlderBuildsDid(database_);
    AddPropertyFunctions();
    routines_ = std::make_unique<TRoutines>(*this);
    database_.EnforceForeignKeys(true);
    // A statement's own commit syncs nothing: only a checkpoint does, the log and then the file, and so do Commit and
    // the close, which end what a user is told is done. Every 4 MB of log, the default, an import of a million rows
    // spent a sixth of its time waiting for the disk; every 64 MB it hardly waits. A crash of the program loses no
    // commit, and a power cut none that Commit or the close returned from.
    for (const char* pragma : {"case_sensitive_like = ON", "synchronous = NORMAL", "cache_size = -16000",
                               "secure_delete = FAST", "wal_autocheckpoint = 16384"})
        database_.Execute(QString("PRAGMA ") + pragma);
}

TSession::~TSession() {
    for (const auto& result : results_)
        if (const auto open = result.lock())
            open->Abandon();
    // SQLite syncs at the close only when no other connection has the file open. A disk that refuses now refused the
    // commit's own sync too, which reported it.
    if (unsynced_)
        (void)database_.SyncLog();
    Inserter.reset();
    Loader.reset();
    routines_.reset();
}

void TSession::LogIn(const QString& user, const QString& password) {
    const std::optional<TUser> found = catalog_.FindUser(user);
    if (!found || !catalog_.IsPassword(found->Id, password))
        Fail(kErrorBadLogin, "Invalid user ID or password");
    user_ = *found;
    ApplyOptions();
}

void TSession::Run(TEffect effect, const std::function<void()>& action) {
    if (effect == TEffect::Definitions)
        return Define(action);
    if (effect == TEffect::Rows)
        return Write(action, autoCommit_ && begun_ == 0);
    if (!database_.InTransaction()) {
        if (HasStreamingResults() && CommittedVersion() != observedVersion_)
            DetachResults();
        catalog_.Refresh();
    }
    action();
}

// SQLite's transaction begins with the first change, so that merely reading locks nobody out.
void TSession::Write(const std::function<void()>& action, bool commits) {
    if (transactionLost_)
        FailLostTransaction();
    // An open result must not see the change, nor hold the table that is to be dropped.
    DetachResults();
    const bool begins = !database_.InTransaction();
    if (begins)
        Control(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        if (begins)
            catalog_.Refresh();
        action();
        if (commits && database_.HasMoved())
            Fail(kErrorStorage, "The database \"%s\" was deleted or replaced", path_);
        if (commits) {
            Control(QStringLiteral("COMMIT"));
            unsynced_ = true;
        }
    } catch (...) {
        database_.ClearCancel();
        transactionLost_ = !begins && !database_.InTransaction();
        if (begins && database_.InTransaction())
            Control(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void TSession::Define(const std::function<void()>& action) {
    // A table that is rebuilt is dropped on the way, which must not set off its foreign keys.
    database_.EnforceForeignKeys(false);
    const auto restore = qScopeGuard([this] {
        database_.EnforceForeignKeys(true);
        catalog_.DropCache();
    });
    const auto change = [&] {
        action();
        catalog_.MarkChanged();
    };
    Write([&] { Atomically(change); }, true);
}

void TSession::Atomically(const std::function<void()>& action) {
    Control(QStringLiteral("SAVEPOINT statement"));
    try {
        action();
    } catch (...) {
        database_.ClearCancel();
        if (database_.InTransaction()) {
            Control(QStringLiteral("ROLLBACK TO statement"));
            Control(QStringLiteral("RELEASE statement"));
        }
        throw;
    }
    Control(QStringLiteral("RELEASE statement"));
}

void TSession::Control(const QString& sql) {
    database_.Cached(sql).Run();
}

void TSession::SetAutoCommit(bool on) {
    if (on)
        Commit();
    autoCommit_ = on;
}

void TSession::Commit(TDurability durability) {
    if (transactionLost_) {
        Rollback();
        FailLostTransaction();
    }
    database_.ClearCancel();
    if (database_.InTransaction())
        Write([] {}, true);
    begun_ = 0;
    if (durability == TDurability::Durable)
        SyncCommits();
    else if (unsynced_)
        database_.StartLogWriteback();
}

void TSession::SyncCommits() {
    if (unsynced_ && !database_.SyncLog())
        Fail(kErrorStorage, "The commit did not reach the disk of the database \"%s\". %s", path_,
             qt_error_string(errno));
    unsynced_ = false;
}

void TSession::Rollback() {
    database_.ClearCancel();
    if (database_.InTransaction()) {
        DetachResults();
        Control(QStringLiteral("ROLLBACK"));
    }
    begun_ = 0;
    transactionLost_ = false;
}

int TSession::TransactionCount() const {
    return std::max(begun_, int(transactionLost_ || database_.InTransaction()));
}

std::shared_ptr<TResultSet> TSession::OpenResult(const TQuery& query, std::span<const TValue> parameters) {
    if (!database_.InTransaction() && !HasStreamingResults())
        observedVersion_ = CommittedVersion();
    auto result = std::make_shared<TResultSet>(database_, query, parameters);
    std::erase_if(results_, [](const auto& earlier) { return earlier.expired(); });
    results_.push_back(result);
    return result;
}

bool TSession::HasStreamingResults() {
    return std::ranges::any_of(results_,
                               [](const auto& result) { return !result.expired() && result.lock()->IsStreaming(); });
}

void TSession::DetachResults() {
    for (const auto& result : results_)
        if (const auto open = result.lock())
            open->Detach();
}

qint64 TSession::CommittedVersion() {
    if (!observer_)
        observer_ = std::make_unique<TSqliteDatabase>(path_);
    return observer_->Scalar(QStringLiteral("PRAGMA data_version")).ToInteger();
}

} // namespace morvane::builtin
