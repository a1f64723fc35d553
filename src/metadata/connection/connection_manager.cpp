#include "metadata/connection/connection_manager.h"

#include "core/tasks/clean_up.h"
#include "metadata/connection/connection_factory.h"
#include "metadata/connection/secure_tunnel.h"

#include <QScopeGuard>

namespace morvane {

TLogicalConnection::TLogicalConnection(TOwned<TEngConnection> connection, TEngSecureTunnel& tunnel, bool isMain)
    : connection_(std::move(connection)), tunnel_(tunnel), isMain_(isMain) {}

void TLogicalConnection::Connect() {
    auto closeOnFailure = qScopeGuard([this] { CloseTunnel(); });
    if (tunnel_.IsEnabled()) {
        if (isMain_)
            tunnel_.Open();
        // Whoever listens on the port of a closed tunnel must not be handed the login.
        if (!tunnel_.IsConnected())
            throw EInvalidConnectionState();
        // To a dialect "localhost" may mean a local server without any port, and a port needs a host to go with.
        connection_->SetHost("127.0.0.1");
        connection_->SetPort(tunnel_.LocalPort());
    }
    connection_->Connect();
    closeOnFailure.dismiss();
}

void TLogicalConnection::Disconnect() {
    const auto close = qScopeGuard([this] { CloseTunnel(); });
    connection_->Disconnect();
}

void TLogicalConnection::CloseTunnel() {
    if (isMain_)
        tunnel_.Close();
}

TConnectionManager::TConnectionManager(const TConnectionFactory& factory)
    : factory_(factory), options_(factory.CreateOptions()), tunnel_(std::make_unique<TEngSecureTunnel>()),
      main_(CreateConnection(true)) {
    options_->OnChange = [this] { OptionsChanged(); };
}

TConnectionManager::~TConnectionManager() = default;

void TConnectionManager::DisconnectAll() {
    RunThenCleanUp([this] { DisconnectSecondary(); }, [this] { main_->Disconnect(); });
}

void TConnectionManager::DisconnectSecondary() {
    // A failing script still closes its connection, so the second round closes the others.
    for (const auto& secondary : secondaries_)
        RunOrCleanUp([&] { secondary->Disconnect(); }, [this] { DisconnectSecondary(); });
}

TLogicalConnection& TConnectionManager::NewConnection() {
    TLogicalConnection& secondary = *secondaries_.emplace_back(CreateConnection(false));
    const TEngConnection& main = main_->Connection();
    TEngConnection& connection = secondary.Connection();
    connection.OnBeforeConnect = main.OnBeforeConnect;
    connection.AfterConnectSQL = main.AfterConnectSQL;
    connection.BeforeDisconnectSQL = main.BeforeDisconnectSQL;
    return secondary;
}

void TConnectionManager::ReleaseConnection(const TLogicalConnection& connection) {
    std::erase_if(secondaries_, [&](const auto& secondary) { return secondary.get() == &connection; });
}

std::unique_ptr<TLogicalConnection> TConnectionManager::CreateConnection(bool isMain) const {
    TOwned<TEngConnection> connection = factory_.CreateConnection();
    connection->ApplyOptions(*options_);
    return std::make_unique<TLogicalConnection>(std::move(connection), *tunnel_, isMain);
}

void TConnectionManager::OptionsChanged() {
    tunnel_->ApplyOptions(*options_);
    main_->Connection().ApplyOptions(*options_);
    for (const auto& secondary : secondaries_)
        secondary->Connection().ApplyOptions(*options_);
    if (OnChange)
        OnChange();
}

} // namespace morvane
