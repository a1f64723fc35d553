#pragma once

#include "driver/cursor.h"
#include "driver/statement_text.h"

#include <QStringList>

#include <memory>
#include <span>
#include <string>

namespace morvane {

/// The values of a statement's "?" markers, in order.
using TParameterValues = std::span<const TValue>;

enum class TParameterDirection { In, Out, InOut };

/// A "?" marker's value, and whether the statement gives a value back in it, as a CALL does in an out parameter.
/// A value already cast to the type of the column that it goes to, in the form that the back end of its caster stores.
struct TCastValue {
    enum TStorage : char { stNull, stInteger, stDouble, stText, stBytes };
    TStorage Storage = stNull;
    qint64 Integer = 0;
    double Double = 0;
    std::string Bytes;
};

/// A row cast ahead by a caster, for it alone. Without values the row was not cast, and goes as it is.
struct TCastRow {
    std::vector<TCastValue> Values;
    /// Tells the caster, so that the rows of a caster whose table has changed since go as they are.
    qint64 Stamp = 0;
};

/// Casts the rows of one table and its columns, on a thread of its own, so that storing them only binds them.
class TRowCaster {
public:
    virtual ~TRowCaster() = default;
    /// Leaves `cast` empty where a value does not cast: the row then goes as it is, and fails in its own way.
    virtual void Cast(std::span<const TValue> row, TCastRow& cast) = 0;
};

struct TDirectedParameter {
    TValue Value;
    TParameterDirection Direction = TParameterDirection::In;
};

struct TTableName {
    QString Owner;
    QString Name;
    bool IsView = false;
};

/// How far a commit goes before it returns.
enum class TDurability {
    /// On the disk: a power cut keeps it. What ends a unit of work that a user is told of.
    Durable,
    /// A part of a longer unit of work, which reaches the disk with the unit's last commit; a power cut before that may
    /// take it back. A crash of the program does not.
    Deferred
};

/// One open link to a database: what a back end supplies to TDriverConnection, which documents the operations.
/// It is connected from construction to destruction, and starts with auto-commit on.
class IDriverBackend {
public:
    virtual ~IDriverBackend() = default;

    virtual bool Ping() = 0;
    /// Whether a call has failed because the link is gone, and so told its caller of the loss.
    virtual bool LinkLossReported() const { return false; }
    virtual void Cancel() = 0;

    virtual void SetAutoCommit(bool on) = 0;
    virtual void StartTransaction() = 0;
    virtual bool InTransaction() = 0;
    virtual void Commit(TDurability durability) = 0;
    virtual void Rollback() = 0;

    virtual qint64 Execute(const QString& sql, TParameterValues parameters) = 0;
    /// The statement as TDriverConnection::Execute takes it; a back end that reads only whole texts is sent one.
    virtual qint64 Execute(TSplicedStatement& statement) {
        return statement.RunWhole([this](const QString& sql) { return Execute(sql, {}); });
    }
    /// Null when the statement ran and gave no result.
    virtual std::unique_ptr<TCursor> Open(const QString& sql, TParameterValues parameters) = 0;
    /// Like Open, and puts what the statement gave back into the out parameters. Null when it gave no result.
    virtual std::unique_ptr<TCursor> Call(const QString& sql, std::span<TDirectedParameter> parameters);
    /// Stores whole rows in the named columns of a table, as loading a data file into them would, all or none, and
    /// answers whether it could: a back end without such a way leaves it to the data file.
    /// `cast` holds, where not empty, a row of `rows` as the caster of `RowCaster` left it, each in its place.
    virtual bool InsertRows(const QString& /*table*/, const QStringList& /*columns*/, std::span<const TRow> /*rows*/,
                            std::span<const TCastRow> /*cast*/ = {}) {
        return false;
    }
    /// Casts rows for `InsertRows` into the same table and columns ahead, on any thread; null where rows go as they
    /// are.
    virtual std::unique_ptr<TRowCaster> RowCaster(const QString& /*table*/, const QStringList& /*columns*/) {
        return nullptr;
    }
    /// Casts rows ahead, on any thread, for the INSERT of one row of literals that `sql` begins, each only where its
    /// values cast as their literals would; null where every such INSERT goes as its text.
    virtual std::unique_ptr<TRowCaster> InsertCaster(const QString& /*sql*/) { return nullptr; }
    /// Stores a row of that caster as its INSERT would, and answers whether it could; where not, it did nothing.
    virtual bool InsertCast(const TCastRow& /*row*/) { return false; }
    /// The texts that the statements sent to the client since the last call, in order.
    virtual QStringList TakeMessages() { return {}; }

    virtual std::vector<TTableName> Tables() = 0;
    virtual QStringList PrimaryKey(const TTableName& table) = 0;
    /// The character around quoted identifiers; null when the database has none.
    virtual QChar IdentifierQuote() = 0;
};

} // namespace morvane
