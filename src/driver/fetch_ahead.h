#pragma once

#include "driver/cursor.h"

#include <memory>

namespace morvane {

class TDriverConnection;

/// A cursor that fetches the rows of `cursor` on a thread of its own, in blocks, while the caller works on the rows
/// before them; or `cursor` itself where the connection's rows cannot be fetched on another thread. A failure comes
/// to the caller after the rows before it, as it would have come.
std::unique_ptr<TCursor> FetchingAhead(const TDriverConnection& connection, std::unique_ptr<TCursor> cursor);

} // namespace morvane
