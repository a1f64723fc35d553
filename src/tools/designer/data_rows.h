/// The rows of a statement read into memory, for reports and charts that walk them more than once.
#pragma once

#include <memory>

class QString;

namespace morvane {

class TEngConnection;
class TMemoryTable;

/// Raises the engine's error, naming the statement, when it fails.
std::unique_ptr<TMemoryTable> ReadAllRows(TEngConnection& connection, const QString& statement);

} // namespace morvane
