/// The root object of one database: its host, its schemas and lists, and the hooks by which a dialect describes itself.
#pragma once

#include "metadata/host/ident_manager.h"
#include "metadata/loading/dependencies.h"
#include "metadata/objects/meta_object_list.h"

namespace morvane {

class TConnectionOptions;
class TEngConnection;
class TMetaAvailablePermissions;
class TMetaCasts;
class TMetaFieldContainer;
class TMetaGroups;
class TMetaLanguages;
class TMetaNameSpace;
class TMetaNameSpaces;
class TMetaProcesses;
class TMetaQueries;
class TMetaTable;
class TMetaTables;
class TMetaTableSpaces;
class TMetaUserProfiles;
class TMetaUsers;
class TMetaView;
struct TSQLMarkers;

/// What the grants editor may offer.
enum TGrantCapability { gcRevoke = 1, gcGrant = 2, gcGrantOption = 4, gcDeny = 8 };

/// Where a failed statement went wrong; 0 for what is not known. Counts start at 1.
struct TErrorLocation {
    int Line = 0;
    int Column = 0;
    int Position = 0;
    QString Token;
};

struct TObjectName {
    QString Name;
    int ObjectKind;
};

/// Its name is the database name of its connection options.
class TMetaDatabase : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaDatabase, TMetaObject)

    explicit TMetaDatabase(TNvObject* owner = nullptr);
    ~TMetaDatabase() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // The connection
    /// Raises when the server refuses. Afterwards load what is needed, with Refresh or LoadTablesAndViews.
    bool Connect(bool silent = false);
    /// Empties every list but the saved queries.
    bool Disconnect();
    bool IsConnected() const;
    void SetConnected(bool connected) { connected ? Connect() : Disconnect(); }
    THost* GetHost() const override { return host_.get(); }
    TEngConnection& GetConnection() const;
    TConnectionOptions& GetConnectionOptions() const;
    QString GetHostCaption() const;
    int GetPort() const;
    void SetPort(int port);
    QString GetLogin() const;
    void SetLogin(const QString& login);
    QString GetPassword() const;
    void SetPassword(const QString& password);
    QString GetServerVersionText() const;
    virtual bool SameServerOptions(const TMetaDatabase& other) const;
    virtual bool SupportsBulkLoad() const;
    TMultiNotifier& GetConnectedNotifier() { return connectedNotifier_; }
    TMultiNotifier& GetDisconnectedNotifier() { return disconnectedNotifier_; }
    /// Fires before the connections close, while what runs on them can still be stopped.
    TMultiNotifier& GetDisconnectingNotifier() { return disconnectingNotifier_; }

    bool InTransaction() const;
    void StartTransaction();
    void CommitIfConnected();
    void RollbackIfConnected();
    std::unique_ptr<TEngQuery> CreateQuery() const;
    /// A query that is open on its first row.
    std::unique_ptr<TEngQuery> OpenQuery(const QString& text) const;
    void ExecScriptOnHost(const QString& script);
    /// Runs the script through the host's script runner, in one transaction when asked; a failure raises.
    void ExecBatch(const QString& script, bool transactional);
    void ExecStatementAutoConnect(const QString& statement, bool inTransaction = false);

    // Settings of the profile
    const QString& GetAlias() const { return alias_; }
    /// Raises when another database has it.
    void SetAlias(const QString& alias);
    bool GetShowSystemObjects() const { return showSystemObjects_; }
    void SetShowSystemObjects(bool show) { reloadNeeded_ |= std::exchange(showSystemObjects_, show) != show; }
    bool GetRetrieveOnlyOwnedObjects() const { return onlyOwnedObjects_; }
    void SetRetrieveOnlyOwnedObjects(bool only) { reloadNeeded_ |= std::exchange(onlyOwnedObjects_, only) != only; }
    bool IsReloadNeeded() const { return reloadNeeded_; }
    /// Connected, and not refreshed since.
    bool IsInitialLoad() const { return initialLoad_; }

    // Lists. The optional ones exist once the database was connected, if the dialect has them.
    TMetaNameSpaces* GetNameSpaces() const { return nameSpaces_; }
    TMetaNameSpace* GetDefaultNameSpace() const;
    TMetaNameSpace* GetFirstNameSpace(bool onlyEnabled = false) const;
    virtual QString GetDefaultSchemaName() const;
    TMetaTables* GetTablesOfDefaultNameSpace(bool refresh = false) const;
    TMetaQueries* GetQueries() const { return queries_; }
    TMetaUsers* GetUsers() const { return users_; }
    TMetaGroups* GetGroups() const { return groups_; }
    TMetaTableSpaces* GetTableSpaces() const { return tableSpaces_; }
    TMetaProcesses* GetProcesses() const { return processes_; }
    TMetaAvailablePermissions* GetAvailableAuthorities() const { return availableAuthorities_; }
    TMetaObjectList* GetUsersList() const override { return nullptr; }

    // Loading, with one query for each kind however many schemas there are
    void RefreshNameSpaces(TRefreshFlags flags);
    /// Loads the names of the schemas first when they are not there yet.
    void RefreshListsOfClasses(const TNvClassList& classes, TRefreshFlags flags, const TMetadataFilter& filter = {});
    void LoadTablesAndViews(TRefreshFlags flags, const TMetadataFilter& filter = {});
    /// Every kind in a schema that delivers rows.
    void LoadDataContainers(TRefreshFlags flags, const TMetadataFilter& filter = {});
    void LoadTypeObjects(TRefreshFlags flags, const TMetadataFilter& filter = {});
    void FillDependencies(TDependencies& dependencies, TMetaObject* object, TDependencyMode mode = dmBothWays);

    // Lookups among what is loaded. These take DBA.orders, "DBA"."orders" and orders alike.
    TMetaObject* FindObjectOfClass(const QString& name, TNvClassRef objectClass) const;
    TMetaTable* FindTable(const QString& name) const;
    TMetaView* FindView(const QString& name) const;
    TMetaFieldContainer* AsFieldContainer(const QString& name) const;
    /// Any kind of object, by a name that is already split.
    virtual TMetaObject* FindObject(const QString& name, const QString& qualifier = {}) const;
    /// The names of all loaded objects that are not keywords, those of the server included.
    std::vector<TObjectName> GetAllObjectNames() const;
    void RebuildObjectNameList();
    /// As of the last RebuildObjectNameList.
    bool IsKnownObjectName(const QString& name) const;
    QStringList GetChildNames(TNvClassRef itemClass, const TNameRequest& request) override;

    // Identifiers
    /// Quotes each side of the first separator that stands outside quotes.
    virtual QString QuoteIdentifier(const QString& name) const;
    /// Quotes the name whole, when it needs it.
    QString QuoteNamePart(const QString& name) const;
    virtual QString UnquoteIdentifier(const QString& name) const;
    virtual bool NeedsQuoting(const QString& name) const;
    /// In the case that the profile asks for.
    QString FoldName(const QString& name) const;
    virtual QString GetObjectSQLName(const TMetaObject& object, bool qualified) const;
    /// The name shown to the user.
    virtual QString QualifyName(const TMetaObject& object) const;
    virtual QString GetIdentifierStartChars() const { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ_"); }
    virtual QString GetIdentifierChars() const { return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_"); }
    QString GetWordDelimiters() const { return quotes_.GetDelimiterChars(); }
    virtual QString GetQualifierSeparator() const { return "."; }
    QString GetIdentifierQuoteOpen() const { return quotes_.OpenQuote; }
    QString GetIdentifierQuoteClose() const { return quotes_.CloseQuote; }

    // Statement texts
    virtual QString GetStatementTerminator() const { return ";"; }
    virtual QString GetBlockCommentStart() const { return "/*"; }
    virtual QString GetBlockCommentEnd() const { return "*/"; }
    virtual QString GetLineComment() const { return "--"; }
    TSQLMarkers GetSQLMarkers() const;
    virtual QString CommentOutText(const QString& text, bool forceBlock = false) const;
    /// The inside of a string literal, without the enclosing quotes.
    virtual QString QuoteStringLiteral(const QString& text) const;
    virtual QString GetCommentStatementFor(const TMetaObject& object) const;
    virtual QString GetDropStatementFor(const TMetaObject& object, bool cascade) const;
    virtual QString GetDropStatementExFor(const TMetaObject& object, bool cascade) const {
        return GetDropStatementFor(object, cascade);
    }
    virtual QString GetRenameStatementFor(const TMetaObject& /*object*/) const { return {}; }
    virtual QString GetAlterOwnerStatementFor(const TMetaObject& /*object*/) const { return {}; }
    virtual TErrorLocation LocateErrorInStatement(const QString& /*statement*/, const QString& /*message*/) const {
        return {};
    }

    // Types
    QStringList GetTypeNameList() const;
    /// The kinds of objects that can serve as a column's type.
    virtual TNvClassList GetTypeClasses() const;
    virtual bool TypeNamesInLowerCase() const { return false; }
    virtual QString GetDefaultIntegerType() const { return "INT"; }
    virtual QString GetDefaultTextType() const { return "VARCHAR"; }
    virtual QString GetTrueLiteral() const { return "1"; }
    virtual QString GetFalseLiteral() const { return "0"; }

    // Grants
    virtual void LoadObjectGrants(TMetaObject& /*object*/, TMetaGrants& /*grants*/) {}
    virtual void LoadUserGrants(TMetaObject& /*user*/, TMetaGrants& /*grants*/) {}
    virtual QString GetPrivilegeCaption(int privilege) const { return GetStandardPrivilegeCaption(privilege); }
    virtual QString GetPrivilegeKeyword(int privilege) const { return GetStandardPrivilegeKeyword(privilege); }
    /// TGrantCapability bits.
    virtual int GetCapabilities() const { return gcRevoke | gcGrant; }
    /// The lists whose members can be given privileges.
    virtual void AddPermissionLists(TNvListCollection& /*lists*/) const {}
    /// The kinds that hold data, and on which privileges can be granted.
    virtual TNvClassList GetDataClasses() const { return {}; }

    // Facts of the dialect
    virtual bool QualifyByNameSpace() const { return false; }
    virtual bool NameSpacesAreObjects() const { return QualifyByNameSpace(); }
    virtual QString GetDefaultNameSpaceName() const { return "public"; }
    /// Whether objects of that class are told apart by their catalog identifier rather than by name.
    virtual bool UsesObjectIds(TNvClassRef /*objectClass*/) const { return false; }
    virtual bool CaseSensitiveNames() const { return false; }
    bool SupportsCascadeDrop() const override { return false; }
    virtual bool SupportsCrossDatabaseQueries() const { return false; }
    virtual bool SupportsPagedSelect() const { return false; }
    virtual bool SupportsLookupEditing() const { return true; }
    virtual bool SupportsViewFromQuery() const { return false; }
    virtual bool WrapsQueryForEmptyResult() const { return true; }
    virtual bool PrefersMultiRowInsert() const { return false; }
    virtual bool CanKillProcesses() const { return true; }
    virtual bool AllowsScriptComments() const { return true; }
    virtual bool IncludesOwnerChange(const TMetaObject& /*object*/) const { return true; }
    virtual bool IsSystemObjectHook(const TMetaObject& /*object*/) const { return false; }
    virtual bool AllowsObjectActionHook(const TMetaObject& /*object*/) const { return true; }
    virtual bool IsCommentableHook(const TMetaObject& /*object*/) const { return true; }

    const TKindFacts& GetKindFacts() const override;
    QString GetName() const override;
    void SetName(const QString& name) override;
    /// The name is the file that the connection opens, which no statement renames: only a database still to be
    /// created takes another.
    bool CanRename() const override { return IsNew(); }
    QString GetFullName(int = npPlain, bool = false) const override { return alias_; }
    QString GetShortFullName() const override { return GetName(); }
    QString GetPropertiesText() const override;
    int GetImageIndex() const override { return IsConnected() ? 1 : 2; }
    int GetListImageIndex() const override { return kDatabasesDisplay.Images[disNormal]; }
    TNvFontStyle GetFontStyle() const override { return {.Bold = IsConnected()}; }
    TNvObjectList* GetOwnerList() const override;
    TMetaObject* GetContainerObject() const override { return GetDatabase(); }
    TMetaDatabase* GetDatabase() const override { return const_cast<TMetaDatabase*>(this); }
    void RefreshUnions() override;
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

    /// Names that the user types without quotes are folded; upper case wins.
    bool UseUpperCase = false;
    bool UseLowerCase = false;
    bool UsePartialRefresh = false;
    std::function<void(TMetaDatabase&, bool& reconnect)> OnConnectionLost;
    std::function<void(TMetaDatabase&, const QString& message, bool& retry)> OnReconnectError;
    std::function<void()> OnOptionsChanged;

protected:
    virtual void AfterConnect();
    virtual void ConnectFailed() {}
    /// Makes and loads the optional lists, with LoadChildList.
    virtual void LoadChildLists();
    /// The dialect's built-in data types.
    virtual QStringList GetTypeNames() const { return {}; }
    virtual bool SupportsLanguages() const { return false; }
    virtual bool SupportsCasts() const { return false; }
    virtual bool SupportsUsers() const { return false; }
    virtual bool SupportsGroups() const { return false; }
    virtual bool SupportsUserProfiles() const { return false; }
    virtual bool SupportsTableSpaces() const { return false; }
    virtual bool SupportsProcesses() const { return false; }
    virtual bool SupportsAvailableAuthorities() const { return false; }

    void OwnerChanging(TNvObject* newOwner) override;
    void OwnerChanged() override;
    void RefreshFromLoader(TQueryInfoList& query) override;
    void LoadSynonyms() override;
    bool ConservesDefinition() const override { return false; }

private:
    /// Moves the database to the server object that its options name.
    void HostNotification();
    void ShowDefaultNameSpaceLists();
    void AttachConnectionEvents();
    void EmptyLists();
    void ReportToServerList();
    bool IsQuoted(const QString& name) const;
    /// A name as the user typed it, as the catalog has it.
    QString ToCatalogName(const QString& name) const;
    TMetaObject* FindUnqualified(const QString& name, TNvClassRef objectClass) const;
    TMetaObject* FindQualified(const QString& qualifier, const QString& name, TNvClassRef objectClass) const;

    TOwned<THost> host_;
    TDBACoreIdentManager quotes_;
    QString alias_;
    TMetaNameSpaces* nameSpaces_ = nullptr;
    TMetaQueries* queries_ = nullptr;
    TMetaLanguages* languages_ = nullptr;
    TMetaCasts* casts_ = nullptr;
    TMetaUsers* users_ = nullptr;
    TMetaGroups* groups_ = nullptr;
    TMetaUserProfiles* userProfiles_ = nullptr;
    TMetaTableSpaces* tableSpaces_ = nullptr;
    TMetaProcesses* processes_ = nullptr;
    TMetaAvailablePermissions* availableAuthorities_ = nullptr;
    QSet<QString> objectNames_;
    TMultiNotifier connectedNotifier_{this};
    TMultiNotifier disconnectedNotifier_{this};
    TMultiNotifier disconnectingNotifier_{this};
    bool showSystemObjects_ = false;
    bool onlyOwnedObjects_ = false;
    bool reloadNeeded_ = true;
    bool initialLoad_ = true;
    bool connecting_ = false;
    bool disconnecting_ = false;
    /// AfterConnect has run, and the lists have not been emptied since.
    bool opened_ = false;
};

} // namespace morvane
