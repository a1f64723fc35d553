/*
 * Opens SSH tunnels through a real server on this machine and sends bytes through them to an echo
 * server. The fixture starts both ends, fills in the login and answers the question whether to
 * trust the server, counting how often it is asked. The tests cover both kinds of login, a changed
 * host key, the choice of the local port and a connection that goes through the tunnel. They are
 * skipped where no SSH server is installed.
 */
#include "metadata/connection/secure_tunnel.h"

#include "metadata/connection/connection_factory.h"
#include "metadata/connection/connection_manager.h"
#include "metadata/connection/ssh_server.h"
#include "platform/net/port_reservation.h"
#include "support/test_support.h"

#include <QRandomGenerator>
#include <gmock/gmock.h>

namespace morvane {
namespace {

using testing::HasSubstr;

class TPlainConnection : public TEngConnection {
public:
    MORVANE_CLASS(TPlainConnection, TEngConnection)

    using TEngConnection::TEngConnection;
    TStatementParserClass GetSplitterClass() const override { return {}; }
};

class SecureTunnel : public testing::Test {
protected:
    void SetUp() override {
        if (!TSSHTestServer::IsInstalled())
            GTEST_SKIP() << "no SSH server is installed";
        // Held as an optional, so that a skipped test starts no server process.
        server_.emplace();
        options_->SetHost("127.0.0.1");
        // The address the tunnel leads to, as opposed to the SSH server set below.
        options_->SetPort(echo_.Port());
        ssh_.SetSecure(true);
        ssh_.SetSSHHost("127.0.0.1");
        ssh_.SetSSHPort(server_->Port());
        ssh_.SetSSHLogin(TSSHTestServer::kUser);
        ssh_.SetSSHPassword(TSSHTestServer::kPassword);
        SSHPrompts().TrustServer = [this](const QString&, const TSSHHostKey& key) {
            ++trustQuestions_;
            return key.Fingerprint.startsWith("SHA256:");
        };
    }

    // The prompts are shared by the whole process and refer to this fixture, so they must not
    // outlast it.
    void TearDown() override { SSHPrompts() = {}; }

    // Options cannot be changed while the tunnel is connected, so a test has to close it before it
    // calls this again.
    void Open() {
        tunnel_.ApplyOptions(*options_);
        tunnel_.Open();
    }

    std::optional<TSSHTestServer> server_;
    // Serves a single client, so a test gets one answered exchange.
    TEchoServer echo_;
    TOwned<TConnectionOptions> options_ = Create<TConnectionOptions>();
    TSSHConnectionOptions& ssh_ = options_->SSHOptions();
    TEngSecureTunnel tunnel_;
    int trustQuestions_ = 0;
};

TEST_F(SecureTunnel, CarriesMoreThanItsWindowsHoldAfterAPasswordLogin) {
    Open();
    // 4194304 numbers of 4 bytes make 16 MiB. The fixed seed repeats the same noise, in which a
    // lost or swapped block would show.
    std::vector<quint32> noise(4 << 20);
    QRandomGenerator(1).fillRange(noise.data(), std::ssize(noise));
    const QByteArray bytes(reinterpret_cast<const char*>(noise.data()), std::ssize(noise) * 4);
    // Compared outside the macro, so that a failure does not print both byte arrays.
    EXPECT_TRUE(Exchange(tunnel_.LocalPort(), bytes) == bytes);
    EXPECT_THAT([&] { tunnel_.ApplyOptions(*options_); },
                testing::ThrowsMessage<EError>(HasSubstr("Cannot change options while tunnel is connected")));
}

TEST_F(SecureTunnel, LogsInWithAKeyAndItsPassphraseOnly) {
    ssh_.SetAuthenticationType(sshAtPublicKey);
    ssh_.SetSSHPrivateKeyFileName(server_->ClientKeyFile());
    // The right password is still set from the fixture, so this also shows that it is not used in
    // place of the key.
    EXPECT_THAT(ErrorOf<ESSHError>([&] { Open(); }), HasSubstr("private key"));
    ssh_.SetSSHPrivateKeyPassphrase(TSSHTestServer::kPassphrase);
    Open();
    EXPECT_EQ(Exchange(tunnel_.LocalPort(), "hello"), "hello");
}

TEST_F(SecureTunnel, AsksOnceAboutAServerAndRefusesItsChangedKey) {
    Open();
    tunnel_.Close();
    Open();
    tunnel_.Close();
    server_->RestartWithAnotherKey();
    EXPECT_THAT(ErrorOf<ESSHError>([&] { Open(); }), HasSubstr("has changed"));
    // The first opening asks, the second remembers the answer, and the changed key is refused
    // without a question.
    EXPECT_EQ(trustQuestions_, 1);
}

TEST_F(SecureTunnel, FailsWithoutAUserToAskOrWithAWrongPassword) {
    const TSSHPrompts prompts = std::exchange(SSHPrompts(), {});
    EXPECT_THAT(ErrorOf<ESSHError>([&] { Open(); }), HasSubstr("not trusted"));
    // The prompts have to be back before the wrong password is tried, or the opening would fail
    // over trust again and never reach the login.
    SSHPrompts() = prompts;
    ssh_.SetSSHPassword("wrong");
    EXPECT_THAT(ErrorOf<ESSHError>([&] { Open(); }), HasSubstr("login failed"));
    EXPECT_FALSE(tunnel_.IsConnected());
}

TEST_F(SecureTunnel, PassesOverAReservedPortAndGivesItsOwnBack) {
    const TPortReservation taken(TEngSecureTunnel::kFirstPort);
    Open();
    EXPECT_GT(tunnel_.LocalPort(), taken.Port());
    tunnel_.Close();
    // A reservation can land on a later port when the wanted one is busy, so getting exactly this
    // number shows that the tunnel let go of it.
    EXPECT_EQ(TPortReservation(tunnel_.LocalPort()).Port(), tunnel_.LocalPort());
}

TEST_F(SecureTunnel, IsWhereTheConnectionGoesAndClosesWhenThatFails) {
    const TConnectionFactory factory(TConnectionOptions::StaticClass(), TPlainConnection::StaticClass());
    TConnectionManager manager(factory);
    manager.Options().Assign(*options_);
    TEngConnection& connection = manager.MainConnection().Connection();
    QByteArray answer;
    connection.OnBeforeConnect = [&](TEngConnection&) {
        // By now the tunnel is open and the connection points at its local end. The abort then
        // makes the connect fail, and the tunnel has to close with it.
        answer = Exchange(connection.GetPort(), "hello");
        throw EAbort();
    };
    EXPECT_THROW(manager.Connect(), EAbort);
    EXPECT_EQ(answer, "hello");
    EXPECT_EQ(connection.GetHost(), "127.0.0.1");
    EXPECT_GE(connection.GetPort(), TEngSecureTunnel::kFirstPort);
    EXPECT_NE(connection.GetPort(), echo_.Port());
    EXPECT_EQ(Exchange(connection.GetPort(), "hello"), "");
}

} // namespace
} // namespace morvane
