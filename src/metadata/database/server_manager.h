/// Groups the databases of the process by server. It owns the servers; the databases belong to their creators.
#pragma once

#include "metadata/database/server.h"

namespace morvane {

class TServerManager {
public:
    TServerManager();

    TMetaServers& GetServers() const { return *servers_; }
    /// Attaches the database to the server that its options name, which is made when there is none.
    void PlaceDatabase(TMetaDatabase& database);
    /// Detaches it; a server without databases goes.
    void ReleaseDatabase(TMetaDatabase& database);
    void RemoveEmptyServers();

    std::vector<TMetaDatabase*> GetDatabases(bool onlyConnected = false) const;
    /// Ignores case. No database bears the empty alias.
    TMetaDatabase* FindDatabaseByAlias(const QString& alias) const;
    /// The alias, followed by "(1)", "(2)" and so on while a database other than the given one has it.
    QString MakeUniqueAlias(const TMetaDatabase* database, const QString& alias) const;

    /// Every list passes through here at the end of its refresh.
    void ApplyFilter(TNvObjectList& list) const;

    bool FilterEnabled = false;
    TNameFilter Filter;

private:
    TMetaServer* FindOrCreateServer(const TMetaDatabase& database);

    TOwned<TMetaServers> servers_;
};

/// That of the current class manager.
TServerManager& GetServerManager();

} // namespace morvane
