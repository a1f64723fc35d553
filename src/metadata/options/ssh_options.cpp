#include "metadata/options/ssh_options.h"

#include "core/text/conversions.h"
#include "core/text/strings.h"

namespace morvane {

namespace {

// `item` is a TOptionStorer or a TOptionRestorer. Restoring keeps what a missing key leaves out.
void BindSSH(auto item, auto& options) {
    using T = TSSHConnectionOptions;
    item.BindAccess("secure", options, &T::Secure, &T::SetSecure, options.Secure());
    item.BindAccessUnless("host", options, &T::SSHHost, &T::SetSSHHost, QString(), options.SSHHost());
    item.BindAccessUnless("port", options, &T::SSHPort, &T::SetSSHPort, 0, options.SSHPort());
    item.BindAccessUnless("login", options, &T::SSHLogin, &T::SetSSHLogin, QString(), options.SSHLogin());
    BindPassword(item, "password", options, &T::SSHPassword, &T::SetSSHPassword);
    item.BindAccessUnless("remote_host", options, &T::RemoteHost, &T::SetRemoteHost, QString(), options.RemoteHost());
    // Older versions kept the port under the key of the host, and the choice of a key under a switch of its own.
    int remotePort = options.RemotePort();
    if constexpr (decltype(item)::Restoring) {
        if (!item.Keys().Find("remote_port"))
            remotePort = int(TryStrToInt64(item.Key("remote_host")).value_or(remotePort));
    }
    item.BindAccessUnless("remote_port", options, &T::RemotePort, &T::SetRemotePort, 0, remotePort);
    item.BindAccess("authentication_mode", options, &T::AuthenticationType, &T::SetAuthenticationType,
                    options.AuthenticationType(), sshAtKeyboardInteractive);
    if constexpr (decltype(item)::Restoring) {
        if (item.Keys().ReadBool("use_ssh_key_based_auth"))
            options.SetAuthenticationType(sshAtPublicKey);
    }
    item.BindAccessUnless("ssh_private_key_file_name", options, &T::SSHPrivateKeyFileName, &T::SetSSHPrivateKeyFileName,
                          QString(), options.SSHPrivateKeyFileName());
    BindPassword(item, "ssh_private_key_passphrase", options, &T::SSHPrivateKeyPassphrase,
                 &T::SetSSHPrivateKeyPassphrase);
}

} // namespace

bool TSSHConnectionOptions::SameServer(const TSSHConnectionOptions& other) const {
    return secure_ == other.secure_ && (!secure_ || SameText(host_, other.host_));
}

void TSSHConnectionOptions::Store(TStorageItem& item) const {
    BindSSH(TOptionStorer(item), *this);
}

void TSSHConnectionOptions::Restore(const TStorageItem& item) {
    BindSSH(TOptionRestorer(item), *this);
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
