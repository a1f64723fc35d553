/*
 * Opens an SSH tunnel from a reserved local port to the database server. Open reserves the port,
 * compares the SSH server's key with the stored one, logs in and then hands the session to a
 * forwarder. ApplyOptions must supply the options and the destination beforehand and refuses while
 * the forwarder runs. Questions to the user go through the handlers in SSHPrompts, which all
 * tunnels share.
 */
#include "metadata/connection/secure_tunnel.h"

#include "metadata/options/connection_options.h"
#include "platform/net/port_reservation.h"
#include "platform/net/ssh_forwarder.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"

namespace morvane {

TSSHPrompts& SSHPrompts() {
    static TSSHPrompts prompts;
    return prompts;
}

TEngSecureTunnel::TEngSecureTunnel(QString keyStorageRoot) : keyStorageRoot_(std::move(keyStorageRoot)) {}

TEngSecureTunnel::~TEngSecureTunnel() = default;

void TEngSecureTunnel::ApplyOptions(const TConnectionOptions& options) {
    if (IsConnected())
        throw EError("Cannot change options while tunnel is connected");
    options_.Assign(options.SSHOptions());
    // The SSH server makes the onward connection, so "localhost" means the machine it runs on, not
    // this one.
    destinationHost_ = options.Host().trimmed().isEmpty() ? "localhost" : options.Host();
    destinationPort_ = options.Port();
}

void TEngSecureTunnel::Open() {
    if (!IsEnabled() || IsConnected())
        return;
    // A forwarder that has stopped by itself is still held together with its port; both are
    // released before a new port is reserved.
    Close();
    // Reservation and session stay local until everything has succeeded, so a refused key or login
    // leaves the tunnel closed with nothing to undo.
    auto reservation = std::make_unique<TPortReservation>(kFirstPort);
    TSSHSession session(options_.SSHHost(), options_.SSHPort(), options_.SSHLogin());
    // Comes before LogIn, so that no password goes to a server whose key was refused.
    VerifyServerKey(session.HostKey());
    LogIn(session);
    localPort_ = reservation->Port();
    forwarder_ = std::make_unique<TSSHForwarder>(std::move(session), localPort_, destinationHost_, destinationPort_);
    reservation_ = std::move(reservation);
}

void TEngSecureTunnel::Close() {
    // The forwarder goes first, as it works on the port that the reservation holds.
    forwarder_.reset();
    reservation_.reset();
}

bool TEngSecureTunnel::IsConnected() const {
    return forwarder_ && forwarder_->IsRunning();
}

void TEngSecureTunnel::VerifyServerKey(const TSSHHostKey& key) const {
    const TRegistryKey storage(keyStorageRoot_);
    const QString server = Format("%s:%d", options_.SSHHost(), options_.SSHPort());
    // The algorithm is part of the comparison, so a known server that offers a key of another kind
    // also counts as changed.
    const QString offered = key.Algorithm + ' ' + key.Base64;
    const QString known = storage.ReadString(server);
    if (known == offered)
        return;
    if (!known.isEmpty()) {
        throw ESSHError(Format("The key of the SSH server %s has changed: it is now %s %s. If that is expected, remove "
                               "the server's entry from %s",
                               server, key.Algorithm, key.Fingerprint, RegistryFileName()));
    }
    // Only a server without an entry gets this far. Without a handler to ask, it is refused, so an
    // unattended run reaches only servers whose keys are already stored.
    if (!SSHPrompts().TrustServer || !SSHPrompts().TrustServer(server, key))
        throw ESSHError(
            Format("The key of the SSH server %s is not trusted: %s %s", server, key.Algorithm, key.Fingerprint));
    storage.WriteString(server, offered);
    SyncRegistry();
}

void TEngSecureTunnel::LogIn(TSSHSession& session) const {
    switch (options_.AuthenticationType()) {
    case sshAtPassword: return session.LogInWithPassword(options_.SSHPassword());
    case sshAtPublicKey:
        return session.LogInWithKey(options_.SSHPrivateKeyFileName(), options_.SSHPrivateKeyPassphrase());
    case sshAtKeyboardInteractive:
        return session.LogInInteractively([](const TSSHChallenge& challenge) {
            if (!SSHPrompts().AnswerChallenge)
                throw ESSHError("The SSH server asks for input, but there is no user to give it");
            return SSHPrompts().AnswerChallenge(challenge);
        });
    }
}

} // namespace morvane
