#include "metadata/options/connection_options.h"

#include "core/text/scramble.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

// `item` is a TOptionStorer or a TOptionRestorer. Restoring keeps what a missing key leaves out.
void BindConnection(auto item, auto& options, auto& ssh, auto& tunnel) {
    using T = TConnectionOptions;
    item.BindAccess("host", options, &T::Host, &T::SetHost, options.Host());
    item.BindAccess("port", options, &T::Port, &T::SetPort, options.Port());
    item.BindAccess("login", options, &T::Login, &T::SetLogin, options.Login());
    BindPassword(item, "password", options, &T::Password, &T::SetPassword, true);
    item.BindAccess("database", options, &T::Database, &T::SetDatabase, options.Database());
    item.BindAccess("client_encoding", options, &T::ClientEncoding, &T::SetClientEncoding, options.ClientEncoding());
    item.BindChild("ssh_secure", ssh);
    item.BindChild("http_tunnel", tunnel);
    if (options.SupportsWindowsAuth())
        item.BindAccess("is_windows_auth", options, &T::IsWindowsAuth, &T::SetIsWindowsAuth, options.IsWindowsAuth());
}

} // namespace

TConnectionOptions::TConnectionOptions() {
    Adopt(ssh_);
    Adopt(httpTunnel_);
}

void TConnectionOptions::AfterConstruction() {
    SetDefaults();
}

void TConnectionOptions::SetDefaults() {
    login_ = GetDefaultLogin();
    password_ = GetDefaultPassword();
    port_ = GetDefaultPort();
    if (SupportsClientEncoding())
        clientEncoding_ = GetDefaultClientEncoding();
    isWindowsAuth_ = false;
}

QString TConnectionOptions::GetSummary() const {
    const QString summary = UsesPort() ? Format("%s/%d:%s@%s", host_, port_, login_, database_)
                                       : Format("%s:%s@%s", host_, login_, database_);
    return httpTunnel_.Tunneling() ? summary + " via " + httpTunnel_.URL() : summary;
}

bool TConnectionOptions::SameServer(const TConnectionOptions& other, bool compareLogin) const {
    const bool sameLogin =
        SameText(login_, other.login_) && (!SupportsWindowsAuth() || isWindowsAuth_ == other.isWindowsAuth_);
    return SameText(host_, other.host_) && (!compareLogin || sameLogin) && (!UsesPort() || port_ == other.port_) &&
           ssh_.SameServer(other.ssh_) && httpTunnel_.SameServer(other.httpTunnel_);
}

void TConnectionOptions::Store(TStorageItem& item) const {
    BindConnection(TOptionStorer(item), *this, ssh_, httpTunnel_);
}

void TConnectionOptions::Restore(const TStorageItem& item) {
    BindConnection(TOptionRestorer(item), *this, ssh_, httpTunnel_);
}

void TConnectionOptions::AssignOptions(const TOptionCollection& source) {
    const auto* other = dynamic_cast<const TConnectionOptions*>(&source);
    if (!other)
        return;
    SetPort(other->port_);
    SetLogin(other->login_);
    SetPassword(other->password_);
    SetHost(other->host_);
    SetDatabase(other->database_);
    SetClientEncoding(other->clientEncoding_);
    ssh_.Assign(other->ssh_);
    httpTunnel_.Assign(other->httpTunnel_);
    SetIsWindowsAuth(other->isWindowsAuth_);
}

} // namespace morvane
