#pragma once

#include "asa/database/asa_database_options.h"
#include "metadata/database/server.h"

namespace morvane {

class TASAEvents;
class TASALoginMappings;
class TASAMessages;
class TASARemoteServers;
class TMetaDomains;
class TMetaVariables;

/// The root of a SQL Anywhere database's objects, and the dialect's answers to the object model.
class TASADatabase : public TMetaDatabase {
public:
    MORVANE_NV_CLASS(TASADatabase, TMetaDatabase)

    void AddChildClasses(TNvClassList& classes, int serverVersion) const override;
    void Assign(const TPersistent& source) override;

    // Null until the database has been connected.
    TMetaDomains* GetDomains() const { return domains_; }
    TASAEvents* GetEvents() const { return events_; }
    TASALoginMappings* GetLoginMappings() const { return loginMappings_; }
    TASAMessages* GetMessages() const { return messages_; }
    TMetaVariables* GetVariables() const { return variables_; }
    TASARemoteServers* GetRemoteServers() const { return remoteServers_; }
    TMetaObjectList* GetUsersList() const override;

    /// "IN" and the dbspace; empty for none and for the default one.
    QString GetTablespaceClause(const QString& dbspace) const;
    /// CREATE DATABASE, with the name as the file.
    QString GenerateScript() const override;
    QString GetPropertiesText() const override;
    bool GetClassManagerInfo() const override { return false; }
    bool SupportsBulkLoad() const override { return Inherited::SupportsBulkLoad() && IsServerVersionAtLeast(11); }

    QString GetStatementTerminator() const override { return "\r\nGO"; }
    QString QuoteStringLiteral(const QString& text) const override;
    QString GetAlterOwnerStatementFor(const TMetaObject& object) const override;
    TErrorLocation LocateErrorInStatement(const QString&, const QString&) const override { return {.Position = 1}; }
    QString GetDefaultIntegerType() const override { return "INTEGER"; }
    TNvClassList GetTypeClasses() const override;
    TNvClassList GetDataClasses() const override;
    bool QualifyByNameSpace() const override { return true; }
    bool UsesObjectIds(TNvClassRef objectClass) const override;
    bool SupportsPagedSelect() const override { return true; }
    bool SupportsViewFromQuery() const override { return true; }

    int GetCapabilities() const override { return Inherited::GetCapabilities() | gcGrantOption; }
    void AddPermissionLists(TNvListCollection& lists) const override { lists.Add(GetUsersList()); }
    void LoadObjectGrants(TMetaObject& object, TMetaGrants& grants) override;
    void LoadUserGrants(TMetaObject& user, TMetaGrants& grants) override;

    /// Changing them alters nothing: they count when the database is created.
    TASADatabaseOptions Options;

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
    void LoadChildLists() override;
    QStringList GetTypeNames() const override;
    bool SupportsUsers() const override { return true; }
    bool SupportsTableSpaces() const override { return true; }
    bool SupportsAvailableAuthorities() const override { return true; }

private:
    TMetaDomains* domains_ = nullptr;
    TASAEvents* events_ = nullptr;
    TASALoginMappings* loginMappings_ = nullptr;
    TASAMessages* messages_ = nullptr;
    TMetaVariables* variables_ = nullptr;
    TASARemoteServers* remoteServers_ = nullptr;
};

/// Users and options belong to each database, so the server has no lists of its own.
class TASAServer : public TMetaServer {
public:
    MORVANE_NV_CLASS(TASAServer, TMetaServer)

    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TASADatabase>(); }

protected:
    bool SupportsUsers() const override { return false; }
    bool SupportsVariables() const override { return false; }
};

/// The clause for an object that may have no database yet.
QString TablespaceClauseOf(const TMetaObject& object, const QString& dbspace);

} // namespace morvane
