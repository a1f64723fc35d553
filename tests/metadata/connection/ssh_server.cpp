/*
 * Provides the two ends of the tunnel tests: an sshd process with its own keys and user, and an
 * echo server for one client, both on a loopback port picked by the system. The SSH server reads
 * its accounts from files in a scratch folder through a preloaded library, so the machine's real
 * accounts are not involved. A helper sends bytes to a port and collects the answer until the
 * other side closes.
 */
#include "metadata/connection/ssh_server.h"

#include <QDir>
#include <QThread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvane {

namespace {

constexpr char kServerProgram[] = "/usr/sbin/sshd";
// Goes into the account file and has to match kPassword, or password logins fail.
constexpr char kPasswordHash[] =
    "$6$morvane$TgsQKZ8Tzsas4VYx62Hsupt5f6BKhuhRmEcBMcftpkjofFgECkuX8Iap8Ul4V/Exmw.GKEs0lxWRZxshIT8NS1";

sockaddr_in Loopback(int port) {
    return {
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

int BindToFreePort(int socket) {
    // Port 0 lets the system choose, and the choice is read back afterwards.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// sshd wants a number and not an open socket, so the socket serves just to find one.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindToFreePort(socket);
    ::close(socket);
    return port;
}

/// -1 when nobody listens.
int ConnectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return socket;
    ::close(socket);
    return -1;
}

// Ends on an orderly close and on an error alike, so an invalid socket yields no bytes.
void ReadToEnd(int socket, const std::function<void(const char*, qsizetype)>& take) {
    char block[65536];
    for (ssize_t count = 0; (count = ::recv(socket, block, sizeof block, 0)) > 0;)
        take(block, count);
}

void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
}

} // namespace

bool TSSHTestServer::IsInstalled() {
    return QFile::exists(kServerProgram);
}

TSSHTestServer::TSSHTestServer() : port_(FreePort()) {
    MakeKey("host_key", "");
    MakeKey("client_key", kPassphrase);
    // The test user gets the ids of the process that runs the tests, because a server not started
    // by root cannot switch to another user. With ids 1000 and 1000 the line reads
    // name:hash:1000:1000::folder:/bin/sh.
    const QString ids = QString("%1:%2").arg(::getuid()).arg(::getgid());
    WriteFile(folder_.filePath("passwd"), QString("%1:%2:%3::%4:/bin/sh\nsshd:*:65534:65534::/:/bin/false\n")
                                              .arg(kUser, kPasswordHash, ids, folder_.path()));
    WriteFile(folder_.filePath("group"), QString("%1:x:%2:\n").arg(kUser).arg(::getgid()));
    // Started by root, the server wants this folder for its unprivileged part.
    QDir().mkpath("/run/sshd");
    Start();
}

TSSHTestServer::~TSSHTestServer() {
    Stop();
}

// The port stays the same, so a client meets a known address with an unknown key.
void TSSHTestServer::RestartWithAnotherKey() {
    Stop();
    MakeKey("host_key", "");
    Start();
}

void TSSHTestServer::MakeKey(const QString& name, const QString& passphrase) const {
    // ssh-keygen asks before it overwrites a file, and nobody is there to answer.
    QFile::remove(folder_.filePath(name));
    QProcess::execute("ssh-keygen", {"-q", "-t", "ed25519", "-a", "1", "-N", passphrase, "-f", folder_.filePath(name)});
}

void TSSHTestServer::Start() {
    // Starts out empty, so the server sees these three variables and nothing of the caller's
    // environment.
    QProcessEnvironment environment;
    environment.insert("LD_PRELOAD", "libnss_wrapper.so");
    environment.insert("NSS_WRAPPER_PASSWD", folder_.filePath("passwd"));
    environment.insert("NSS_WRAPPER_GROUP", folder_.filePath("group"));
    process_.setProcessEnvironment(environment);
    // -D keeps the server in the foreground, where the process object can watch and end it. The
    // empty configuration file keeps the machine's own settings out.
    QStringList arguments{"-D", "-f", "/dev/null", "-h", folder_.filePath("host_key"), "-p", QString::number(port_)};
    // Without StrictModes=no, the owner and mode of the scratch folder could make the server
    // refuse the key file. Root login matters when the tests themselves run as root.
    const QStringList options{"ListenAddress=127.0.0.1", "PidFile=none", "StrictModes=no", "PermitRootLogin=yes",
                              "AuthorizedKeysFile=" + ClientKeyFile() + ".pub"};
    for (const QString& option : options)
        arguments << "-o" << option;
    process_.start(kServerProgram, arguments);

    int probe = -1;
    // Tries every 20 ms until the server accepts a connection, and gives up when the process has
    // ended, for instance over a bad option.
    while ((probe = ConnectTo(port_)) < 0 && process_.state() != QProcess::NotRunning)
        process_.waitForFinished(20);
    ::close(probe);
}

void TSSHTestServer::Stop() {
    process_.terminate();
    // The port has to be free again before a restart can use it.
    process_.waitForFinished();
}

// listener_ must be declared ahead of port_, whose value comes from binding it. Listening starts
// before the thread does, so a client can connect before accept is reached.
TEchoServer::TEchoServer() : listener_(::socket(AF_INET, SOCK_STREAM, 0)), port_(BindToFreePort(listener_)) {
    ::listen(listener_, 1);
    thread_ = std::thread([this] {
        const int client = ::accept(listener_, nullptr, nullptr);
        ReadToEnd(client, [&](const char* bytes, qsizetype count) { ::send(client, bytes, count, MSG_NOSIGNAL); });
        ::close(client);
    });
}

// The shutdown wakes an accept that no client ever answered; without it the join would wait
// forever.
TEchoServer::~TEchoServer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

QByteArray Exchange(int port, const QByteArray& bytes) {
    const int socket = ConnectTo(port);
    // Sending needs its own thread: the echo comes back while bytes still go out, and with large
    // data both sides would block on full buffers if nobody read. Closing the sending half tells
    // the echo server to finish, which in turn ends the reading here.
    std::thread sender([&] {
        ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(socket, SHUT_WR);
    });
    QByteArray answer;
    ReadToEnd(socket, [&](const char* block, qsizetype count) { answer.append(block, count); });
    sender.join();
    ::close(socket);
    return answer;
}

} // namespace morvane
