#pragma once

#include "core/objects/core_object.h"
#include "core/system/version.h"
#include "driver/driver_connection.h"
#include "metadata/connection/connection_errors.h"
#include "sqltext/script/statement_splitter.h"

#include <QDateTime>
#include <QPointer>

namespace morvane {

class TConnectionOptions;
class TEngQuery;
class TEngSQLMonitor;

/// The connection on which every query, batch and dataset runs: it notices a lost link, reconnects when asked to, and
/// runs the scripts that open and close a connection. One thread uses it at a time; only CancelRequest is exempt.
class TEngConnection : public TCoreObject {
public:
    MORVANE_CLASS(TEngConnection, TCoreObject)

    using TCreateArgs = std::tuple<TEngSQLMonitor*>;

    explicit TEngConnection(TEngSQLMonitor* monitor = nullptr);
    ~TEngConnection() override;
    void BeforeDestruction() override;

    /// Disconnects, then takes the settings and the server version of another connection.
    void Assign(const TPersistent& source) override;
    virtual void ApplyOptions(const TConnectionOptions& options);

    TDriverConnection& Driver() { return driver_; }
    const TDriverConnection& Driver() const { return driver_; }
    virtual QString GetHost() const { return Settings().EngineName; }
    virtual void SetHost(const QString& host) { Settings().EngineName = host; }
    virtual int GetPort() const { return Settings().Port; }
    virtual void SetPort(int port) { Settings().Port = port; }
    virtual bool IsWindowsAuth() const { return false; }
    virtual void SetWindowsAuth(bool) {}
    QString GetUser() const { return Settings().User; }
    QString GetDatabase() const { return Settings().Database; }
    bool GetLoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool on) { loginPrompt_ = on; }
    bool IsHTTPTunneled() const { return httpTunneled_; }
    /// While off, the link is checked at most every 20 seconds instead of before every statement.
    bool GetKeepAlive() const { return keepAlive_; }
    void SetKeepAlive(bool on) { keepAlive_ = on; }

    /// A failure at any step leaves the connection closed.
    void Connect();
    /// Closes the connection even when the before-disconnect script fails.
    void Disconnect();
    void SetConnected(bool on) { on ? Connect() : Disconnect(); }
    bool IsConnected() const { return driver_.IsConnected(); }
    bool IsAlive() { return IsConnected() && Ping(); }
    /// Raises EInvalidConnectionState unless connected.
    void CheckConnected() const;
    /// Raises ELostConnection when the link is down and OnConnectionLost does not bring it back, or when an open
    /// transaction went down with it. A link whose loss a failed statement has already reported is made afresh.
    void CheckConnection();

    /// Of the last connect.
    const TNvVersion& ServerVersion() const { return serverVersion_; }
    const QString& CurrentUser() const { return currentUser_; }
    /// -1 while unknown.
    qint64 GetCachedConnectionNumber();
    /// The newest version that the program is known to work with; -1 stands for any.
    virtual int GetMaxServerMajorVersion() const { return -1; }
    virtual int GetMaxServerMinorVersion() const { return -1; }
    QString GetMaxServerVersionText() const;
    bool IsServerVersionSupported() const;
    virtual bool IsUTF8() const { return false; }
    virtual TStatementParserClass GetSplitterClass() const = 0;

    bool GetAutoCommit() const { return driver_.AutoCommit(); }
    void SetAutoCommit(bool on) { driver_.SetAutoCommit(on); }
    virtual bool NeedsExplicitTransactions() const { return true; }
    virtual void SetExplicitTransactions(bool) {}
    virtual void StartTransaction();
    /// False while disconnected.
    virtual bool InTransaction();
    /// Raises when the work is gone: after a disconnect, and after a lost link even if it was restored.
    void Commit(TDurability durability = TDurability::Durable);
    /// Does nothing while disconnected.
    void Rollback();

    /// Runs one statement and answers the rows that it changed. Raises while disconnected.
    qint64 Execute(const QString& sql);
    /// Like Execute, but quietly answers false while disconnected: not for work that must not be lost.
    bool ExecSQL(const QString& sql);
    /// Runs a script up to its first error; does nothing while disconnected.
    void ExecCommand(const QString& script);
    /// The first row; empty when there is none or while disconnected.
    TRow QueryValues(const QString& sql);
    QString QueryValue(const QString& sql);
    /// -1 when the query fails or gives no number.
    qint64 QueryValueInt64(const QString& sql);
    void ForEachRow(const QString& sql, const std::function<void(TEngQuery& row)>& process);

    virtual bool SupportsQueryCancel() const { return false; }
    /// Makes the running statement fail. Safe from any thread.
    void CancelRequest() { driver_.Cancel(); }

    QString AfterConnectSQL;
    QString BeforeDisconnectSQL;
    std::function<void(TEngConnection&)> OnBeforeConnect;
    std::function<void(TEngConnection&, bool& reconnect)> OnConnectionLost;
    /// `retry` is true on entry. Without a handler the first failure ends the attempts.
    std::function<void(TEngConnection&, const QString& message, bool& retry)> OnReconnectError;

protected:
    TConnectionSettings& Settings() { return driver_.Settings(); }
    const TConnectionSettings& Settings() const { return driver_.Settings(); }

    virtual QString GetProtocol() const { return {}; }
    virtual QString GetHTTPTunnelProtocol() const { return {}; }
    virtual bool Ping() { return driver_.Ping(); }
    virtual TNvVersion GetServerVersion() { return {}; }
    virtual qint64 GetConnectionNumber() { return -1; }
    /// Where a dialect sets the options of a fresh connection.
    virtual void AfterConnectHook() {}
    virtual void DoCommit(TDurability durability) { driver_.Commit(durability); }
    virtual void DoRollback() { driver_.Rollback(); }

private:
    void ApplyHTTPTunnel(const TConnectionOptions& options);
    void CloseDriver();
    bool IsCheckDue() const;
    void RecoverLink();
    void Reconnect();

    TDriverConnection driver_;
    QPointer<TEngSQLMonitor> monitor_;
    TNvVersion serverVersion_;
    qint64 connectionNumber_ = -1;
    QString currentUser_;
    QDateTime lastCheck_;
    /// The open transaction only stands in for one that went down with the link.
    bool transactionLost_ = false;
    bool keepAlive_ = true;
    bool loginPrompt_ = false;
    bool httpTunneled_ = false;
};

/// An optional ability of a connection: it collects the messages that the server prints.
class IServerOutput {
public:
    virtual ~IServerOutput() = default;
    virtual void SetOutputEnabled(bool on) = 0;
    virtual QString GetOutputText() const = 0;
    /// The lines that arrived since the last call.
    virtual QStringList FetchOutput() = 0;
};

} // namespace morvane
