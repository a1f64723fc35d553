/*
 * Reads and writes the SYS tables of the database file, and decides when cached definitions are
 * out of date. Rows are given as pairs of column and value, from which Listed and Where build the
 * SQL and, in the same order, the parameters to bind. MarkChanged stores a new number in the file;
 * Refresh compares the file's number with the one it last saw, and drops the whole cache when they
 * differ.
 */
#include "driver/builtin/catalog/catalog.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/storage/sqlite_database.h"

namespace morvane::builtin {
namespace {

// The dot is part of the table's own name, as in `"SYS.SYSOBJECT"`; without the quotes SQLite
// would take SYS for a schema.
QString StorageName(const char* table) {
    return QLatin1String("\"SYS.") + QLatin1String(table) + '"';
}

/// Joins the quoted column names, each followed by `suffix`, and appends the values to `parameters`.
QString Listed(const TColumnValues& values, const char* suffix, const char* separator, TRow& parameters) {
    QString text;
    for (const auto& [column, value] : values) {
        text +=
            QLatin1String(text.isEmpty() ? "" : separator) + '"' + QLatin1String(column) + '"' + QLatin1String(suffix);
        parameters.push_back(value);
    }
    return text;
}

QString Where(const TColumnValues& where, TRow& parameters) {
    // `IS` also matches null with null, which `=` does not. An empty condition gives no clause, so
    // Delete would then empty the table.
    return where.empty() ? QString() : " WHERE " + Listed(where, " IS ?", " AND ", parameters);
}

TSqliteStatement& Bound(TSqliteDatabase& database, const QString& sql, const TRow& parameters) {
    TSqliteStatement& statement = database.Cached(sql);
    statement.BindAll(parameters);
    return statement;
}

} // namespace

void TCatalog::Refresh() {
    if (const qint64 version = database_.Scalar(QStringLiteral("PRAGMA user_version")).ToInteger();
        version != version_) {
        DropCache();
        version_ = version;
    }
}

void TCatalog::MarkChanged() {
    database_.Execute(Format("PRAGMA user_version = %d", NextId("version")));
}

void TCatalog::DropCache() {
    ++generation_;
    tables_.clear();
    tableIds_.clear();
    principals_.clear();
}

void TCatalog::Insert(const char* table, const TColumnValues& values) {
    TRow parameters;
    const QString columns = Listed(values, "", ", ", parameters);
    // Three values give "?,?,?", with the last comma chopped off. There must be at least one.
    const QString markers = QString("?,").repeated(qsizetype(values.size())).chopped(1);
    Bound(database_, "INSERT INTO " + StorageName(table) + " (" + columns + ") VALUES (" + markers + ')', parameters)
        .Run();
}

void TCatalog::Update(const char* table, const TColumnValues& values, const TColumnValues& where) {
    // Lets Put work with a key alone, just to have the row exist; SET needs at least one column.
    if (values.empty())
        return;
    TRow parameters;
    const QString update = "UPDATE " + StorageName(table) + " SET " + Listed(values, " = ?", ", ", parameters);
    // The values are listed before the condition, as their markers come first. Where still fills
    // `parameters` while the arguments are evaluated, which works because Bound takes them by
    // reference.
    Bound(database_, update + Where(where, parameters), parameters).Run();
}

qint64 TCatalog::Delete(const char* table, const TColumnValues& where) {
    TRow parameters;
    return Bound(database_, "DELETE FROM " + StorageName(table) + Where(where, parameters), parameters).Run();
}

void TCatalog::Put(const char* table, const TColumnValues& key, const TColumnValues& values) {
    if (Find(table, key))
        return Update(table, values, key);
    TColumnValues row = key;
    row.insert(row.end(), values.begin(), values.end());
    Insert(table, row);
}

std::vector<TCatalogRow> TCatalog::Select(const char* table, const TColumnValues& where, const char* order) {
    TRow parameters;
    const QString sql = "SELECT * FROM " + StorageName(table) + Where(where, parameters) + " ORDER BY " + order;
    TSqliteStatement& statement = Bound(database_, sql, parameters);
    std::vector<TCatalogRow> rows;
    for (std::vector<TCell> cells; statement.Step();) {
        statement.ReadRow(cells);
        TCatalogRow& row = rows.emplace_back();
        // Nulls are left out, so a null column reads the same as one that the table does not have.
        for (int i = 0; i < int(cells.size()); ++i)
            if (!cells[i].IsNull())
                row.Values.insert(statement.ColumnName(i), StoredValue(cells[i]));
    }
    return rows;
}

std::optional<TCatalogRow> TCatalog::Find(const char* table, const TColumnValues& where) {
    std::vector<TCatalogRow> rows = Select(table, where);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

// A counter's first use gives 101; the next one meets the conflict and gives 102. One statement
// both raises and reads the number, so no other use comes between.
qint64 TCatalog::NextId(const char* counter) {
    // The ids up to 100 are the system's.
    const QString sql = QStringLiteral("INSERT INTO counters VALUES (?, 101) "
                                       "ON CONFLICT DO UPDATE SET last = last + 1 RETURNING last");
    return database_.Scalar(sql, {counter}).ToInteger();
}

qint64 TCatalog::NewObject() {
    const qint64 id = NextId("object");
    Insert("SYSOBJECT", {{"object_id", id}, {"status", int(osValid)}});
    return id;
}

void TCatalog::DropObject(qint64 objectId) {
    for (const char* table : {"SYSOBJECT", "SYSREMARK", "SYSSOURCE"})
        Delete(table, {{"object_id", objectId}});
    // Both directions go: what the object depends on, and what others have recorded as depending
    // on it.
    Delete("SYSDEPENDENCY", {{"dep_object_id", objectId}});
    Delete("SYSDEPENDENCY", {{"ref_object_id", objectId}});
}

TObjectStatus TCatalog::Status(qint64 objectId) {
    const auto row = Find("SYSOBJECT", {{"object_id", objectId}});
    // An object without a row counts as invalid.
    return row ? TObjectStatus(row->Number("status")) : osInvalid;
}

} // namespace morvane::builtin
