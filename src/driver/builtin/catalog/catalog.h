#pragma once

#include "driver/builtin/catalog/table_def.h"
#include "driver/builtin/sql/token_stream.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace morvane::builtin {

class TSqliteDatabase;

constexpr qint64 kSysUserId = 0;
constexpr qint64 kDbaUserId = 1;
constexpr qint64 kPublicUserId = 2;
constexpr qint64 kDboUserId = 3;

/// Columns with their values: a row to write, or what the rows sought must hold.
using TColumnValues = std::vector<std::pair<const char*, TValue>>;

/// A row read from a catalog table.
struct TCatalogRow {
    QHash<QString, TValue> Values;

    TValue operator[](const char* column) const { return Values.value(column); }
    qint64 Number(const char* column) const { return (*this)[column].ToInteger(); }
    QString Text(const char* column) const { return (*this)[column].ToText(); }
};

inline TValue YesNo(bool yes) {
    return yes ? "Y" : "N";
}

inline TValue TextOrNull(const QString& text) {
    return text.isEmpty() ? TValue() : text;
}

using TTablePointer = std::shared_ptr<const TTableDef>;

/// Reads and writes the SYS tables, and caches what every statement needs of them.
class TCatalog {
public:
    explicit TCatalog(TSqliteDatabase& database) : database_(database) {}

    /// Drops the cache when some connection has changed a definition.
    void Refresh();
    /// Makes the change known to the other connections once it is committed.
    void MarkChanged();
    void DropCache();
    /// Differs after each DropCache.
    int Generation() const { return generation_; }

    // Rows. Tables are named without "SYS.".
    void Insert(const char* table, const TColumnValues& values);
    void Update(const char* table, const TColumnValues& values, const TColumnValues& where);
    qint64 Delete(const char* table, const TColumnValues& where);
    /// Updates the row with this key, or inserts it.
    void Put(const char* table, const TColumnValues& key, const TColumnValues& values = {});
    std::vector<TCatalogRow> Select(const char* table, const TColumnValues& where, const char* order = "1");
    std::optional<TCatalogRow> Find(const char* table, const TColumnValues& where);

    // Objects. An id is never given twice.
    qint64 NextId(const char* counter);
    qint64 NewObject();
    /// With its comment, its source and what it depends on.
    void DropObject(qint64 objectId);
    TObjectStatus Status(qint64 objectId);

    // Users.
    std::optional<TUser> FindUser(const QString& name);
    TUser User(const QString& name);
    TUser UserById(qint64 id);
    /// The user, then the groups whose objects and rights it shares.
    std::vector<qint64> Principals(qint64 userId);
    bool HasAuthority(qint64 userId, const char* authority);
    /// `privilege` is a column of SYSTABLEPERM. With `grantable`, the user must be allowed to pass it on.
    void RequirePrivilege(const TUser& user, const TTableDef& table, const char* privilege, bool grantable = false);
    /// The row of an owned object. A name without an owner is sought among the user's principals.
    std::optional<TCatalogRow> FindOwned(const char* table, const char* nameColumn, const char* ownerColumn,
                                         const TOwnedName& name, const TUser& user);
    /// A null password forbids logging in.
    void SetPassword(qint64 userId, const std::optional<QString>& password);
    bool IsPassword(qint64 userId, const QString& password);

    // Tables and views.
    TTablePointer FindTable(const TOwnedName& name, const TUser& user);
    TTablePointer Table(const TOwnedName& name, const TUser& user);
    TTablePointer TableById(qint64 id);
    /// The other tables that have a foreign key to it.
    std::vector<qint64> ReferencingTables(qint64 tableId);
    /// Writes the table with its columns, keys, indexes and checks, in place of what the catalog had.
    void SaveTable(const TTableDef& table);
    void DeleteTable(const TTableDef& table);

private:
    void LoadColumns(TTableDef& table);
    void LoadIndexes(TTableDef& table, const TValue& clusteredIndex);
    void LoadReference(const TTableDef& table, TIndexDef& key);
    void LoadConstraints(TTableDef& table);
    void SaveColumn(const TTableDef& table, const TColumnDef& column);
    void SaveIndex(const TTableDef& table, const TIndexDef& index);
    void SaveReference(const TTableDef& table, const TIndexDef& key);
    void DeleteParts(const TTableDef& table, const TTableDef& kept);

    TSqliteDatabase& database_;
    qint64 version_ = -1;
    int generation_ = 0;
    QHash<qint64, TTablePointer> tables_;
    /// By user, owner and name as a statement gave them.
    QHash<QString, qint64> tableIds_;
    QHash<qint64, std::vector<qint64>> principals_;
};

} // namespace morvane::builtin
