/// The server object that all databases with the same server options share, and the lists that belong to a server.
#pragma once

#include "metadata/database/database.h"

namespace morvane {

class TMetaVariables;

/// Borrows its databases, which belong to their profiles. Attach one by making the server its owner.
class TMetaDatabases : public TMetaListOf<TMetaDatabase, kDatabasesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaDatabases, TMetaListOf)

    bool AllowsReorder() const override { return true; }
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    bool OwnsItems() const override { return false; }
    void LoadFromCatalog(TQueryInfoList&) override {}
};

class TMetaServer : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaServer, TMetaObject)

    void AfterConstruction() override;
    void BeforeDestruction() override;

    TMetaDatabases* GetDatabases() const { return databases_; }
    bool HasDatabases() const { return !databases_->IsEmpty(); }
    int GetConnectedDatabaseCount() const;
    bool HasConnectedDatabases() const { return GetConnectedDatabaseCount() > 0; }
    /// Whether the server's other databases, if it has any, name the same server as this one.
    virtual bool AcceptsDatabase(const TMetaDatabase& database) const;
    /// Different logins then count as different servers.
    virtual bool ShowsUserInCaption() const { return false; }
    /// The server's lists come with its first connection and go with the last.
    void DatabaseConnected();
    void DatabaseDisconnected();

    // Null while no database is connected, and for a kind that the dialect does not have.
    TMetaUsers* GetUsers() const { return users_; }
    TMetaGroups* GetGroups() const { return groups_; }
    TMetaTableSpaces* GetTableSpaces() const { return tableSpaces_; }
    TMetaVariables* GetVariables() const { return variables_; }
    TMetaProcesses* GetProcesses() const { return processes_; }
    TMetaAvailablePermissions* GetAvailableAuthorities() const { return availableAuthorities_; }

    const TKindFacts& GetKindFacts() const override;
    QString GetClassLocalizedCaption() const override;
    /// Without a name of its own, that of its first database's host.
    QString GetName() const override;
    int GetImageIndex() const override;
    /// The first connected database, or else the first.
    TMetaDatabase* GetDatabase() const override;
    THost* GetHost() const override;
    void Accept(TMetaObjectVisitor& visitor) override;
    bool CanRename() const override { return false; }
    bool CanEdit() const override { return false; }
    bool IsCommentable() const override { return false; }

protected:
    /// Makes the lists that the dialect has, or frees them all.
    virtual void SetUpLists(bool connected);
    virtual bool SupportsUsers() const { return true; }
    virtual bool SupportsGroups() const { return false; }
    virtual bool SupportsTableSpaces() const { return false; }
    virtual bool SupportsVariables() const { return true; }
    virtual bool SupportsProcesses() const { return false; }
    virtual bool SupportsAvailableAuthorities() const { return false; }

    void RefreshFromLoader(TQueryInfoList& query) override;
    bool ConservesDefinition() const override { return false; }

private:
    TMetaDatabases* databases_ = nullptr;
    TMetaUsers* users_ = nullptr;
    TMetaGroups* groups_ = nullptr;
    TMetaTableSpaces* tableSpaces_ = nullptr;
    TMetaVariables* variables_ = nullptr;
    TMetaProcesses* processes_ = nullptr;
    TMetaAvailablePermissions* availableAuthorities_ = nullptr;
};

class TMetaServers : public TMetaListOf<TMetaServer, kServersDisplay> {
public:
    MORVANE_NV_CLASS(TMetaServers, TMetaListOf)

    bool AllowsReorder() const override { return true; }

protected:
    bool UsesNameIndex() const override { return false; }
};

} // namespace morvane
