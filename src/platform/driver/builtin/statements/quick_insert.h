#pragma once

#include "platform/driver/builtin/statements/batch.h"

namespace morvane::builtin {

/// Runs a batch that is one INSERT of a row of literals into the table and columns of the session's last INSERT,
/// spelt as there, without tokenizing it: an import sends a million of them. False, having done nothing, for any
/// other batch, which then goes the whole way.
bool RunQuickInsert(TSession& session, QStringView sql, TBatchOutcome& outcome);

} // namespace morvane::builtin
