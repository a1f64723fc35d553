#pragma once

#include "platform/errors.h"

#include <QStringList>

#include <functional>
#include <memory>

struct ssh_session_struct;

namespace morvane {

class ESSHError : public EError {
public:
    using EError::EError;
};

/// The public key with which a server identifies itself.
struct TSSHHostKey {
    QString Algorithm;
    QString Fingerprint;
    QString Base64;
};

/// One round of keyboard-interactive authentication.
struct TSSHChallenge {
    QString Name;
    QString Instruction;
    QStringList Prompts;
};

/// A client connection to an SSH server. Check `HostKey` before handing over any secret.
class TSSHSession {
public:
    using TChallengeHandler = std::function<QStringList(const TSSHChallenge&)>;

    TSSHSession(const QString& host, int port, const QString& user);

    TSSHHostKey HostKey() const;

    void LogInWithPassword(const QString& password);
    void LogInWithKey(const QString& keyFileName, const QString& passphrase);
    /// The handler is not asked about a round that has neither a name nor a prompt.
    void LogInInteractively(const TChallengeHandler& answer);

    ssh_session_struct* Handle() const { return session_.get(); }
    [[noreturn]] void Fail(const QString& action) const;

private:
    struct TCloser {
        void operator()(ssh_session_struct* session) const;
    };

    TSSHChallenge CurrentChallenge() const;
    void CheckLogin(int result) const;

    std::unique_ptr<ssh_session_struct, TCloser> session_;
};

} // namespace morvane
