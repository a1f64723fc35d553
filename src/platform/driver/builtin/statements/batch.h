#pragma once

#include "platform/driver/builtin/session.h"

namespace morvane::builtin {

struct TBatchOutcome {
    qint64 RowsAffected = 0;
    std::vector<std::shared_ptr<TResultSet>> Results;
};

/// Runs statements that end at ";", or after a bare BEGIN TRANSACTION, COMMIT or ROLLBACK. Stops at the first failure.
TBatchOutcome RunBatch(TSession& session, const QString& sql, std::span<const TValue> parameters = {});

} // namespace morvane::builtin
