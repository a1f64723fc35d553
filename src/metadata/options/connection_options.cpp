#include "metadata/options/connection_options.h"

#include "core/text/scramble.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

namespace morvane {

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
    TPropertySuite& properties = item.Properties();
    properties.Add("host", host_);
    properties.AddInteger("port", port_);
    properties.Add("login", login_);
    properties.Add("password", ScrambleText(password_));
    properties.Add("database", database_);
    properties.Add("client_encoding", clientEncoding_);
    ssh_.Store(item.AddChild("ssh_secure"));
    httpTunnel_.Store(item.AddChild("http_tunnel"));
    if (SupportsWindowsAuth())
        properties.AddBool("is_windows_auth", isWindowsAuth_);
}

void TConnectionOptions::Restore(const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    SetHost(properties.ReadString("host", host_));
    SetPort(properties.ReadInteger("port", port_));
    SetLogin(properties.ReadString("login", login_));
    SetPassword(ReadPassword(item, "password", password_));
    SetDatabase(properties.ReadString("database", database_));
    SetClientEncoding(properties.ReadString("client_encoding", clientEncoding_));
    RestorePart(ssh_, item, "ssh_secure");
    RestorePart(httpTunnel_, item, "http_tunnel");
    if (SupportsWindowsAuth())
        SetIsWindowsAuth(properties.ReadBool("is_windows_auth", isWindowsAuth_));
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
