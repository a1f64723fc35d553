#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// The writer for "MySQL", "PostgreSQL", "SQL Server", "Oracle", "Firebird" or "SQLite", in any letter case, without
/// server version and options; null for any other name.
std::unique_ptr<TExtractImp> CreateExtractImp(const QString& dialectName);

} // namespace morvane
