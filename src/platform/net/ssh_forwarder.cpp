/*
 * Forwards local connections through one SSH session, all on a single thread. `Run` sleeps in
 * `Wait`, lets libssh take in packets, accepts clients and pumps each link in both directions,
 * until the session drops or the destructor closes its end of a socket pair. Only that thread uses
 * the session and the links; `running_` tells other threads when it has ended.
 */
#include "platform/net/ssh_forwarder.h"

#include <libssh/libssh.h>
#include <poll.h>

#include <array>
#include <vector>

namespace morvane {

namespace {

constexpr size_t kBlockSize = 32768;

using TChannel = std::unique_ptr<ssh_channel_struct, decltype(&ssh_channel_free)>;
using TEvent = std::unique_ptr<ssh_event_struct, decltype(&ssh_event_free)>;

} // namespace

/// One local client and its channel. Each direction reads only what the other side can take.
class TSSHForwarder::TLink {
public:
    TLink(TSocket client, TChannel channel) : client_(std::move(client)), channel_(std::move(channel)) {}

    bool IsFinished() const { return finished_; }

    // Both directions get their turn in each round, so the result of `Send` is kept rather than
    // letting `||` skip a call. They can share `block_` because each is done with it before the
    // other starts.
    bool Pump() {
        const bool sent = Send();
        return Receive() || sent;
    }

    pollfd Interest() const {
        const int events = (SendWindow() > 0 ? POLLIN : 0) | (pending_.isEmpty() ? 0 : POLLOUT);
        // A hang-up is reported even when nothing is asked for, which would spin the loop.
        return {events != 0 ? client_.Handle() : -1, static_cast<short>(events), 0};
    }

private:
    // Reading no more than the server's window leaves the rest in the client's socket, which slows
    // the client down and spares the channel write from waiting for room.
    size_t SendWindow() const {
        return clientDone_ ? 0 : std::min<size_t>(kBlockSize, ssh_channel_window_size(channel_.get()));
    }

    bool Send() {
        if (SendWindow() == 0)
            return false;
        const auto count = client_.Read(std::span(block_).first(SendWindow()));
        // No count means the client has stopped sending. The server is told so, but the link lives
        // on to carry its answer.
        if (!count) {
            clientDone_ = true;
            ssh_channel_send_eof(channel_.get());
        } else if (*count > 0 &&
                   ssh_channel_write(channel_.get(), block_.data(), static_cast<uint32_t>(*count)) != *count) {
            // What the server sent before it closed must still reach the client.
            clientDone_ = true;
        }
        // True for the client's end as well as for data, as an empty optional differs from 0.
        return count != 0;
    }

    // Reads from the channel only when the last block has been delivered, so a link holds at most
    // 32 KB, and the end of the channel is noticed only after its data has gone out.
    bool Receive() {
        if (pending_.isEmpty()) {
            const int count = ssh_channel_read_nonblocking(channel_.get(), block_.data(), kBlockSize, 0);
            if (count <= 0) {
                finished_ = count < 0 || ssh_channel_is_eof(channel_.get()) || ssh_channel_is_closed(channel_.get());
                return false;
            }
            pending_.append(block_.data(), count);
        }
        // The client may take only part: of 32,768 bytes it may accept 20,000, and the other
        // 12,768 stay in `pending_`, for which `Interest` asks for POLLOUT. No result means the
        // client has gone, which finishes the link.
        const auto written = client_.Write(pending_);
        finished_ = !written;
        pending_.remove(0, written.value_or(0));
        return written > 0;
    }

    TSocket client_;
    TChannel channel_;
    std::array<char, kBlockSize> block_{};
    QByteArray pending_;
    bool clientDone_ = false;
    bool finished_ = false;
};

TSSHForwarder::TSSHForwarder(TSSHSession session, int localPort, QString remoteHost, int remotePort)
    : session_(std::move(session)), localPort_(localPort), remoteHost_(std::move(remoteHost)), remotePort_(remotePort),
      listener_(TSocket::ListenOnLoopback(localPort)) {
    // The listener is already open here, so a port in use throws in the caller's thread. The
    // thread starts last, when all that `Run` uses is ready.
    std::tie(stopSender_, stopReceiver_) = TSocket::CreatePair();
    thread_ = std::thread(&TSSHForwarder::Run, this);
}

TSSHForwarder::~TSSHForwarder() {
    // Closing the sender wakes `Wait` through a hang-up on the receiver. The join must follow
    // before the members are destroyed.
    stopSender_ = TSocket();
    thread_.join();
}

void TSSHForwarder::Run() {
    const TEvent event(ssh_event_new(), ssh_event_free);
    ssh_event_add_session(event.get(), session_.Handle());
    ssh_counter_struct traffic{};
    ssh_set_counters(session_.Handle(), nullptr, &traffic);

    bool busy = false;
    while (ssh_is_connected(session_.Handle()) && Wait(busy)) {
        // Any call on one channel may take in packets for another, so a round with traffic is followed by one more.
        const uint64_t packetsBefore = traffic.in_packets;
        ssh_event_dopoll(event.get(), 0);
        AcceptClients();
        busy = PumpLinks() || traffic.in_packets != packetsBefore;
    }

    // Frees the channels while the session still lives, and closes the clients and the port at
    // once rather than when the forwarder is destroyed.
    links_.clear();
    listener_ = TSocket();
    // `traffic` is local to this function, so the session must not keep a pointer to it.
    ssh_set_counters(session_.Handle(), nullptr, nullptr);
    ssh_event_remove_session(event.get(), session_.Handle());
    running_ = false;
}

void TSSHForwarder::AcceptClients() {
    // Takes all waiting clients. One whose channel cannot be opened is closed when `client` is
    // next assigned or goes out of scope.
    for (TSocket client = listener_.Accept(); client.IsOpen(); client = listener_.Accept()) {
        TChannel channel(ssh_channel_new(session_.Handle()), ssh_channel_free);
        if (channel && ssh_channel_open_forward(channel.get(), qUtf8Printable(remoteHost_), remotePort_, "127.0.0.1",
                                                localPort_) == SSH_OK)
            links_.emplace_back(std::move(client), std::move(channel));
    }
}

bool TSSHForwarder::PumpLinks() {
    // `Pump` stands before `||`, so every link is served even after one has moved data.
    bool moved = false;
    for (TLink& link : links_)
        moved = link.Pump() || moved;
    links_.remove_if([](const TLink& link) { return link.IsFinished(); });
    return moved;
}

bool TSSHForwarder::Wait(bool busy) const {
    // Writability is watched only while output waits; a socket is writable most of the time and
    // would end each sleep at once.
    const bool hasOutput = (ssh_get_poll_flags(session_.Handle()) & SSH_WRITE_PENDING) != 0;
    std::vector<pollfd> watched{
        {stopReceiver_.Handle(), POLLIN, 0},
        {listener_.Handle(), POLLIN, 0},
        {ssh_get_fd(session_.Handle()), static_cast<short>(POLLIN | (hasOutput ? POLLOUT : 0)), 0},
    };
    for (const TLink& link : links_)
        watched.push_back(link.Interest());
    ::poll(watched.data(), watched.size(), busy ? 0 : -1);
    // The stop socket must stay first in the list, since its events alone decide the result.
    return watched.front().revents == 0;
}

} // namespace morvane
