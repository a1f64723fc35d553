/*
 * Answers questions about a table definition that is already in memory, without reading the
 * catalog. Lookups are linear searches through the definition's vectors. Those by id treat a miss
 * as a damaged catalog, because ids come from other parts of the same definition, while those by
 * name report an ordinary error or return null. The pointers and references they return point into
 * the vectors, so they hold only until the definition is destroyed or its vector changes.
 */
#include "driver/builtin/catalog/table_def.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/sql/token_stream.h"
#include "driver/builtin/storage/sqlite_database.h"

namespace morvane::builtin {
namespace {

template <class TItem>
const TItem& ById(const std::vector<TItem>& items, int id, const QString& table) {
    const auto found = std::ranges::find(items, id, &TItem::Id);
    if (found == items.end())
        Fail(kErrorInvalidDatabase, "The catalog is damaged: a part of table '%s' is missing", table);
    return *found;
}

} // namespace

// A computed column keeps its expression in Default, so it is ruled out first. The prefix also
// matches a default with something after it, such as "global autoincrement (1000)".
bool TColumnDef::IsAutoIncrement() const {
    return !Computed && (Default == u"autoincrement" || Default.startsWith(u"global autoincrement"));
}

bool TIndexDef::HasColumn(int columnId) const {
    return std::ranges::count(Parts, columnId, &TIndexPart::ColumnId) > 0;
}

// The dot is inside the quotes, so owner dba and table t give one SQLite name, dba.t, and not a
// table t in a schema dba.
QString TTableDef::StorageName() const {
    return QuoteName(Owner.Name + '.' + Name);
}

const TColumnDef* TTableDef::FindColumn(const QString& name) const {
    const auto found =
        std::ranges::find_if(Columns, [&](const TColumnDef& column) { return SameName(column.Name, name); });
    return found == Columns.end() ? nullptr : &*found;
}

const TColumnDef& TTableDef::Column(const QString& name) const {
    if (const TColumnDef* column = FindColumn(name))
        return *column;
    Fail(kErrorColumnNotFound, "Column '%s' not found", name);
}

// Casting const away is allowed because this overload runs only on a table that is not const.
TColumnDef& TTableDef::Column(const QString& name) {
    return const_cast<TColumnDef&>(std::as_const(*this).Column(name));
}

const TColumnDef& TTableDef::ColumnById(int id) const {
    return ById(Columns, id, Name);
}

const TIndexDef& TTableDef::IndexById(int id) const {
    return ById(Indexes, id, Name);
}

TIndexDef* TTableDef::FindIndex(const QString& name) {
    const auto found = std::ranges::find_if(Indexes, [&](const TIndexDef& index) {
        return SameName(index.Name, name) || SameName(index.ConstraintName, name);
    });
    return found == Indexes.end() ? nullptr : &*found;
}

const TIndexDef* TTableDef::PrimaryKey() const {
    const auto found = std::ranges::find(Indexes, icPrimaryKey, &TIndexDef::Category);
    return found == Indexes.end() ? nullptr : &*found;
}

// The names follow the order of the key, not that of the table.
QStringList TTableDef::ColumnNames(const TIndexDef& index) const {
    QStringList names;
    for (const TIndexPart& part : index.Parts)
        names.append(ColumnById(part.ColumnId).Name);
    return names;
}

} // namespace morvane::builtin
