/*
 * Wraps non-blocking sockets in an object that owns the handle. Setting up a listener or a pair
 * throws with the system's reason, while accepting, reading and writing return at once and report
 * the outcome in their result. A caller is expected to wait on `Handle()` by other means, such as
 * `poll`.
 */
#include "platform/net/socket.h"

#include "platform/errors.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvane {

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

void SwitchOn(int handle, int level, int option) {
    const int on = 1;
    ::setsockopt(handle, level, option, &on, sizeof on);
}

// A count of 0 from `recv` means the peer has ended its stream, so it becomes "nothing". An empty
// buffer would give the same result and must not be passed. An interrupted call counts as one that
// would block, to be tried again later.
std::optional<qsizetype> TransferResult(ssize_t count) {
    if (count > 0)
        return count;
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    return std::nullopt;
}

} // namespace

// The old handle moves into `other` and closes with it; assigning a temporary closes it at once.
TSocket& TSocket::operator=(TSocket&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

TSocket::~TSocket() {
    if (IsOpen())
        ::close(handle_);
}

TSocket TSocket::ListenOnLoopback(int port) {
    TSocket listener(::socket(AF_INET, SOCK_STREAM | kSocketFlags, 0));
    // Lets the port be bound again while old connections to it linger in TIME_WAIT.
    SwitchOn(listener.handle_, SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener.handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.handle_, SOMAXCONN) != 0) {
        // Taken before anything else can change `errno`.
        const QString reason = qt_error_string();
        throw EError(QString("Cannot listen on local port %1: %2").arg(port).arg(reason));
    }
    return listener;
}

std::pair<TSocket, TSocket> TSocket::CreatePair() {
    int handles[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | kSocketFlags, 0, handles) != 0)
        throw EError("Cannot create a socket: " + qt_error_string());
    return {TSocket(handles[0]), TSocket(handles[1])};
}

TSocket TSocket::Accept() const {
    // The flags are given again because Linux does not pass them on from the listener.
    TSocket client(::accept4(handle_, nullptr, nullptr, kSocketFlags));
    if (client.IsOpen())
        SwitchOn(client.handle_, IPPROTO_TCP, TCP_NODELAY);
    return client;
}

std::optional<qsizetype> TSocket::Read(std::span<char> buffer) const {
    return TransferResult(::recv(handle_, buffer.data(), buffer.size(), 0));
}

std::optional<qsizetype> TSocket::Write(QByteArrayView bytes) const {
    // Without this flag, writing to a peer that has gone would raise SIGPIPE, which by default
    // ends the process.
    return TransferResult(::send(handle_, bytes.data(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL));
}

} // namespace morvane
