#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <thread>

namespace morvane {

/// A real SSH server on a free loopback port. Its one user exists only for that process, through the NSS wrapper.
class TSSHTestServer {
public:
    static constexpr char kUser[] = "tunnel";
    static constexpr char kPassword[] = "open-sesame";
    static constexpr char kPassphrase[] = "key-phrase";

    static bool IsInstalled();

    TSSHTestServer();
    ~TSSHTestServer();

    int Port() const { return port_; }
    QString ClientKeyFile() const { return folder_.filePath("client_key"); }
    void RestartWithAnotherKey();

private:
    void MakeKey(const QString& name, const QString& passphrase) const;
    void Start();
    void Stop();

    QTemporaryDir folder_;
    int port_;
    QProcess process_;
};

/// Sends back whatever its first client sends.
class TEchoServer {
public:
    TEchoServer();
    ~TEchoServer();

    int Port() const { return port_; }

private:
    int listener_;
    int port_;
    std::thread thread_;
};

/// Sends the bytes to a loopback port and gives what comes back before the other side closes.
QByteArray Exchange(int port, const QByteArray& bytes);

} // namespace morvane
