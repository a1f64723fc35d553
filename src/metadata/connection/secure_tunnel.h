#pragma once

#include "metadata/options/ssh_options.h"
#include "platform/net/ssh_session.h"

namespace morvane {

class TConnectionOptions;
class TPortReservation;
class TSSHForwarder;

/// The questions that opening a tunnel may put to the user. Where nobody answers, as in a console job, it fails.
struct TSSHPrompts {
    /// `server` is "host:port".
    std::function<bool(const QString& server, const TSSHHostKey& key)> TrustServer;
    TSSHSession::TChallengeHandler AnswerChallenge;
};

TSSHPrompts& SSHPrompts();

/// Forwards a local port to the database server through SSH, and remembers each SSH server's key.
class TEngSecureTunnel {
public:
    static constexpr int kFirstPort = 8871;

    explicit TEngSecureTunnel(QString keyStorageRoot = R"(SOFTWARE\Brenlow Group\SSHRoot2\)");
    ~TEngSecureTunnel();

    /// Raises while the tunnel is open.
    void ApplyOptions(const TConnectionOptions& options);
    bool IsEnabled() const { return options_.Secure(); }

    /// Does nothing unless enabled, or when already open. A failure leaves no port reserved.
    void Open();
    void Close();
    bool IsConnected() const;
    int LocalPort() const { return localPort_; }

private:
    void VerifyServerKey(const TSSHHostKey& key) const;
    void LogIn(TSSHSession& session) const;

    QString keyStorageRoot_;
    TSSHConnectionOptions options_;
    QString destinationHost_;
    int destinationPort_ = 0;
    int localPort_ = 0;
    std::unique_ptr<TPortReservation> reservation_;
    std::unique_ptr<TSSHForwarder> forwarder_;
};

} // namespace morvane
