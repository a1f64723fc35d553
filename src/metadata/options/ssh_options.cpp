#include "metadata/options/ssh_options.h"

#include "core/text/strings.h"

namespace morvane {

bool TSSHConnectionOptions::SameServer(const TSSHConnectionOptions& other) const {
    return secure_ == other.secure_ && (!secure_ || SameText(host_, other.host_));
}

void TSSHConnectionOptions::Store(TStorageItem& item) const {
    TPropertySuite& properties = item.Properties();
    properties.AddBool("secure", secure_);
    properties.AddIfDifferent("host", host_, {});
    if (port_ != 0)
        properties.AddInteger("port", port_);
    properties.AddIfDifferent("login", login_, {});
    AddPasswordIfSet(item, "password", password_);
    properties.AddIfDifferent("remote_host", remoteHost_, {});
    if (remotePort_ != 0)
        properties.AddInteger("remote_port", remotePort_);
    properties.AddInteger("authentication_mode", authenticationType_);
    properties.AddIfDifferent("ssh_private_key_file_name", keyFileName_, {});
    AddPasswordIfSet(item, "ssh_private_key_passphrase", keyPassphrase_);
}

void TSSHConnectionOptions::Restore(const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    SetSecure(properties.ReadBool("secure", secure_));
    SetSSHHost(properties.ReadString("host", host_));
    SetSSHPort(properties.ReadInteger("port", port_));
    SetSSHLogin(properties.ReadString("login", login_));
    SetSSHPassword(ReadPassword(item, "password", password_));
    SetRemoteHost(properties.ReadString("remote_host", remoteHost_));
    // Older versions kept the port under the key of the host, and the choice of a key under a switch of its own.
    SetRemotePort(properties.ReadInteger("remote_port", properties.ReadInteger("remote_host", remotePort_)));
    SetAuthenticationType(
        properties.ReadBool("use_ssh_key_based_auth")
            ? sshAtPublicKey
            : properties.ReadEnum("authentication_mode", authenticationType_, sshAtKeyboardInteractive));
    SetSSHPrivateKeyFileName(properties.ReadString("ssh_private_key_file_name", keyFileName_));
    SetSSHPrivateKeyPassphrase(ReadPassword(item, "ssh_private_key_passphrase", keyPassphrase_));
}

void TSSHConnectionOptions::AssignOptions(const TOptionCollection& source) {
    const auto* other = dynamic_cast<const TSSHConnectionOptions*>(&source);
    if (!other)
        return;
    SetSecure(other->secure_);
    SetSSHHost(other->host_);
    SetSSHPort(other->port_);
    SetSSHLogin(other->login_);
    SetSSHPassword(other->password_);
    SetAuthenticationType(other->authenticationType_);
    SetSSHPrivateKeyFileName(other->keyFileName_);
    SetSSHPrivateKeyPassphrase(other->keyPassphrase_);
    SetRemoteHost(other->remoteHost_);
    SetRemotePort(other->remotePort_);
}

} // namespace morvane
