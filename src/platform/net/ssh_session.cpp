/*
 * Opens an SSH connection with libssh and logs in by password, key file or keyboard-interactive
 * rounds. The constructor only connects, so that the caller can look at `HostKey` before choosing
 * a `LogIn` method. Each login ends in `CheckLogin`, and failures are thrown as `ESSHError`,
 * mostly through `Fail`, which adds the session's last error.
 */
#include "platform/net/ssh_session.h"

#include <libssh/libssh.h>

namespace morvane {

namespace {

constexpr long kTimeoutSeconds = 30;

using TKey = std::unique_ptr<ssh_key_struct, decltype(&ssh_key_free)>;

// Copies a string that libssh allocated and frees it, so `text` must not be used afterwards.
QString TakeText(char* text) {
    const QString result = QString::fromUtf8(text);
    ssh_string_free_char(text);
    return result;
}

QString Fingerprint(ssh_key key) {
    unsigned char* hash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        throw ESSHError("Cannot compute the fingerprint of the SSH server key");
    const QString result = TakeText(ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length));
    // The hash has its own release function in libssh; `result` no longer depends on it.
    ssh_clean_pubkey_hash(&hash);
    return result;
}

} // namespace

// Also runs when the constructor throws, as `session_` is complete by then. libssh accepts a
// disconnect without a connection.
void TSSHSession::TCloser::operator()(ssh_session_struct* session) const {
    ssh_disconnect(session);
    ssh_free(session);
}

TSSHSession::TSSHSession(const QString& host, int port, const QString& user) : session_(ssh_new()) {
    // The connection options are all there is: the user's own SSH configuration could redirect the host.
    const bool readConfiguration = false;
    const int noDelay = 1;
    // libssh takes the values by pointer and expects a certain type for each option: `int` for the
    // port, `long` for the timeout. The chain stops at the first refusal, and then no connection
    // is tried.
    const bool accepted = ssh_options_set(Handle(), SSH_OPTIONS_PROCESS_CONFIG, &readConfiguration) == SSH_OK &&
                          ssh_options_set(Handle(), SSH_OPTIONS_HOST, qUtf8Printable(host)) == SSH_OK &&
                          ssh_options_set(Handle(), SSH_OPTIONS_PORT, &port) == SSH_OK &&
                          ssh_options_set(Handle(), SSH_OPTIONS_USER, qUtf8Printable(user)) == SSH_OK &&
                          ssh_options_set(Handle(), SSH_OPTIONS_TIMEOUT, &kTimeoutSeconds) == SSH_OK &&
                          ssh_options_set(Handle(), SSH_OPTIONS_NODELAY, &noDelay) == SSH_OK;
    if (!accepted || ssh_connect(Handle()) != SSH_OK)
        Fail(QString("Cannot connect to the SSH server %1:%2").arg(host, QString::number(port)));
}

TSSHHostKey TSSHSession::HostKey() const {
    ssh_key received = nullptr;
    if (ssh_get_server_publickey(Handle(), &received) != SSH_OK)
        Fail("The SSH server sent no key");
    // Owned from here on, so that the key is freed even if `Fail` throws below.
    const TKey key(received, ssh_key_free);
    char* base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key.get(), &base64) != SSH_OK)
        Fail("Cannot read the SSH server key");
    const QString encoded = TakeText(base64);
    return {ssh_key_type_to_char(ssh_key_type(key.get())), Fingerprint(key.get()), encoded};
}

void TSSHSession::LogInWithPassword(const QString& password) {
    // The null user name makes libssh use the one set in the constructor; the other logins do
    // likewise.
    CheckLogin(ssh_userauth_password(Handle(), nullptr, qUtf8Printable(password)));
}

void TSSHSession::LogInWithKey(const QString& keyFileName, const QString& passphrase) {
    ssh_key loaded = nullptr;
    // The import is not tied to the session, so `Fail` would have no matching error text to add.
    if (ssh_pki_import_privkey_file(qUtf8Printable(keyFileName), qUtf8Printable(passphrase), nullptr, nullptr,
                                    &loaded) != SSH_OK)
        throw ESSHError(
            QString("Cannot read the private key \"%1\": check the file and its passphrase").arg(keyFileName));
    const TKey key(loaded, ssh_key_free);
    CheckLogin(ssh_userauth_publickey(Handle(), nullptr, key.get()));
}

void TSSHSession::LogInInteractively(const TChallengeHandler& answer) {
    int result = SSH_AUTH_ERROR;
    // Each call sends the answers of the previous round and fetches the next; SSH_AUTH_INFO means
    // that questions are waiting. A server that asks for a password and then a code takes two
    // rounds.
    while ((result = ssh_userauth_kbdint(Handle(), nullptr, nullptr)) == SSH_AUTH_INFO) {
        const TSSHChallenge challenge = CurrentChallenge();
        // The next call answers this empty round, without which the login would not go on.
        if (challenge.Name.isEmpty() && challenge.Prompts.isEmpty())
            continue;
        const QStringList answers = answer(challenge);
        // Goes by the prompts rather than the answers: with two prompts and one answer, the second
        // gets an empty text.
        for (int i = 0; i < challenge.Prompts.size(); ++i)
            ssh_userauth_kbdint_setanswer(Handle(), static_cast<unsigned>(i), qUtf8Printable(answers.value(i)));
    }
    CheckLogin(result);
}

// Describes the round that is waiting now, so it is of use only between SSH_AUTH_INFO and the next
// call. The order of the prompts is kept, as answers are matched to them by index.
TSSHChallenge TSSHSession::CurrentChallenge() const {
    TSSHChallenge challenge{ssh_userauth_kbdint_getname(Handle()), ssh_userauth_kbdint_getinstruction(Handle()), {}};
    for (int i = 0; i < ssh_userauth_kbdint_getnprompts(Handle()); ++i)
        challenge.Prompts.append(ssh_userauth_kbdint_getprompt(Handle(), static_cast<unsigned>(i), nullptr));
    return challenge;
}

// Partial success counts as failure too: the server would then want a further method, and the
// session is not logged in.
void TSSHSession::CheckLogin(int result) const {
    if (result != SSH_AUTH_SUCCESS)
        Fail("SSH login failed");
}

// The text is that of the session's latest error, so call this before any other libssh call on it.
void TSSHSession::Fail(const QString& action) const {
    throw ESSHError(action + ": " + QString::fromUtf8(ssh_get_error(Handle())));
}

} // namespace morvane
