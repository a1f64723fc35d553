#pragma once

#include "driver/builtin/session.h"

namespace morvane::builtin {

struct TBatchOutcome {
    qint64 RowsAffected = 0;
    std::vector<std::shared_ptr<TResultSet>> Results;
    /// What a CALL gave back to the markers in its out parameters, by the markers' positions.
    std::vector<std::pair<int, TValue>> Outputs;
};

/// Runs statements that end at ";", or after a bare BEGIN TRANSACTION, COMMIT or ROLLBACK. Stops at the first failure.
TBatchOutcome RunBatch(TSession& session, const QString& sql, std::span<const TValue> parameters = {});

/// Stores rows as LOAD TABLE with DEFAULTS ON stores those of a file, in the named columns of a table spelt as in
/// statements, all or none; the import hands its blocks over so, and spares writing and parsing a file.
/// `cast` holds, where not empty, the rows as a caster of `LoadCaster` for the same table and columns cast them.
void LoadRows(TSession& session, const QString& table, const QStringList& columns, std::span<const TRow> rows,
              std::span<const TCastRow> cast = {});
/// Casts rows for `LoadRows` on any thread, as loading them would, with the column types of the table as it is now.
std::unique_ptr<TRowCaster> LoadCaster(TSession& session, const QString& table, const QStringList& columns);

} // namespace morvane::builtin
