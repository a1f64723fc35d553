#pragma once

#include "platform/system/isolated_producer.h"

#include <QStringList>

#include <vector>

namespace morvane {

/// The user tables of an Access database, in name order.
QStringList ListAccessTables(const QString& fileName, const QString& password);

struct TAccessColumn {
    QString Name;
    /// One of libmdb's column types: for a calculated column, the type of its result.
    int Type = 0;
    int Scale = 0;
    /// Its values are what an expression gave; a calculated decimal carries its own scale.
    bool IsCalculated = false;
};

/// The stored bytes of a row's values, texts in UTF-8; nothing for NULL.
using TAccessRow = std::vector<std::optional<QByteArray>>;

/// Scans a table of an Access database. libmdb trusts the offsets in a file, so it runs in a process of its own.
class TAccessTableScan {
public:
    TAccessTableScan(const QString& fileName, const QString& password, const QString& tableName);

    const std::vector<TAccessColumn>& Columns() const { return columns_; }
    /// False after the last row.
    bool Fetch(TAccessRow& row);

private:
    TIsolatedProducer scanner_;
    std::vector<TAccessColumn> columns_;
};

} // namespace morvane
