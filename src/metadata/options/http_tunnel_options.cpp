#include "metadata/options/http_tunnel_options.h"

#include "core/text/strings.h"

#include <QRegularExpression>

namespace morvane {

namespace {

// Each routine is given a TOptionStorer or a TOptionRestorer. Restoring keeps what a missing key leaves out.

void BindAuthentication(auto item, auto& options) {
    using T = THTTPAuthOptions;
    item.BindAccessUnless("login", options, &T::Login, &T::SetLogin, QString(), options.Login());
    BindPassword(item, "password", options, &T::Password, &T::SetPassword);
}

void BindProxy(auto item, auto& options) {
    using T = THTTPProxyServerOptions;
    item.BindAccess("use_proxy", options, &T::UseProxy, &T::SetUseProxy, options.UseProxy());
    item.BindAccessUnless("address", options, &T::Address, &T::SetAddress, QString(), options.Address());
    item.BindAccessUnless("port", options, &T::Port, &T::SetPort, 0, options.Port());
}

void BindTunnel(auto item, auto& options, auto& proxy, auto& authentication) {
    using T = THTTPTunnelOptions;
    item.BindAccess("tunneling", options, &T::Tunneling, &T::SetTunneling, options.Tunneling());
    item.BindAccess("url", options, &T::URL, &T::SetURL, options.URL());
    item.BindChild("http_proxy_server", proxy);
    item.BindChild("http_authentication", authentication);
}

} // namespace

QString NormalizeURL(const QString& text) {
    const QString url = text.trimmed();
    if (url.startsWith(u"http://") || url.startsWith(u"https://"))
        return url;
    return (url.startsWith(u"//") ? "http:" : "http://") + url;
}

QString ExtractURLHost(const QString& url) {
    static const QRegularExpression pattern(R"((?:http:|https:)?(?://)?(.*?)[/\\])");
    const QString host = pattern.match(url).captured(1);
    return host.isEmpty() ? url : host;
}

void THTTPAuthOptions::Store(TStorageItem& item) const {
    BindAuthentication(TOptionStorer(item), *this);
}

void THTTPAuthOptions::Restore(const TStorageItem& item) {
    BindAuthentication(TOptionRestorer(item), *this);
}

void THTTPAuthOptions::AssignOptions(const TOptionCollection& source) {
    if (const auto* other = dynamic_cast<const THTTPAuthOptions*>(&source)) {
        SetLogin(other->login_);
        SetPassword(other->password_);
    }
}

bool THTTPProxyServerOptions::SameServer(const THTTPProxyServerOptions& other) const {
    return useProxy_ == other.useProxy_ && (!useProxy_ || (SameText(address_, other.address_) && port_ == other.port_ &&
                                                           SameText(Login(), other.Login())));
}

void THTTPProxyServerOptions::Store(TStorageItem& item) const {
    BindProxy(TOptionStorer(item), *this);
    Inherited::Store(item);
}

void THTTPProxyServerOptions::Restore(const TStorageItem& item) {
    BindProxy(TOptionRestorer(item), *this);
    Inherited::Restore(item);
}

void THTTPProxyServerOptions::AssignOptions(const TOptionCollection& source) {
    if (const auto* other = dynamic_cast<const THTTPProxyServerOptions*>(&source)) {
        SetUseProxy(other->useProxy_);
        SetAddress(other->address_);
        SetPort(other->port_);
        Inherited::AssignOptions(source);
    }
}

THTTPTunnelOptions::THTTPTunnelOptions() {
    Adopt(proxy_);
    Adopt(authentication_);
}

bool THTTPTunnelOptions::SameServer(const THTTPTunnelOptions& other) const {
    if (!tunneling_ || !other.tunneling_)
        return tunneling_ == other.tunneling_;
    return SameText(NormalizeURL(url_), NormalizeURL(other.url_)) && proxy_.SameServer(other.proxy_) &&
           authentication_.Login() == other.authentication_.Login() &&
           authentication_.Password() == other.authentication_.Password();
}

void THTTPTunnelOptions::Store(TStorageItem& item) const {
    BindTunnel(TOptionStorer(item), *this, proxy_, authentication_);
}

void THTTPTunnelOptions::Restore(const TStorageItem& item) {
    BindTunnel(TOptionRestorer(item), *this, proxy_, authentication_);
}

void THTTPTunnelOptions::AssignOptions(const TOptionCollection& source) {
    if (const auto* other = dynamic_cast<const THTTPTunnelOptions*>(&source)) {
        SetTunneling(other->tunneling_);
        SetURL(other->url_);
        proxy_.Assign(other->proxy_);
        authentication_.Assign(other->authentication_);
    }
}

} // namespace morvane
