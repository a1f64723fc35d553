#pragma once

#include "metadata/options/http_tunnel_options.h"
#include "metadata/options/ssh_options.h"

namespace morvane {

/// Where and how one database connection is made. A dialect derives its own and answers the facts below.
class TConnectionOptions : public TOptionCollection {
    Q_OBJECT
public:
    MORVANE_CLASS(TConnectionOptions, TOptionCollection)

    TConnectionOptions();
    void AfterConstruction() override;
    virtual void SetDefaults();

    const QString& Host() const { return host_; }
    void SetHost(const QString& value) { Change(host_, value); }
    int Port() const { return port_; }
    void SetPort(int value) { Change(port_, value); }
    const QString& Login() const { return login_; }
    void SetLogin(const QString& value) { Change(login_, value); }
    const QString& Password() const { return password_; }
    void SetPassword(const QString& value) { Change(password_, value); }
    const QString& Database() const { return database_; }
    void SetDatabase(const QString& value) { Change(database_, value); }
    const QString& ClientEncoding() const { return clientEncoding_; }
    void SetClientEncoding(const QString& value) { Change(clientEncoding_, value); }
    bool IsWindowsAuth() const { return isWindowsAuth_; }
    void SetIsWindowsAuth(bool value) { Change(isWindowsAuth_, value); }
    TSSHConnectionOptions& SSHOptions() { return ssh_; }
    const TSSHConnectionOptions& SSHOptions() const { return ssh_; }
    THTTPTunnelOptions& HTTPTunnelOptions() { return httpTunnel_; }
    const THTTPTunnelOptions& HTTPTunnelOptions() const { return httpTunnel_; }

    virtual QString GetDefaultLogin() const { return {}; }
    virtual QString GetDefaultPassword() const { return {}; }
    /// Also the port that captions leave out.
    virtual int GetDefaultPort() const { return 0; }
    virtual QString GetDefaultClientEncoding() const { return {}; }
    /// The database through which a server's databases are listed.
    virtual QString GetDefaultDatabaseName() const { return {}; }
    virtual QString GetDefaultFileExt() const { return {}; }
    virtual QString GetFileFilter() const { return {}; }
    virtual QStringList GetClientEncodings() const { return {}; }
    virtual bool UsesPort() const { return true; }
    virtual bool UsesHost() const { return true; }
    virtual bool SupportsSSH() const { return false; }
    virtual bool SupportsHTTPTunnel() const { return false; }
    virtual bool SupportsClientEncoding() const { return false; }
    virtual bool SupportsWindowsAuth() const { return false; }
    virtual bool AllowsExplicitTransactions() const { return true; }

    /// One line without secrets, such as "srv/2638:DBA@demo".
    virtual QString GetSummary() const;
    /// Holds the password: never show or log it.
    virtual QString GetConnectionString() const { return {}; }
    virtual bool SameServer(const TConnectionOptions& other, bool compareLogin) const;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    void AssignOptions(const TOptionCollection& source) override;

private:
    QString host_;
    int port_ = 0;
    QString login_;
    QString password_;
    QString database_;
    QString clientEncoding_;
    bool isWindowsAuth_ = false;
    TSSHConnectionOptions ssh_;
    THTTPTunnelOptions httpTunnel_;
};

} // namespace morvane
