#pragma once

// A table or view as the catalog describes it. The enumerations have the catalog's codes.

#include "driver/builtin/types/sql_type.h"

#include <QStringList>

namespace morvane::builtin {

struct TUser {
    qint64 Id = 0;
    QString Name;
};

struct TColumnDef {
    int Id = 0;
    qint64 ObjectId = 0;
    QString Name = {};
    TSqlType Type = {};
    /// The id of the domain that it was declared with, or NULL.
    TValue Domain = {};
    bool Nullable = true;
    /// The text of the default, or of a computed column's expression; empty for none.
    QString Default = {};
    bool Computed = false;
    bool Compressed = false;
    TValue InlineSize = {};
    TValue PrefixSize = {};
    /// The largest value so far of an autoincrement column. Inserts change it in the catalog only.
    qint64 MaxIdentity = 0;

    bool IsAutoIncrement() const;
};

enum TIndexCategory { icPrimaryKey = 1, icForeignKey = 2, icOther = 3 };
enum TUniqueness { uqIndex = 1, uqConstraint = 2, uqNone = 4, uqNullsNotDistinct = 5 };

struct TIndexPart {
    int ColumnId = 0;
    bool Descending = false;
};

/// What a foreign key points at. Its parts are in the order of the referenced key's.
struct TReference {
    static constexpr int kMatchSimple = 1, kMatchFull = 2, kMatchUnique = 128;

    qint64 TableId = 0;
    int IndexId = 0;
    /// R restrict, C cascade, N set null, D set default.
    QChar OnUpdate = 'R';
    QChar OnDelete = 'R';
    int Match = 0;
    bool CheckOnCommit = false;
    bool Nullable = true;
};

/// An index, or a key with the index that carries it.
struct TIndexDef {
    int Id = 0;
    qint64 ObjectId = 0;
    QString Name = {};
    TIndexCategory Category = icOther;
    TUniqueness Uniqueness = uqNone;
    bool Clustered = false;
    qint64 Dbspace = 0;
    std::vector<TIndexPart> Parts = {};
    /// 0 and empty for a plain index.
    qint64 ConstraintId = 0;
    QString ConstraintName = {};
    TReference Reference = {};

    bool HasColumn(int columnId) const;
};

struct TCheckDef {
    qint64 ConstraintId = 0;
    qint64 ObjectId = 0;
    QString Name;
    /// "CHECK (condition)".
    QString Definition;
    /// Of a column's check; 0 for the table's.
    int ColumnId = 0;
};

enum TTableType { ttBase = 1, ttMaterializedView = 2, ttView = 21 };
enum TObjectStatus { osValid = 1, osInvalid = 2, osDisabled = 4 };

struct TTableDef {
    qint64 Id = 0;
    qint64 ObjectId = 0;
    TUser Owner = {};
    QString Name = {};
    TTableType Type = ttBase;
    bool IsProxy = false;
    bool Encrypted = false;
    qint64 Dbspace = 0;
    std::vector<TColumnDef> Columns = {};
    std::vector<TIndexDef> Indexes = {};
    std::vector<TCheckDef> Checks = {};

    bool IsSystem() const { return Owner.Id == 0; }
    bool HasStorage() const { return Type != ttView && !IsProxy; }
    /// The quoted name of its SQLite table. Owners are prefixes, as keys cannot cross attached files.
    QString StorageName() const;

    const TColumnDef* FindColumn(const QString& name) const;
    /// These raise when there is none.
    const TColumnDef& Column(const QString& name) const;
    TColumnDef& Column(const QString& name);
    const TColumnDef& ColumnById(int id) const;
    const TIndexDef& IndexById(int id) const;

    /// By its own name or its constraint's.
    TIndexDef* FindIndex(const QString& name);
    const TIndexDef* PrimaryKey() const;
    QStringList ColumnNames(const TIndexDef& index) const;
};

} // namespace morvane::builtin
