#include "metadata/database/server_manager.h"

#include "core/text/strings.h"
#include "metadata/dialect/class_manager.h"
#include "platform/text/format.h"

namespace morvane {

TServerManager& GetServerManager() {
    return GetDBACoreClassManager().GetServerManager();
}

TServerManager::TServerManager() : servers_(GetDBACoreClassManager().CreateObject<TMetaServers>(nullptr)) {
    servers_->SetItemClass(GetDBACoreClassManager().GetClass<TMetaServer>());
}

TMetaServer* TServerManager::FindOrCreateServer(const TMetaDatabase& database) {
    // Joining other databases comes first; failing that, a database that is alone keeps its server and that one's
    // lists.
    TMetaServer* own = database.GetServer();
    for (TMetaServer* server : servers_->Items()) {
        const int othersCount = server->GetDatabases()->GetCount() - (server == own);
        if (othersCount > 0 && server->AcceptsDatabase(database))
            return server;
    }
    return own && own->AcceptsDatabase(database) ? own : servers_->AddNew();
}

void TServerManager::PlaceDatabase(TMetaDatabase& database) {
    database.SetOwner(FindOrCreateServer(database));
    RemoveEmptyServers();
    servers_->Changed(database.GetServer());
}

void TServerManager::ReleaseDatabase(TMetaDatabase& database) {
    database.SetOwner(nullptr);
    RemoveEmptyServers();
}

void TServerManager::RemoveEmptyServers() {
    servers_->DeleteIf([](const TNvObject& server) { return !As<const TMetaServer>(&server)->HasDatabases(); });
}

std::vector<TMetaDatabase*> TServerManager::GetDatabases(bool onlyConnected) const {
    std::vector<TMetaDatabase*> databases;
    for (const TMetaServer* server : servers_->Items()) {
        for (TMetaDatabase* database : server->GetDatabases()->Items()) {
            if (!onlyConnected || database->IsConnected())
                databases.push_back(database);
        }
    }
    return databases;
}

TMetaDatabase* TServerManager::FindDatabaseByAlias(const QString& alias) const {
    for (TMetaDatabase* database : GetDatabases()) {
        if (!alias.isEmpty() && SameText(database->GetAlias(), alias))
            return database;
    }
    return nullptr;
}

QString TServerManager::MakeUniqueAlias(const TMetaDatabase* database, const QString& alias) const {
    QString candidate = alias;
    for (int number = 1;; ++number) {
        const TMetaDatabase* holder = FindDatabaseByAlias(candidate);
        if (!holder || holder == database)
            return candidate;
        candidate = alias + Format("(%d)", number);
    }
}

void TServerManager::ApplyFilter(TNvObjectList& list) const {
    if (FilterEnabled)
        list.ApplyNameFilter(Filter);
}

} // namespace morvane
