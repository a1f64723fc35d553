#include "metadata/options/http_tunnel_options.h"

#include "core/text/strings.h"

#include <QRegularExpression>

namespace morvane {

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
    item.Properties().AddIfDifferent("login", login_, {});
    AddPasswordIfSet(item, "password", password_);
}

void THTTPAuthOptions::Restore(const TStorageItem& item) {
    SetLogin(item.Properties().ReadString("login", login_));
    SetPassword(ReadPassword(item, "password", password_));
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
    item.Properties().AddBool("use_proxy", useProxy_);
    item.Properties().AddIfDifferent("address", address_, {});
    if (port_ != 0)
        item.Properties().AddInteger("port", port_);
    Inherited::Store(item);
}

void THTTPProxyServerOptions::Restore(const TStorageItem& item) {
    SetUseProxy(item.Properties().ReadBool("use_proxy", useProxy_));
    SetAddress(item.Properties().ReadString("address", address_));
    SetPort(item.Properties().ReadInteger("port", port_));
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
    item.Properties().AddBool("tunneling", tunneling_);
    item.Properties().Add("url", url_);
    proxy_.Store(item.AddChild("http_proxy_server"));
    authentication_.Store(item.AddChild("http_authentication"));
}

void THTTPTunnelOptions::Restore(const TStorageItem& item) {
    SetTunneling(item.Properties().ReadBool("tunneling", tunneling_));
    SetURL(item.Properties().ReadString("url", url_));
    RestorePart(proxy_, item, "http_proxy_server");
    RestorePart(authentication_, item, "http_authentication");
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
