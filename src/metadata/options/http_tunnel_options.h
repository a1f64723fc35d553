#pragma once

#include "metadata/options/option_collection.h"

namespace morvane {

/// Puts "http://" in front of an address that names no scheme.
QString NormalizeURL(const QString& text);
/// The host of an address that has a path; any other text as it is.
QString ExtractURLHost(const QString& url);

/// The login that the tunnel script asks for.
class THTTPAuthOptions : public TOptionCollection {
public:
    MORVANE_CLASS(THTTPAuthOptions, TOptionCollection)

    const QString& Login() const { return login_; }
    void SetLogin(const QString& value) { Change(login_, value); }
    const QString& Password() const { return password_; }
    void SetPassword(const QString& value) { Change(password_, value); }

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    void AssignOptions(const TOptionCollection& source) override;

private:
    QString login_;
    QString password_;
};

/// The proxy between the program and the tunnel script, with its own login.
class THTTPProxyServerOptions : public THTTPAuthOptions {
public:
    MORVANE_CLASS(THTTPProxyServerOptions, THTTPAuthOptions)

    bool UseProxy() const { return useProxy_; }
    void SetUseProxy(bool value) { Change(useProxy_, value); }
    const QString& Address() const { return address_; }
    void SetAddress(const QString& value) { Change(address_, value); }
    int Port() const { return port_; }
    void SetPort(int value) { Change(port_, value); }

    bool SameServer(const THTTPProxyServerOptions& other) const;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    void AssignOptions(const TOptionCollection& source) override;

private:
    bool useProxy_ = false;
    QString address_;
    int port_ = 8080;
};

/// The web script through which a connection goes while `Tunneling` is on.
class THTTPTunnelOptions : public TOptionCollection {
public:
    MORVANE_CLASS(THTTPTunnelOptions, TOptionCollection)

    THTTPTunnelOptions();

    bool Tunneling() const { return tunneling_; }
    void SetTunneling(bool value) { Change(tunneling_, value); }
    const QString& URL() const { return url_; }
    void SetURL(const QString& value) { Change(url_, value); }
    THTTPProxyServerOptions& HTTPProxyServerOptions() { return proxy_; }
    const THTTPProxyServerOptions& HTTPProxyServerOptions() const { return proxy_; }
    THTTPAuthOptions& HTTPAuthOptions() { return authentication_; }
    const THTTPAuthOptions& HTTPAuthOptions() const { return authentication_; }

    bool SameServer(const THTTPTunnelOptions& other) const;

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    void AssignOptions(const TOptionCollection& source) override;

private:
    bool tunneling_ = false;
    QString url_;
    THTTPProxyServerOptions proxy_;
    THTTPAuthOptions authentication_;
};

} // namespace morvane
