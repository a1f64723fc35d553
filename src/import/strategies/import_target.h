#pragma once

#include "driver/driver_backend.h"
#include "driver/statement_text.h"
#include "platform/data/value.h"

#include <QString>

#include <span>

namespace morvane {

class TColumnDefs;
class TExtractImp;

/// What the strategies need of the database that they write to. Failures raise.
class IImportDatabase {
public:
    virtual ~IImportDatabase() = default;

    virtual void Execute(const QString& statement) = 0;
    /// May give the statement's long texts up while it runs; when it fails they are back.
    virtual void Execute(TSplicedStatement& statement) { Execute(statement.Whole()); }
    /// Loads a UTF-8 data file, all of it or nothing.
    virtual void BulkLoad(const TColumnDefs& columns, const QString& table, const QString& dataFileName,
                          bool replaceRows) = 0;

    /// Loads converted rows, in the order of the columns, all of them or nothing, without a data file where the
    /// database can; false, having done nothing, where it cannot.
    virtual bool LoadRows(const TColumnDefs& /*columns*/, const QString& /*table*/, std::span<const TRow> /*rows*/) {
        return false;
    }
    /// The same, with the rows that the caster of `RowCaster` cast ahead, each in its place.
    virtual bool LoadRows(const TColumnDefs& columns, const QString& table, std::span<const TRow> rows,
                          std::span<const TCastRow> /*cast*/) {
        return LoadRows(columns, table, rows);
    }
    /// Casts rows for `LoadRows` on another thread; null where they go as they are.
    virtual std::unique_ptr<TRowCaster> RowCaster(const TColumnDefs& /*columns*/, const QString& /*table*/) {
        return nullptr;
    }

    /// Casts rows on another thread for the INSERT of one row of literals that `statement` begins, so that storing
    /// them reads no statement; null where the database reads each.
    virtual std::unique_ptr<TRowCaster> InsertCaster(const QString& /*statement*/) { return nullptr; }
    /// Stores a row of that caster as its INSERT would; false, having done nothing, where the INSERT must go as text.
    virtual bool InsertCast(const TCastRow& /*row*/) { return false; }

    virtual bool AutoCommit() = 0;
    virtual void SetAutoCommit(bool on) = 0;
    virtual void Commit(TDurability durability) = 0;
    virtual void Rollback() = 0;

    /// Raises when the connection is gone. Asked after a failure, to tell a refused row from a lost server.
    virtual void CheckConnected() = 0;
};

/// The table that an import fills.
struct TImportTarget {
    IImportDatabase& Database;
    const TExtractImp& Writer;
    /// As statements spell it.
    QString Table;
};

/// Switches auto-commit off while it lives. Whatever is not committed when it goes is rolled back, unless auto-commit
/// was off already and the transaction is the caller's.
class TManualCommitScope {
public:
    explicit TManualCommitScope(IImportDatabase& database);
    ~TManualCommitScope();
    Q_DISABLE_COPY_MOVE(TManualCommitScope)

private:
    IImportDatabase& database_;
    bool wasAutoCommit_;
};

} // namespace morvane
