/// Runs a catalog query and turns its rows into objects: those that exist are updated in place, the others made.
#pragma once

namespace morvane {

class TMetaDatabase;
class TQueryInfoList;

class TSQLMetadataLoader {
public:
    virtual ~TSQLMetadataLoader() = default;

    /// Only a lost connection is raised. Any other failure goes to the query manager's OnQueryError and leaves the
    /// lists with what they have: a user who may not read one catalog table can still work with the rest.
    virtual void Load(const TQueryInfoList& query, TMetaDatabase& database);
};

} // namespace morvane
