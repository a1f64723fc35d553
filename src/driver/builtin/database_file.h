#pragma once

#include "driver/connection_settings.h"

namespace morvane::builtin {

/// Answers the absolute path of the settings' database. With auto-start on, a missing file is created, with the login
/// as its first user. A file that is not a built-in database is refused and left untouched.
QString ProvideDatabaseFile(const TConnectionSettings& settings);

} // namespace morvane::builtin
