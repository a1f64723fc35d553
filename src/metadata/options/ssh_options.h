#pragma once

#include "metadata/options/option_collection.h"

namespace morvane {

enum TSSHAuthenticationType { sshAtPassword, sshAtPublicKey, sshAtKeyboardInteractive };

/// How to reach the SSH server through which a connection is tunnelled while `Secure` is on.
class TSSHConnectionOptions : public TOptionCollection {
public:
    MORVANE_CLASS(TSSHConnectionOptions, TOptionCollection)

    static constexpr int kDefaultPort = 22;

    bool Secure() const { return secure_; }
    void SetSecure(bool value) { Change(secure_, value); }
    const QString& SSHHost() const { return host_; }
    void SetSSHHost(const QString& value) { Change(host_, value); }
    int SSHPort() const { return port_; }
    void SetSSHPort(int value) { Change(port_, value); }
    const QString& SSHLogin() const { return login_; }
    void SetSSHLogin(const QString& value) { Change(login_, value); }
    const QString& SSHPassword() const { return password_; }
    void SetSSHPassword(const QString& value) { Change(password_, value); }
    const QString& SSHPrivateKeyFileName() const { return keyFileName_; }
    void SetSSHPrivateKeyFileName(const QString& value) { Change(keyFileName_, value); }
    const QString& SSHPrivateKeyPassphrase() const { return keyPassphrase_; }
    void SetSSHPrivateKeyPassphrase(const QString& value) { Change(keyPassphrase_, value); }
    const QString& RemoteHost() const { return remoteHost_; }
    void SetRemoteHost(const QString& value) { Change(remoteHost_, value); }
    int RemotePort() const { return remotePort_; }
    void SetRemotePort(int value) { Change(remotePort_, value); }
    TSSHAuthenticationType AuthenticationType() const { return authenticationType_; }
    void SetAuthenticationType(TSSHAuthenticationType value) { Change(authenticationType_, value); }

    bool SameServer(const TSSHConnectionOptions& other) const;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    void AssignOptions(const TOptionCollection& source) override;

private:
    bool secure_ = false;
    QString host_;
    int port_ = kDefaultPort;
    QString login_;
    QString password_;
    QString keyFileName_;
    QString keyPassphrase_;
    QString remoteHost_;
    int remotePort_ = 0;
    TSSHAuthenticationType authenticationType_ = sshAtPassword;
};

} // namespace morvane
