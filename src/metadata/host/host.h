#pragma once

#include "metadata/connection/eng_query.h"
#include "metadata/framework/nv_object.h"

namespace morvane {

class TConnectionManager;
class TConnectionOptions;
class TEngConnection;
class TMetadataCompiler;
class TMetaServer;

/// A server version for which scripts can be written.
struct TServerVersionItem {
    QString Caption;
    int Version;
};

/// A database's way to its server: it owns the connections, and runs transactions, scripts and queries on the main one.
/// Its name is always the host of its options.
class THost : public TNvObject {
public:
    MORVANE_NV_CLASS(THost, TNvObject)

    explicit THost(TNvObject* owner);
    ~THost() override;
    void AfterConstruction() override;
    /// Disconnects, then takes another host's options.
    void Assign(const TPersistent& source) override;

    TConnectionManager& GetConnectionManager() const { return *manager_; }
    TConnectionOptions& GetConnectionOptions() const;
    TEngConnection& GetConnection() const;
    TMetaServer* GetServer() const;
    int GetPort() const;
    bool IsHTTPTunneled() const;
    bool GetKeepConnectionAlive() const;
    void SetKeepConnectionAlive(bool on);

    /// The name, with the port unless that is the default one.
    QString GetCaption() const;
    QString GetFullName(int mode = npPlain, bool force = false) const override;
    bool CanRename() const override { return false; }

    bool IsConnected() const;
    void SetConnected(bool on);
    void ConnectIfNeeded() { SetConnected(true); }
    /// Unless quiet, the server object is told. A failure leaves the host disconnected.
    void DoConnect(bool quiet);
    /// Rolls back what is not committed.
    void DoDisconnect();

    int GetServerVersionNumber() const;
    QString GetServerVersionText() const;
    /// Whether the server is at least, or exactly, of that version.
    bool CheckServerVersion(int major, int minor, bool exact = false, int release = 0, int build = 0) const;
    virtual int GetMaxServerVersion() const { return 0; }
    virtual std::vector<TServerVersionItem> GetServerVersions() const { return {}; }

    virtual bool SupportsTransactionalDDL() const { return true; }
    virtual bool SupportsSeparateConnections() const { return true; }
    /// Whether the SQL tools run their queries in the background.
    virtual bool GetExecutionOption() const { return true; }
    bool UseTransactionsForScripts() const { return SupportsTransactionalDDL() && !IsHTTPTunneled(); }

    /// Connects when needed.
    void StartTransaction();
    bool InTransaction() const;
    void Commit();
    void Rollback();

    std::unique_ptr<TEngQuery> CreateQuery() const;
    /// Runs a script through the script hooks, connecting when needed.
    void ExecScript(const QString& script, bool transactional);
    /// Without hooks, and without a word about failures.
    void ExecScriptQuietly(const QString& script, bool transactional);
    /// Leaves the connection and the transaction as it found them.
    void ExecStatementAutoConnect(const QString& statement, bool inTransaction);

    /// The server's databases; they are read once unless `refresh` is set.
    QStringList GetDatabaseNames(bool refresh = false);
    /// The same through a connection of its own, made with the given options.
    static QStringList ListServerDatabases(const TConnectionOptions& options);

    std::function<void()> OnOptionsChanged;

protected:
    virtual void Connect();
    virtual QStringList ReadDatabaseNames() { return {}; }
    void NameAssigned() override;

private:
    void OptionsChanged();
    bool ShowsPort() const;
    void RunCompiler(const QString& script, bool transactional, void (*run)(TMetadataCompiler&));
    void ExecInOwnTransaction(const QString& statement);

    std::unique_ptr<TConnectionManager> manager_;
    QStringList databaseNames_;
};

} // namespace morvane
