#pragma once

// The back end that needs no server: SQL Anywhere's statements and catalog over one SQLite file.

#include "driver/connection_settings.h"
#include "driver/driver_backend.h"

namespace morvane {

std::unique_ptr<IDriverBackend> ConnectBuiltin(const TConnectionSettings& settings);

} // namespace morvane
