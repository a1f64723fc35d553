#pragma once

#include "driver/driver_backend.h"
#include "platform/data/field.h"

namespace morvane {

class TDriverConnection;

/// Sends the changes of a result's rows to the table behind it. A row is found by its primary key when the result
/// shows all of it, else by its old values apart from BLOBs; exactly one row must be hit.
class TRowUpdater {
public:
    /// Raises EDataSetError unless the columns that have an origin are all of one table.
    TRowUpdater(TDriverConnection& connection, std::vector<TFieldDef> columns);

    /// NULL values leave their columns to the defaults. Both complete `row` with what the database made of it.
    void Insert(TRow& row);
    void Update(const TRow& oldRow, TRow& row);
    void Delete(const TRow& row);

    /// The positions of the primary key's columns; empty when rows are found by their values.
    const std::vector<int>& Key() const { return key_; }

private:
    void FindKey(const TTableName& table);
    QString ColumnName(int index) const;
    QString ColumnList(const std::vector<int>& indexes, const QString& suffix = {}) const;
    QString Where(const TRow& row, TRow& parameters) const;
    void RequireUnambiguous(const TRow& row);
    void ExecuteOnOneRow(const QString& sql, const TRow& parameters);
    TRow FirstRow(const QString& sql, const TRow& parameters);
    void ReadBack(TRow& row);

    TDriverConnection& connection_;
    std::vector<TFieldDef> columns_;
    QString tableName_;
    std::vector<int> tableColumns_;
    /// The table's columns that are no BLOBs.
    std::vector<int> plainColumns_;
    std::vector<int> key_;
};

} // namespace morvane
