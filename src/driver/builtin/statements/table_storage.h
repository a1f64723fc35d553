#pragma once

// The SQLite tables and indexes behind the catalog's tables. They declare storage classes only, never data types.

#include "driver/builtin/session.h"

namespace morvane::builtin {

/// The column's default as a value of its type; "NULL" when it has none.
QString DefaultSql(TCatalog& catalog, const TTableDef& table, const TColumnDef& column);
/// For the defaults TIMESTAMP, UTC TIMESTAMP and LAST USER.
bool IsRenewedOnUpdate(const TColumnDef& column);

// The counter of an autoincrement column, which only ever grows.
qint64 LargestIdentity(TSqliteDatabase& database, const TTableDef& table, const TColumnDef& column);
void RaiseIdentity(TSqliteDatabase& database, const TTableDef& table, const TColumnDef& column, qint64 value);
void RaiseIdentitiesToData(TSqliteDatabase& database, const TTableDef& table);

void CreateStorage(TSession& session, const TTableDef& table);
void CreateIndexStorage(TSession& session, const TTableDef& table, const TIndexDef& index);
void DropIndexStorage(TSession& session, const TIndexDef& index);

/// Saves a changed definition and moves the rows into a table of the new shape, which checks them all.
/// Columns correspond by their object ids.
void RebuildTable(TSession& session, const TTableDef& before, TTableDef after);

/// Saves a definition whose change needs no rebuilding.
void SaveChangedTable(TSession& session, TTableDef table);

} // namespace morvane::builtin
