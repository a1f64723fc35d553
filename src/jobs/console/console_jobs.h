/// The console jobs of the five wizards.
#pragma once

#include "jobs/console/common_console.h"

namespace morvane {

std::unique_ptr<TmvCommonConsole> CreateExportConsole(const QString& logFileName);
std::unique_ptr<TmvCommonConsole> CreateImportConsole(const QString& logFileName);
std::unique_ptr<TmvCommonConsole> CreateSQLDumpConsole(const QString& logFileName);
std::unique_ptr<TmvCommonConsole> CreateBlobsExportConsole(const QString& logFileName);
std::unique_ptr<TmvCommonConsole> CreateBlobsImportConsole(const QString& logFileName);

} // namespace morvane
