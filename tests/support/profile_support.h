/// A profile for tests of windows that log what they run.
#pragma once

#include "gui/manager/dba_form_manager.h"
#include "metadata/profiles/profile.h"

namespace morvane {

/// A profile that logs the SQL of its windows to `file`, and that the form manager finds for every database.
inline TOwned<TDBAProfile> ProfileLoggingSQLTo(const QString& file, TDBAFormManager& tools) {
    TOwned<TDBAProfile> profile = Create<TDBAProfile>();
    TDBAProfileLogs& logs = profile->GetProfileOptions().Logs;
    logs.EnableSQLLog = true;
    logs.SQLFileName = file;
    tools.FindProfile = [found = profile.get()](const TMetaDatabase&) { return found; };
    return profile;
}

} // namespace morvane
