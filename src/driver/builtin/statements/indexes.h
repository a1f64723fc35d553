#pragma once

#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {

/// The row of SYSIDX or SYSTRIGGER that [[owner.]table.]name means. With two names, the first may also be the owner.
std::optional<TCatalogRow> FindTablePart(TStatement& statement, const char* catalogTable, const char* nameColumn,
                                         const QStringList& path);

} // namespace morvane::builtin
