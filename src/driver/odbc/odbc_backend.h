#pragma once

// The back end for every database that an ODBC driver reaches.

#include "driver/driver_backend.h"

namespace morvane {

std::unique_ptr<IDriverBackend> ConnectOdbc(const QString& connectionString);

} // namespace morvane
