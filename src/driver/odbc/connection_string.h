#pragma once

// How connection settings reach a SQL Anywhere server through ODBC.

#include "driver/connection_settings.h"

namespace morvane {

/// The newest of the drivers named "SQL Anywhere N"; empty when there is none.
QString NewestServerDriver(const QStringList& drivers);
/// MORVANE_ODBC_DRIVER, or else the newest installed driver. Raises when there is neither.
QString FindServerDriver();

QString BuildConnectionString(const TConnectionSettings& settings, const QString& driver);

} // namespace morvane
