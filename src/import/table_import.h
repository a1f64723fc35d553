#pragma once

#include "import/import_engine.h"
#include "import/strategies/import_target.h"

namespace morvane {

enum TImportLoadMode : int { lmRowStatements = 1, lmBulkLoader = 3 };

/// Fills one table: from an ODBC source, or from every file that matches the source's name or mask.
/// A failed row or an unreadable file is logged and counted, and the import goes on. What ends it, such as a missing
/// file or a lost connection, is logged, added to the engine's error list and raised.
void RunTableImport(TImportLoadMode mode, TImportEngine& engine, const TImportTarget& target, TLogger& logger,
                    const TImportTargetColumns& columns, const TImportSource& source);

} // namespace morvane
