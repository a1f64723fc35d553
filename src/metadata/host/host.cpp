/*
 * Connects an object in the metadata tree to its connection manager, and forwards options,
 * transactions and queries to the manager's main connection. Opening and closing go through
 * SetConnected, which acts only on a change of state and leaves the work to DoConnect and
 * DoDisconnect. Scripts and single statements connect on demand and put back the connection state
 * they altered. The manager exists only from AfterConstruction on, and nearly everything here
 * relies on it.
 */
#include "metadata/host/host.h"

#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "metadata/connection/connection_manager.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/options/caption_builders.h"
#include "metadata/scripts/metadata_compiler.h"

namespace morvane {

THost::THost(TNvObject* owner) : TNvObject(owner) {}

THost::~THost() = default;

void THost::AfterConstruction() {
    Inherited::AfterConstruction();
    manager_ = std::make_unique<TConnectionManager>(GetDBACoreClassManager().GetConnectionFactory());
    // Set after the manager is built, so OptionsChanged can rely on manager_ when it reads the
    // host.
    manager_->OnChange = [this] { OptionsChanged(); };
}

void THost::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const THost*>(&source);
    // Disconnects while the manager still has its old options, which its Assign replaces further
    // down. A source of another class leaves the connection alone.
    if (other)
        SetConnected(false);
    Inherited::Assign(source);
    if (other) {
        GetConnection().SetLoginPrompt(other->GetConnection().GetLoginPrompt());
        manager_->Assign(*other->manager_);
    }
}

void THost::NameAssigned() {
    GetConnectionOptions().SetHost(GetName());
}

void THost::OptionsChanged() {
    // NameAssigned writes the name into the options, and this writes the host back into the name.
    // Skipping equal texts keeps the two from setting each other off again and again.
    if (const QString host = GetConnectionOptions().Host(); !SameText(host, GetName()))
        SetName(host);
    if (OnOptionsChanged)
        OnOptionsChanged();
}

TConnectionOptions& THost::GetConnectionOptions() const {
    return manager_->Options();
}

TEngConnection& THost::GetConnection() const {
    return manager_->MainConnection().Connection();
}

TMetaServer* THost::GetServer() const {
    return FindOwnerOfClass<TMetaServer>();
}

int THost::GetPort() const {
    return GetConnectionOptions().Port();
}

bool THost::IsHTTPTunneled() const {
    return GetConnectionOptions().HTTPTunnelOptions().Tunneling();
}

bool THost::GetKeepConnectionAlive() const {
    return GetConnection().GetKeepAlive();
}

void THost::SetKeepConnectionAlive(bool on) {
    GetConnection().SetKeepAlive(on);
}

bool THost::ShowsPort() const {
    // Port 0 counts as not set. With a default of 5000, a host "db" on port 6000 is captioned
    // "db:6000", on port 5000 just "db".
    return GetPort() != 0 && GetPort() != GetConnectionOptions().GetDefaultPort();
}

QString THost::GetCaption() const {
    return ShowsPort() ? GetName() + ':' + QString::number(GetPort()) : GetName();
}

QString THost::GetFullName(int, bool) const {
    const TMetaServer* server = GetServer();
    return TServerCaptionBuilder(GetConnectionOptions())
        .GetCaption(server && server->ShowsUserInCaption(), ShowsPort());
}

bool THost::IsConnected() const {
    return GetConnection().IsConnected();
}

void THost::SetConnected(bool on) {
    // Makes repeated calls harmless, which is what lets ConnectIfNeeded be called before any piece
    // of work.
    if (on == IsConnected())
        return;
    on ? DoConnect(false) : DoDisconnect();
}

void THost::Connect() {
    manager_->Connect();
}

void THost::DoConnect(bool quiet) {
    // A failed Connect may leave some connections open, so the clean-up closes all of them, not
    // just the main one.
    RunOrCleanUp([this] { Connect(); }, [this] { manager_->DisconnectAll(); });
    if (TMetaServer* server = GetServer(); server && !quiet)
        server->DatabaseConnected();
}

void THost::DoDisconnect() {
    // Disconnecting is the clean-up step, so that a rollback that fails does not keep the
    // connections open. The transaction is looked at only while the connection is alive.
    RunThenCleanUp(
        [this] {
            // Before the disconnect script, which could otherwise commit the open work.
            if (GetConnection().IsAlive() && InTransaction())
                Rollback();
        },
        [this] { manager_->DisconnectAll(); });
    if (TMetaServer* server = GetServer())
        server->DatabaseDisconnected();
}

int THost::GetServerVersionNumber() const {
    return GetConnection().ServerVersion().GetNumber();
}

QString THost::GetServerVersionText() const {
    return GetConnection().ServerVersion().Text();
}

bool THost::CheckServerVersion(int major, int minor, bool exact, int release, int build) const {
    return IsVersion(GetServerVersionNumber(), major, minor, release, build, exact);
}

void THost::StartTransaction() {
    ConnectIfNeeded();
    GetConnection().StartTransaction();
}

bool THost::InTransaction() const {
    return GetConnection().InTransaction();
}

void THost::Commit() {
    GetConnection().Commit();
}

void THost::Rollback() {
    GetConnection().Rollback();
}

std::unique_ptr<TEngQuery> THost::CreateQuery() const {
    return std::make_unique<TEngQuery>(&GetConnection());
}

void THost::ExecScript(const QString& script, bool transactional) {
    RunCompiler(script, transactional, [](TMetadataCompiler& compiler) { compiler.Run(); });
}

void THost::ExecScriptQuietly(const QString& script, bool transactional) {
    // The try covers Execute alone. An error from connecting, or from making the compiler, arises
    // in RunCompiler outside it and still reaches the caller.
    RunCompiler(script, transactional, [](TMetadataCompiler& compiler) {
        try {
            compiler.Execute();
        } catch (const EError&) {
            // The caller asked not to hear of it.
        }
    });
}

void THost::RunCompiler(const QString& script, bool transactional, void (*run)(TMetadataCompiler&)) {
    // An empty script does not even open a connection.
    if (script.isEmpty())
        return;
    TEngConnection& connection = GetConnection();
    // Remembered before anything runs, as the script may switch the mode; the clean-up then sets
    // it back only if it differs.
    const bool autoCommit = connection.GetAutoCommit();
    RunThenCleanUp(
        [&] {
            ConnectIfNeeded();
            TMetadataCompiler compiler(*this, script, transactional);
            run(compiler);
        },
        [&] {
            if (connection.GetAutoCommit() != autoCommit)
                connection.SetAutoCommit(autoCommit);
        });
}

void THost::ExecStatementAutoConnect(const QString& statement, bool inTransaction) {
    // Has to be read before connecting, since it decides whether the clean-up disconnects again.
    const bool wasConnected = IsConnected();
    ConnectIfNeeded();
    RunThenCleanUp(
        [&] {
            // A transaction that is already open is used as it is, and its commit is left to
            // whoever started it. Only when none is open does the statement get one of its own.
            if (inTransaction && !InTransaction())
                ExecInOwnTransaction(statement);
            else
                GetConnection().Execute(statement);
        },
        [&] {
            if (!wasConnected)
                SetConnected(false);
        });
}

void THost::ExecInOwnTransaction(const QString& statement) {
    StartTransaction();
    // The rollback belongs to a failed statement only; the commit below is for one that succeeded.
    RunOrCleanUp([&] { GetConnection().Execute(statement); }, [this] { Rollback(); });
    Commit();
}

QStringList THost::GetDatabaseNames(bool refresh) {
    // An empty list stands for "not read yet", so a server that yields no names is asked again on
    // each call.
    if (refresh || databaseNames_.isEmpty())
        databaseNames_ = ReadDatabaseNames();
    return databaseNames_;
}

QStringList THost::ListServerDatabases(const TConnectionOptions& options) {
    const TDBACoreClassManager& classes = GetDBACoreClassManager();
    const TOwned<THost> host = classes.CreateHost(nullptr);
    host->GetConnectionOptions().Assign(options);
    // Must follow Assign, which would bring back the caller's database. The names are thus listed
    // from the default one.
    host->GetConnectionOptions().SetDatabase(options.GetDefaultDatabaseName());
    if (classes.ListingNeedsConnection())
        host->DoConnect(true);
    return host->GetDatabaseNames();
}

} // namespace morvane
