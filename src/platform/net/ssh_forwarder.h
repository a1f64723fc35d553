#pragma once

#include "platform/net/socket.h"
#include "platform/net/ssh_session.h"

#include <atomic>
#include <list>
#include <thread>

namespace morvane {

/// Carries every connection to a loopback port through an SSH session to a host that the SSH server can reach.
/// The session belongs to the forwarder's own thread until the forwarder is destroyed.
class TSSHForwarder {
public:
    TSSHForwarder(TSSHSession session, int localPort, QString remoteHost, int remotePort);
    ~TSSHForwarder();

    /// False once the SSH server has gone away.
    bool IsRunning() const { return running_; }

private:
    class TLink;

    void Run();
    void AcceptClients();
    bool PumpLinks();
    /// Sleeps until there is something to do; false when the forwarder is to stop.
    bool Wait(bool busy) const;

    TSSHSession session_;
    int localPort_;
    QString remoteHost_;
    int remotePort_;
    TSocket listener_;
    TSocket stopSender_;
    TSocket stopReceiver_;
    std::list<TLink> links_;
    std::atomic<bool> running_ = true;
    std::thread thread_;
};

} // namespace morvane
