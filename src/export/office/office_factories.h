/// Makes the Office writers from the engine's option groups.
#pragma once

#include <memory>

namespace morvane {

class TDocExport;
struct TExportOptionSuite;

std::unique_ptr<TDocExport> CreateXlsWriter(const TExportOptionSuite& options);
std::unique_ptr<TDocExport> CreateXlsxWriter(const TExportOptionSuite& options);
std::unique_ptr<TDocExport> CreateDocxWriter(const TExportOptionSuite& options);
std::unique_ptr<TDocExport> CreateOdsWriter(const TExportOptionSuite& options);
std::unique_ptr<TDocExport> CreateOdtWriter(const TExportOptionSuite& options);

} // namespace morvane
