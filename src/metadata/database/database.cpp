/*
 * Runs the life of one database object: it creates its host, connects and disconnects through it,
 * and keeps its child lists and its place in the server's list in step. Connect opens the host,
 * then AfterConnect arranges and loads the lists; Disconnect closes the host and empties them. The
 * flags opened_, connecting_ and disconnecting_ guard that cycle, and opened_ can outlast a lost
 * connection. Most other methods pass the request on to the host or to its connection options, so
 * they need the host that AfterConstruction creates.
 */
#include "metadata/database/database.h"

#include "core/tasks/clean_up.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/name_space.h"
#include "metadata/database/process.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server_manager.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/host/host.h"
#include "metadata/objects/script_text.h"
#include "metadata/options/connection_options.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/security/permission.h"
#include "metadata/security/user.h"

#include <QScopedValueRollback>

namespace morvane {

TMetaDatabase::TMetaDatabase(TNvObject* owner) : TMetaObject(owner) {}

TMetaDatabase::~TMetaDatabase() = default;

const TKindFacts& TMetaDatabase::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kDatabaseDisplay, okDatabase, 5, "DATABASE", &TMetaDatabases::StaticClass};
    return kFacts;
}

void TMetaDatabase::AfterConstruction() {
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    quotes_ = manager.CreateIdentManager();
    host_ = manager.CreateHost(this);
    // The callback holds this, which works because the host belongs to this database and is
    // released in BeforeDestruction.
    host_->OnOptionsChanged = [this] { HostNotification(); };
    Inherited::AfterConstruction();
    EnsureChildList(nameSpaces_);
    EnsureChildList(queries_);
    // Virtual calls made while the base class is being constructed do not reach this class's
    // override, so the server's list is joined here.
    OwnerChanged();
}

void TMetaDatabase::BeforeDestruction() {
    // Fetched before the owner is cleared, because the server is told last, when the database has
    // left it and the host is gone.
    TMetaServer* server = GetServer();
    Inherited::BeforeDestruction();
    SetOwner(nullptr);
    host_.reset();
    if (server)
        server->DatabaseDisconnected();
}

bool TMetaDatabase::IsConnected() const {
    // Can be asked without a host too, before AfterConstruction and after BeforeDestruction; it is
    // then false.
    return host_ && host_->IsConnected();
}

bool TMetaDatabase::Connect(bool silent) {
    // A nested call during connecting returns the present state instead of starting again. After a
    // lost connection opened_ is still true but IsConnected is false, so the call goes on and
    // reconnects.
    if (connecting_ || (opened_ && IsConnected()))
        return IsConnected();
    // A connection that is not silent counts as an initial load until RefreshFromLoader clears the
    // flag.
    initialLoad_ = !silent;
    const QScopedValueRollback connecting(connecting_, true);
    // When connecting raises, the steps below are skipped: the object keeps its new state and no
    // list is loaded. The rollback object resets connecting_ on that path as well.
    RunOrCleanUp([this] { host_->ConnectIfNeeded(); }, [this] { ConnectFailed(); });
    // Whatever could be connected to exists, and only an existing object's lists can be loaded.
    SetNew(false);
    opened_ = true;
    ReportToServerList();
    AfterConnect();
    return true;
}

// Listeners hear of the connection before the lists are arranged and loaded, so they cannot count
// on their contents. The saved queries are moved after LoadChildLists, since the lists added there
// would otherwise follow them.
void TMetaDatabase::AfterConnect() {
    connectedNotifier_.Notify();
    if (QualifyByNameSpace())
        InsertChildList(0, nameSpaces_);
    else
        ShowDefaultNameSpaceLists();
    LoadChildLists();
    MoveChildListToEnd(queries_);
    AttachConnectionEvents();
}

// For a dialect that does not qualify by name space, the lists of the single name space appear
// directly under the database, in front of its own. That name space is made here if there is none,
// named "public" unless the dialect says otherwise.
void TMetaDatabase::ShowDefaultNameSpaceLists() {
    RemoveChildList(nameSpaces_);
    if (nameSpaces_->IsEmpty())
        nameSpaces_->AddNew(GetDefaultNameSpaceName())->MarkApplied();
    const TMetaNameSpace* only = nameSpaces_->GetItem(0);
    // The lists are shown here but still belong to the name space; EmptyLists tells them from the
    // database's own by that owner.
    for (int index = 0; index < only->GetChildListCount(); ++index)
        InsertChildList(index, only->GetChildList(index));
}

void TMetaDatabase::LoadChildLists() {
    LoadChildList(languages_, SupportsLanguages());
    LoadChildList(casts_, SupportsCasts());
    LoadChildList(users_, SupportsUsers());
    LoadChildList(groups_, SupportsGroups());
    LoadChildList(userProfiles_, SupportsUserProfiles());
    LoadChildList(tableSpaces_, SupportsTableSpaces());
    LoadChildList(processes_, SupportsProcesses());
}

void TMetaDatabase::LoadSynonyms() {
    Inherited::LoadSynonyms();
    LoadChildList(availableAuthorities_, SupportsAvailableAuthorities());
}

void TMetaDatabase::AttachConnectionEvents() {
    // Without a handler, reconnect keeps the value that the connection passed in.
    GetConnection().OnConnectionLost = [this](TEngConnection&, bool& reconnect) {
        if (OnConnectionLost)
            OnConnectionLost(*this, reconnect);
    };
    GetConnection().OnReconnectError = [this](TEngConnection&, const QString& message, bool& retry) {
        // Starts as true when a handler exists, so a handler that does not want another attempt
        // must set it to false. Without a handler there is no retry.
        retry = bool(OnReconnectError);
        if (OnReconnectError)
            OnReconnectError(*this, message, retry);
    };
}

bool TMetaDatabase::Disconnect() {
    // After a lost connection the lists are still to be emptied.
    if (!IsConnected() && !opened_)
        return true;
    // A nested call, for instance from a listener of the disconnecting notifier, is refused with
    // false; having nothing to close counts as success.
    if (disconnecting_)
        return false;
    const QScopedValueRollback disconnecting(disconnecting_, true);
    disconnectingNotifier_.Notify();
    // Detached before the host closes, so that a deliberate disconnect is not passed on to the
    // handlers as a lost connection.
    GetConnection().OnConnectionLost = nullptr;
    GetConnection().OnReconnectError = nullptr;
    CancelModifications();
    host_->DoDisconnect();
    EmptyLists();
    opened_ = false;
    disconnectedNotifier_.Notify();
    ReportToServerList();
    return true;
}

void TMetaDatabase::EmptyLists() {
    for (TMetaObjectList* list : GetChildMetaLists()) {
        if (list == queries_)
            continue;
        list->Clear();
        // A list borrowed from the default name space is also taken off the database;
        // ShowDefaultNameSpaceLists puts it back at the next connect.
        if (list->GetOwner() != this) {
            list->ResetLoadedState();
            RemoveChildList(list);
        }
    }
    // From here on IsKnownObjectName finds nothing until RebuildObjectNameList runs again.
    objectNames_.clear();
    ResetLoadedState();
}

void TMetaDatabase::ReportToServerList() {
    if (TNvObjectList* list = GetOwnerList())
        list->Changed(this);
}

// Needs the host, unlike GetName and IsConnected, which check for it.
TEngConnection& TMetaDatabase::GetConnection() const {
    return host_->GetConnection();
}

TConnectionOptions& TMetaDatabase::GetConnectionOptions() const {
    return host_->GetConnectionOptions();
}

QString TMetaDatabase::GetName() const {
    // The name may be asked for while there is no host; it is then empty.
    return host_ ? GetConnectionOptions().Database() : QString();
}

void TMetaDatabase::SetName(const QString& name) {
    if (name == GetName())
        return;
    GetConnectionOptions().SetDatabase(name);
    GetObservers().Notify();
}

QString TMetaDatabase::GetHostCaption() const {
    return host_->GetCaption();
}

int TMetaDatabase::GetPort() const {
    return GetConnectionOptions().Port();
}

void TMetaDatabase::SetPort(int port) {
    GetConnectionOptions().SetPort(port);
}

QString TMetaDatabase::GetLogin() const {
    return GetConnectionOptions().Login();
}

void TMetaDatabase::SetLogin(const QString& login) {
    GetConnectionOptions().SetLogin(login);
}

QString TMetaDatabase::GetPassword() const {
    return GetConnectionOptions().Password();
}

void TMetaDatabase::SetPassword(const QString& password) {
    GetConnectionOptions().SetPassword(password);
}

QString TMetaDatabase::GetServerVersionText() const {
    return host_->GetServerVersionText();
}

bool TMetaDatabase::SupportsBulkLoad() const {
    return GetDBACoreClassManager().SupportsBulkLoad() && !IsHostTunneled();
}

bool TMetaDatabase::InTransaction() const {
    return host_->InTransaction();
}

void TMetaDatabase::StartTransaction() {
    host_->StartTransaction();
}

void TMetaDatabase::CommitIfConnected() {
    if (IsConnected())
        host_->Commit();
}

void TMetaDatabase::RollbackIfConnected() {
    if (IsConnected())
        host_->Rollback();
}

std::unique_ptr<TEngQuery> TMetaDatabase::CreateQuery() const {
    return host_->CreateQuery();
}

std::unique_ptr<TEngQuery> TMetaDatabase::OpenQuery(const QString& text) const {
    // The caller owns the query. If Open raises, the unique_ptr frees it on the way out.
    std::unique_ptr<TEngQuery> query = CreateQuery();
    query->SetSQL(text);
    query->Open();
    return query;
}

void TMetaDatabase::ExecScriptOnHost(const QString& script) {
    // Whether a transaction is used is the host's choice here; in ExecBatch it is the caller's.
    host_->ExecScript(script, host_->UseTransactionsForScripts());
}

void TMetaDatabase::ExecBatch(const QString& script, bool transactional) {
    host_->ExecScript(script, transactional);
}

void TMetaDatabase::ExecStatementAutoConnect(const QString& statement, bool inTransaction) {
    host_->ExecStatementAutoConnect(statement, inTransaction);
}

void TMetaDatabase::SetAlias(const QString& alias) {
    // Giving a database the alias it already has is allowed. On a clash the error comes before the
    // assignment, so the old alias stays.
    if (const TMetaDatabase* holder = GetServerManager().FindDatabaseByAlias(alias); holder && holder != this)
        throw EError(Format("Database with alias '%s' already exists", alias));
    alias_ = alias;
    ReportToServerList();
}

bool TMetaDatabase::SameServerOptions(const TMetaDatabase& other) const {
    const TMetaServer* server = GetServer();
    return GetConnectionOptions().SameServer(other.GetConnectionOptions(), server && server->ShowsUserInCaption());
}

TNvObjectList* TMetaDatabase::GetOwnerList() const {
    const TMetaServer* server = GetServer();
    return server ? server->GetDatabases() : Inherited::GetOwnerList();
}

// Runs while GetServer still gives the old server, so the database leaves that list; OwnerChanged
// then joins the new server's list. Both do nothing without a server.
void TMetaDatabase::OwnerChanging(TNvObject* /*newOwner*/) {
    if (const TMetaServer* server = GetServer())
        server->GetDatabases()->Extract(this);
}

void TMetaDatabase::OwnerChanged() {
    if (const TMetaServer* server = GetServer())
        server->GetDatabases()->Add(this);
}

void TMetaDatabase::HostNotification() {
    // The move comes first, so a handler of OnOptionsChanged finds the database under the server
    // that its options now name.
    GetServerManager().PlaceDatabase(*this);
    if (OnOptionsChanged)
        OnOptionsChanged();
}

// A refresh ends the initial load and satisfies a pending reload. The queries are moved again
// because the refresh may have put lists behind them.
void TMetaDatabase::RefreshFromLoader(TQueryInfoList& query) {
    Inherited::RefreshFromLoader(query);
    initialLoad_ = false;
    reloadNeeded_ = false;
    MoveChildListToEnd(queries_);
}

void TMetaDatabase::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TMetaDatabase*>(&source);
    // Tested before Disconnect, so assigning a database to itself does not close it. A source of
    // another class gives null here: the database still disconnects and the base part is assigned,
    // but host and lists stay out of it.
    if (other == this)
        return;
    Disconnect();
    Inherited::Assign(source);
    if (!other)
        return;
    host_->Assign(*other->host_);
    AssignList(languages_, other->languages_);
    AssignList(casts_, other->casts_);
    AssignList(users_, other->users_);
    AssignList(groups_, other->groups_);
    AssignList(userProfiles_, other->userProfiles_);
    AssignList(tableSpaces_, other->tableSpaces_);
}

QString TMetaDatabase::GetPropertiesText() const {
    const TConnectionOptions& options = GetConnectionOptions();
    QString text;
    const auto add = [&](const char* key, const char* caption, const QString& value) {
        AddCaptionedLine(text, LookupLangString(key, caption), value);
    };
    add("langAlias", "Alias", alias_);
    add("langDatabaseName", "Database name", GetName());
    // The tunnel's lines appear only when it is in use. No password, of the tunnel or of the
    // database, goes into this text.
    if (const TSSHConnectionOptions& ssh = options.SSHOptions(); ssh.Secure()) {
        add("langSSHServer", "SSH server", ssh.SSHHost());
        add("langSSHPortNumber", "SSH port number", QString::number(ssh.SSHPort()));
        add("langSSHUserName", "SSH user name", ssh.SSHLogin());
    }
    AddCaptionedLine(text, GetDBACoreClassManager().GetDictionary().GetHostCaption(), options.Host());
    if (options.UsesPort())
        add("langPortNumber", "Port number", QString::number(options.Port()));
    if (options.SupportsWindowsAuth()) {
        add("langAuthorization", "Authorization",
            options.IsWindowsAuth() ? LookupLangString("langWindows", "Windows")
                                    : LookupLangString("langServer", "Server"));
    }
    // With Windows authorization the login is left out.
    if (!options.IsWindowsAuth())
        add("langUserName", "User name", options.Login());
    if (IsConnected()) {
        add("langServer", "Server", GetServerVersionText());
        // A session number of -1 means that none is known, and the line is omitted.
        if (const qint64 session = GetConnection().GetCachedConnectionNumber(); session != -1)
            add("langSessionID", "Session ID", QString::number(session));
    }
    return text;
}

} // namespace morvane
