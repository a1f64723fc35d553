/*
 * Turns edits of a result's rows into INSERT, UPDATE and DELETE statements on the one table behind
 * the result. The constructor sorts the column positions into lists by origin and kind and looks
 * up the key; the statement builders then work from these lists. Update and Delete find the row by
 * its old values, with the parameters gathered in the order of their markers. Insert and Update
 * end by reading the stored row back into the caller's.
 */
#include "driver/row_updater.h"

#include "driver/driver_connection.h"
#include "platform/data/dataset.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

// Zero is refused as well: the row is gone, or the values it was looked up by no longer match.
void RequireOneRow(qint64 count) {
    if (count != 1)
        throw EDataSetError(Format("%d records match. Exactly one record should be changed.", count));
}

} // namespace

TRowUpdater::TRowUpdater(TDriverConnection& connection, std::vector<TFieldDef> columns)
    : connection_(connection), columns_(std::move(columns)) {
    TTableName table;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const TFieldDef& column = columns_[i];
        if (column.OriginTable.isEmpty() || column.OriginColumn.isEmpty())
            continue;
        if (table.Name.isEmpty())
            table = {column.OriginOwner, column.OriginTable};
        if (table.Owner != column.OriginOwner || table.Name != column.OriginTable)
            throw EDataSetError("Cannot update a query on more than one table");
        // A computed column is read back after a write, and never written.
        if (!column.Computed)
            tableColumns_.push_back(i);
        // Computed columns are in here too, so they are read back, and also compared when there is
        // no key. For a plain, a BLOB and a computed column of one table, `tableColumns_` is {0,
        // 1} and this is {0, 2}.
        if (!IsBlobType(column.DataType))
            plainColumns_.push_back(i);
    }
    if (table.Name.isEmpty() || tableColumns_.empty())
        throw EDataSetError("Cannot update a query that shows no column of a table");
    tableName_ = connection_.QuoteTableName(table);
    FindKey(table);
}

void TRowUpdater::FindKey(const TTableName& table) {
    for (const QString& name : connection_.PrimaryKey(table)) {
        const auto found = std::ranges::find(tableColumns_, name, [this](int i) { return columns_[i].OriginColumn; });
        // Part of a key could match several rows, so one missing column drops it whole: with a key
        // of A and B and only A shown, rows are found by their values.
        if (found == tableColumns_.end())
            return key_.clear();
        key_.push_back(*found);
    }
}

void TRowUpdater::Insert(TRow& row) {
    std::vector<int> given;
    std::ranges::copy_if(tableColumns_, std::back_inserter(given), [&](int i) { return !row[i].IsNull(); });
    TRow values;
    for (const int i : given)
        values.push_back(row[i]);
    const QString markers = QStringList(qsizetype(given.size()), "?").join(", ");
    // A row without any value to write still has to name a column, so the first one is given its
    // default.
    ExecuteOnOneRow(given.empty()
                        ? Format("INSERT INTO %s (%s) VALUES (DEFAULT)", tableName_, ColumnName(tableColumns_.front()))
                        : Format("INSERT INTO %s (%s) VALUES (%s)", tableName_, ColumnList(given), markers),
                    values);
    ReadBack(row);
}

void TRowUpdater::Update(const TRow& oldRow, TRow& row) {
    for (int i = 0; i < int(columns_.size()); ++i)
        if (std::ranges::count(tableColumns_, i) == 0 && row[i] != oldRow[i])
            throw EDataSetError(Format("Field '%s' cannot be modified", columns_[i].Name));
    std::vector<int> changed;
    std::ranges::copy_if(tableColumns_, std::back_inserter(changed), [&](int i) { return row[i] != oldRow[i]; });
    if (changed.empty())
        return;
    RequireUnambiguous(oldRow);
    TRow parameters;
    for (const int i : changed)
        parameters.push_back(row[i]);
    // Appends its values after those of SET, as the markers stand in that order: `SET b = ? WHERE
    // a = ?` takes the new b, then the old a.
    const QString where = Where(oldRow, parameters);
    ExecuteOnOneRow(Format("UPDATE %s SET %s %s", tableName_, ColumnList(changed, " = ?"), where), parameters);
    ReadBack(row);
}

void TRowUpdater::Delete(const TRow& row) {
    RequireUnambiguous(row);
    TRow parameters;
    const QString where = Where(row, parameters);
    ExecuteOnOneRow(Format("DELETE FROM %s %s", tableName_, where), parameters);
}

QString TRowUpdater::ColumnName(int index) const {
    return connection_.QuoteIdentifier(columns_[index].OriginColumn);
}

QString TRowUpdater::ColumnList(const std::vector<int>& indexes, const QString& suffix) const {
    QStringList names;
    for (const int i : indexes)
        names.append(ColumnName(i) + suffix);
    return names.join(", ");
}

QString TRowUpdater::Where(const TRow& row, TRow& parameters) const {
    QStringList conditions;
    for (const int i : key_.empty() ? plainColumns_ : key_) {
        // `= NULL` is true for no row, so a NULL gets IS NULL and no parameter: a row (5, NULL)
        // gives `a = ? AND b IS NULL` with 5 alone.
        conditions.append(ColumnName(i) + (row[i].IsNull() ? " IS NULL" : " = ?"));
        if (!row[i].IsNull())
            parameters.push_back(row[i]);
    }
    return conditions.isEmpty() ? QString() : "WHERE " + conditions.join(" AND ");
}

// Counted beforehand, because under auto-commit a statement that hit two rows could not be taken back.
void TRowUpdater::RequireUnambiguous(const TRow& row) {
    if (!key_.empty())
        return;
    TRow parameters;
    const QString where = Where(row, parameters);
    RequireOneRow(FirstRow(Format("SELECT COUNT(*) FROM %s %s", tableName_, where), parameters).at(0).ToInteger());
}

void TRowUpdater::ExecuteOnOneRow(const QString& sql, const TRow& parameters) {
    RequireOneRow(connection_.Execute(sql, parameters));
}

TRow TRowUpdater::FirstRow(const QString& sql, const TRow& parameters) {
    TRow row;
    return connection_.Open(sql, parameters)->Fetch(row) ? row : TRow();
}

// Defaults, rounding and computed columns make the stored row differ from the posted one.
void TRowUpdater::ReadBack(TRow& row) {
    // Without a key the row could not be found again once the database has altered a value.
    if (key_.empty() || plainColumns_.empty())
        return;
    try {
        TValue& firstKey = row[key_.front()];
        const TFieldType keyType = columns_[key_.front()].DataType;
        // The insert left this key to the database. It must be fetched before Where runs, which
        // would otherwise look for a NULL key.
        if (key_.size() == 1 && firstKey.IsNull() && ValueKindOf(keyType) == TValueKind::Integer)
            firstKey = ConvertForField(keyType, FirstRow("SELECT @@IDENTITY", {}).at(0));
        TRow parameters;
        // Looks for the new values: a key changed from 7 to 8 is found as 8.
        const QString where = Where(row, parameters);
        TRow stored =
            FirstRow(Format("SELECT %s FROM %s %s", ColumnList(plainColumns_), tableName_, where), parameters);
        // Values come in the order of `plainColumns_`; an empty result copies nothing, and BLOBs
        // keep what was posted.
        for (size_t i = 0; i < stored.size(); ++i)
            row[plainColumns_[i]] = std::move(stored[i]);
    } catch (const EError&) {
        // The change itself is made, so it must not be reported as refused. The row keeps the posted values.
    }
}

} // namespace morvane
