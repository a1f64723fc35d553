/// The writer of each export type.
#pragma once

#include <memory>

namespace morvane {

class TDocExport;
struct TExportOptionSuite;

/// A new writer with the options of its own format; the engine hands over the general ones.
std::unique_ptr<TDocExport> CreateWriterOfType(int type, const TExportOptionSuite& options);

} // namespace morvane
