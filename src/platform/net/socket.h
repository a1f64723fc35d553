#pragma once

#include <QByteArrayView>

#include <optional>
#include <span>
#include <utility>

namespace morvane {

/// An owned, non-blocking stream socket on this machine.
class TSocket {
public:
    TSocket() = default;
    TSocket(TSocket&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    TSocket& operator=(TSocket&& other) noexcept;
    ~TSocket();

    /// Listens on 127.0.0.1 only, so that no other machine can use the port.
    static TSocket ListenOnLoopback(int port);
    static std::pair<TSocket, TSocket> CreatePair();

    bool IsOpen() const { return handle_ >= 0; }
    int Handle() const { return handle_; }

    /// The next waiting connection; a closed socket when there is none.
    TSocket Accept() const;
    /// The number of bytes moved, which is 0 when the call would block; nothing once the peer has gone.
    std::optional<qsizetype> Read(std::span<char> buffer) const;
    std::optional<qsizetype> Write(QByteArrayView bytes) const;

private:
    explicit TSocket(int handle) : handle_(handle) {}

    int handle_ = -1;
};

} // namespace morvane
