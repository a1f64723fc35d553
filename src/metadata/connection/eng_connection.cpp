/*
 * Takes a connection from options to statements: ApplyOptions fills the driver's settings, Connect
 * opens the link and reads the server's version and number, and CheckConnection tests the link
 * before work goes to the driver. A link found dead is closed and may be opened again. If a
 * transaction was open at that moment, an empty one takes its place and transactionLost_ is set,
 * so that Commit refuses until the caller has rolled back. CloseDriver resets the state that
 * belongs to a single link.
 */
#include "metadata/connection/eng_connection.h"

#include "metadata/connection/eng_query.h"
#include "metadata/connection/sql_monitor.h"
#include "metadata/options/connection_options.h"
#include "metadata/scripts/eng_batch.h"
#include "platform/system/clock.h"

#include <QScopeGuard>

namespace morvane {

namespace {

constexpr qint64 kCheckIntervalMs = 20000;

} // namespace

TEngConnection::TEngConnection(TEngSQLMonitor* monitor) : monitor_(monitor) {
    // monitor_ is a QPointer and turns null when the monitor is destroyed, so both callbacks test
    // it on each call instead of once here.
    driver_.OnTrace = [this](const QString& statement, const QString& error) {
        if (monitor_)
            monitor_->ReportStatement(statement, error);
    };
    driver_.IsTraceHeard = [this] { return monitor_ && monitor_->Listening(); };
}

TEngConnection::~TEngConnection() = default;

void TEngConnection::BeforeDestruction() {
    Inherited::BeforeDestruction();
    // Disconnecting calls the virtual Ping, which in this class's destructor would no longer reach
    // a dialect's override.
    try {
        Disconnect();
    } catch (const EError&) {
        // Only the before-disconnect script can fail, and nobody is left to hear of it.
    }
}

void TEngConnection::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TEngConnection*>(&source);
    if (!other)
        return Inherited::Assign(source);
    Disconnect();
    Settings() = other->Settings();
    // With the version copied, IsServerVersionSupported can answer before this connection has ever
    // connected. The scripts, the handlers and keepAlive_ are not taken over.
    serverVersion_ = other->serverVersion_;
    loginPrompt_ = other->loginPrompt_;
    httpTunneled_ = other->httpTunneled_;
}

void TEngConnection::ApplyOptions(const TConnectionOptions& options) {
    SetHost(options.Host());
    SetPort(options.Port());
    Settings().User = options.Login();
    Settings().Password = options.Password();
    Settings().Database = options.Database();
    SetWindowsAuth(options.IsWindowsAuth());
    httpTunneled_ = options.SupportsHTTPTunnel() && options.HTTPTunnelOptions().Tunneling();
    // Set in both cases, so that options without a tunnel also take back the tunnel protocol of an
    // earlier call.
    Settings().Protocol = httpTunneled_ ? GetHTTPTunnelProtocol() : GetProtocol();
    if (httpTunneled_)
        ApplyHTTPTunnel(options);
}

void TEngConnection::ApplyHTTPTunnel(const TConnectionOptions& options) {
    const THTTPTunnelOptions& tunnel = options.HTTPTunnelOptions();
    const THTTPProxyServerOptions& proxy = tunnel.HTTPProxyServerOptions();
    TConnectionSettings& settings = Settings();
    settings.SetProperty("url", tunnel.URL());
    settings.SetProperty("useproxy", proxy.UseProxy() ? "True" : "False");
    settings.SetProperty("proxyaddr", proxy.Address());
    settings.SetProperty("proxyport", QString::number(proxy.Port()));
    settings.SetProperty("proxyuser", proxy.Login());
    settings.SetProperty("proxypass", proxy.Password());
    settings.SetProperty("authuser", tunnel.HTTPAuthOptions().Login());
    settings.SetProperty("authpass", tunnel.HTTPAuthOptions().Password());
}

void TEngConnection::Connect() {
    if (IsConnected())
        return;
    if (OnBeforeConnect)
        OnBeforeConnect(*this);
    driver_.Connect();

    // Armed only once the driver is connected: from here on an exception from the queries, the
    // script or the hook closes the link on its way to the caller. The version is read first, so
    // the script and the hook already run with ServerVersion() up to date.
    auto closeOnFailure = qScopeGuard([this] { CloseDriver(); });
    serverVersion_ = GetServerVersion();
    connectionNumber_ = GetConnectionNumber();
    currentUser_ = GetUser();
    ExecCommand(AfterConnectSQL);
    AfterConnectHook();
    closeOnFailure.dismiss();
}

void TEngConnection::Disconnect() {
    // The guard closes the driver even when the script throws. The ping below keeps the script
    // from being sent down a dead link.
    const auto close = qScopeGuard([this] { CloseDriver(); });
    if (!BeforeDisconnectSQL.isEmpty() && IsAlive())
        ExecCommand(BeforeDisconnectSQL);
}

// serverVersion_ is kept, as it describes the last connect. transactionLost_ is cleared, so
// whoever needs it after a reconnect must set it afterwards.
void TEngConnection::CloseDriver() {
    driver_.Disconnect();
    transactionLost_ = false;
    connectionNumber_ = -1;
    currentUser_.clear();
}

void TEngConnection::CheckConnected() const {
    if (!IsConnected())
        throw EInvalidConnectionState();
}

bool TEngConnection::IsCheckDue() const {
    // The absolute value covers a clock that was set back. After a step of one hour the difference
    // is about -3600000 ms; taken as it is, it would stay below the limit and suppress the checks
    // for an hour.
    return keepAlive_ || driver_.LinkLossReported() || !lastCheck_.isValid() ||
           qAbs(lastCheck_.msecsTo(Now())) > kCheckIntervalMs;
}

void TEngConnection::CheckConnection() {
    transactionLost_ = transactionLost_ && driver_.InTransaction();
    if (!IsCheckDue())
        return;
    // Reading the clock costs more than the ping, and an import checks once per row.
    if (!keepAlive_)
        lastCheck_ = Now();
    if (IsAlive())
        return;
    // Asked before the link is replaced below, because the answer must be about the old link.
    const bool wasInTransaction = driver_.InTransaction();
    if (driver_.LinkLossReported()) {
        // The statement that failed has told of the loss, so this work is the user's going on: it gets a fresh link,
        // as the first use of a closed connection would, and only a refused login fails it.
        CloseDriver();
        Connect();
    } else {
        RecoverLink();
    }
    // Outside a transaction nothing was lost, so the caller's statement simply goes on over the
    // new link.
    if (!wasInTransaction)
        return;
    // A caller that carries on must not get the second half of its work committed without the first.
    StartTransaction();
    // Set after the reconnect, since CloseDriver clears it on the way.
    transactionLost_ = true;
    throw ELostConnection();
}

// The handler is called with the connection already closed and decides whether to reconnect;
// without a handler the loss is final. The test at the end looks at the connection itself, so it
// covers a refusal, attempts that were given up and a handler that connected on its own.
void TEngConnection::RecoverLink() {
    CloseDriver();
    bool reconnect = false;
    if (OnConnectionLost)
        OnConnectionLost(*this, reconnect);
    if (reconnect)
        Reconnect();
    if (!IsConnected())
        throw ELostConnection();
}

void TEngConnection::Reconnect() {
    // An EError from Connect does not leave this loop; the caller reads the outcome from
    // IsConnected. If the handler clears `retry` at the second failure, Connect has run twice and
    // the connection stays closed.
    for (bool retry = true; retry && !IsConnected();) {
        try {
            Connect();
        } catch (const EError& error) {
            retry = static_cast<bool>(OnReconnectError);
            if (OnReconnectError)
                OnReconnectError(*this, error.Message(), retry);
        }
    }
}

qint64 TEngConnection::GetCachedConnectionNumber() {
    // A dialect that does not override GetConnectionNumber answers -1 as well, so its number stays
    // unknown and is asked for again on the next call.
    if (connectionNumber_ == -1 && IsConnected())
        connectionNumber_ = GetConnectionNumber();
    return connectionNumber_;
}

QString TEngConnection::GetMaxServerVersionText() const {
    const int minor = GetMaxServerMinorVersion();
    // A limit of 8 and 4 reads "8.4"; 8 with a minor version of -1 reads "8.x".
    return QString("%1.%2").arg(GetMaxServerMajorVersion()).arg(minor < 0 ? "x" : QString::number(minor));
}

bool TEngConnection::IsServerVersionSupported() const {
    const int major = GetMaxServerMajorVersion();
    const int minor = GetMaxServerMinorVersion();
    if (major < 0)
        return true;
    // Compares with the first version beyond the limit, so that patch releases of the newest known
    // version still count. A limit of 8.4 refuses from 8.5 on, a limit of 8 with any minor version
    // from 9.0 on.
    return minor < 0 ? !serverVersion_.IsAtLeast(major + 1, 0) : !serverVersion_.IsAtLeast(major, minor + 1);
}

void TEngConnection::StartTransaction() {
    CheckConnected();
    driver_.StartTransaction();
}

bool TEngConnection::InTransaction() {
    return IsConnected() && driver_.InTransaction();
}

void TEngConnection::Commit(TDurability durability) {
    CheckConnected();
    // A flagged transaction holds at most the work done since the loss, so it is rolled back
    // instead of committed. Even if Rollback restores the link, the caller still has to learn that
    // the earlier work is gone, hence the throw.
    if (transactionLost_ || !IsAlive()) {
        Rollback();
        throw ELostConnection();
    }
    DoCommit(durability);
}

void TEngConnection::Rollback() {
    // By rolling back, the caller accepts the loss, so the next Commit may succeed again. On a
    // dead link there is nothing left to undo: only the link is recovered, and ELostConnection is
    // raised if that fails.
    transactionLost_ = false;
    if (IsAlive())
        DoRollback();
    else if (IsConnected())
        RecoverLink();
}

qint64 TEngConnection::Execute(const QString& sql) {
    // Comes before the link check, which would take a closed connection for a lost one and might
    // reopen it.
    CheckConnected();
    CheckConnection();
    return driver_.Execute(sql);
}

bool TEngConnection::ExecSQL(const QString& sql) {
    if (!IsConnected())
        return false;
    Execute(sql);
    return true;
}

void TEngConnection::ExecCommand(const QString& script) {
    if (!IsConnected() || script.isEmpty())
        return;
    TEngBatch batch(this);
    batch.SetSQL(script);
    batch.ExecuteScript();
}

TRow TEngConnection::QueryValues(const QString& sql) {
    if (!IsConnected())
        return {};
    CheckConnection();
    TRow row;
    return driver_.Open(sql)->Fetch(row) ? row : TRow();
}

QString TEngConnection::QueryValue(const QString& sql) {
    const TRow row = QueryValues(sql);
    return row.empty() ? QString() : row.front().ToText();
}

qint64 TEngConnection::QueryValueInt64(const QString& sql) {
    // -1 also stands for a missing row, a NULL and a closed connection, and a stored -1 cannot be
    // told from these.
    try {
        bool isNumber = false;
        const qint64 value = QueryValue(sql).toLongLong(&isNumber);
        return isNumber ? value : -1;
    } catch (const EError&) {
        return -1;
    }
}

void TEngConnection::ForEachRow(const QString& sql, const std::function<void(TEngQuery&)>& process) {
    TEngQuery query(this);
    query.SetSQL(sql);
    // Unlike QueryValues, this goes through BeginRun and so does not pass quietly over a closed
    // connection. The query lives only for this call, so `process` must not keep the reference.
    for (query.Open(); !query.Eof(); query.Next())
        process(query);
}

} // namespace morvane
