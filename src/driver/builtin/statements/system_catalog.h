#pragma once

#include "driver/builtin/session.h"

namespace morvane::builtin {

/// Fills an empty file with the SYS tables, the system's users and a first user who holds DBA authority.
void CreateSystemCatalog(TSession& session, const QString& firstUser, const QString& password);

/// Adds a user without a password or any authority.
TUser AddUser(TCatalog& catalog, const QString& name);

} // namespace morvane::builtin
