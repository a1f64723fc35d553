#pragma once

#include "metadata/connection/eng_connection.h"
#include "metadata/options/connection_options.h"

namespace morvane {

class TConnectionFactory;
class TEngSecureTunnel;

/// An engine connection together with its way to the server. The main one opens and closes the SSH tunnel; the
/// secondary ones share it.
class TLogicalConnection {
public:
    TLogicalConnection(TOwned<TEngConnection> connection, TEngSecureTunnel& tunnel, bool isMain);

    TEngConnection& Connection() const { return *connection_; }
    bool IsMain() const { return isMain_; }
    bool IsConnected() const { return connection_->IsConnected(); }
    void Connect();
    void Disconnect();

private:
    void CloseTunnel();

    TOwned<TEngConnection> connection_;
    TEngSecureTunnel& tunnel_;
    bool isMain_;
};

/// Owns the options, the tunnel and the connections of one database, and keeps them in step.
class TConnectionManager {
public:
    explicit TConnectionManager(const TConnectionFactory& factory);
    ~TConnectionManager();
    Q_DISABLE_COPY_MOVE(TConnectionManager)

    void Assign(const TConnectionManager& source) { options_->Assign(*source.options_); }

    TConnectionOptions& Options() const { return *options_; }
    TLogicalConnection& MainConnection() const { return *main_; }

    void Connect() { main_->Connect(); }
    /// The secondary connections first.
    void DisconnectAll();
    void DisconnectSecondary();

    /// Not yet connected. It lives until it is released or the manager is destroyed.
    TLogicalConnection& NewConnection();
    /// Ignores the main connection.
    void ReleaseConnection(const TLogicalConnection& connection);
    int GetSecondaryCount() const { return static_cast<int>(secondaries_.size()); }
    TLogicalConnection& GetSecondary(int index) const { return *secondaries_.at(index); }

    std::function<void()> OnChange;

private:
    std::unique_ptr<TLogicalConnection> CreateConnection(bool isMain) const;
    void OptionsChanged();

    const TConnectionFactory& factory_;
    TOwned<TConnectionOptions> options_;
    // Declared so that the secondary connections go first and the tunnel last.
    std::unique_ptr<TEngSecureTunnel> tunnel_;
    std::unique_ptr<TLogicalConnection> main_;
    std::vector<std::unique_ptr<TLogicalConnection>> secondaries_;
};

} // namespace morvane
