#include "gui/connection/tunnel_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "gui/forms/dialog.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace morvane {
namespace {

constexpr int kPanelIndent = 24;

template <class TOptions, class TOwner, class TRead, class TWritten>
TPropertyRow Row(const QString& name, const QString& caption, TRowKind kind, TOptions& options,
                 TRead (TOwner::*get)() const, void (TOwner::*set)(TWritten), const QStringList& items = {}) {
    using TValue = std::remove_cvref_t<TRead>;
    using TStored = std::conditional_t<std::is_enum_v<TValue>, int, TValue>;
    return {name,
            LookupLangString("lang" + name, caption),
            kind,
            [&options, get] { return QVariant(TStored((options.*get)())); },
            [&options, set](const QVariant& value) { (options.*set)(TValue(value.value<TStored>())); },
            items,
            0,
            kHighestPort};
}

std::vector<TPropertyRow> SSHRows(TSSHConnectionOptions& ssh) {
    using S = TSSHConnectionOptions;
    using enum TRowKind;
    return {
        Row("UseSSH", "Connect through an SSH tunnel", Check, ssh, &S::Secure, &S::SetSecure),
        Row("SSHHost", "Host name", EditableChoice, ssh, &S::SSHHost, &S::SetSSHHost, LoadRecentList("SSH")),
        Row("SSHPort", "Port number", Integer, ssh, &S::SSHPort, &S::SetSSHPort),
        Row("SSHLogin", "User name", Text, ssh, &S::SSHLogin, &S::SetSSHLogin),
        Row("SSHAuthentication", "Authentication", Choice, ssh, &S::AuthenticationType, &S::SetAuthenticationType,
            {"Password", "Private key", "Keyboard-interactive"}),
        Row("SSHPassword", "Password", Password, ssh, &S::SSHPassword, &S::SetSSHPassword),
        Row("SSHKeyFile", "Private key file", Text, ssh, &S::SSHPrivateKeyFileName, &S::SetSSHPrivateKeyFileName),
        Row("SSHPassphrase", "Passphrase", Password, ssh, &S::SSHPrivateKeyPassphrase, &S::SetSSHPrivateKeyPassphrase)};
}

std::vector<TPropertyRow> HTTPRows(THTTPTunnelOptions& tunnel) {
    using A = THTTPAuthOptions;
    using P = THTTPProxyServerOptions;
    using enum TRowKind;
    A& script = tunnel.HTTPAuthOptions();
    P& proxy = tunnel.HTTPProxyServerOptions();
    return {CategoryRow(LookupLangString("langHTTPAuthentication", "Authentication")),
            Row("HTTPLogin", "User name", Text, script, &A::Login, &A::SetLogin),
            Row("HTTPPassword", "Password", Password, script, &A::Password, &A::SetPassword),
            CategoryRow(LookupLangString("langProxyServer", "Proxy server")),
            Row("UseProxy", "Use a proxy server", Check, proxy, &P::UseProxy, &P::SetUseProxy),
            Row("ProxyAddress", "Address", EditableChoice, proxy, &P::Address, &P::SetAddress, LoadRecentList("Proxy")),
            Row("ProxyPort", "Port number", Integer, proxy, &P::Port, &P::SetPort),
            Row("ProxyLogin", "User name", Text, proxy, &A::Login, &A::SetLogin),
            Row("ProxyPassword", "Password", Password, proxy, &A::Password, &A::SetPassword)};
}

TLinkLabel* NewLink(const QString& name, const QString& caption, std::function<void()> handler) {
    auto* link = NewControl<TLinkLabel>("la" + name, LookupLangString("lang" + name, caption));
    link->OnClick = std::move(handler);
    return link;
}

} // namespace

TfrmConnectionType::TfrmConnectionType(int kinds, QWidget* parent) : TfrmConnectionPart(parent) {
    const QString useHTTP = LookupLangString("langUseHTTPTunneling", "I have to use HTTP tunneling");
    if (kinds == tkBoth) {
        direct_ = new QRadioButton(
            LookupLangString("langConnectDirectly", "I can connect to the server directly or via SSH tunneling"), this);
        direct_->setChecked(true);
        http_ = new QRadioButton(useHTTP, this);
    } else if (kinds == tkHTTP) {
        http_ = new QCheckBox(useHTTP, this);
    }
    sshPanel_ = kinds & tkSSH ? NewSSHPanel() : nullptr;
    httpPanel_ = kinds & tkHTTP ? NewHTTPPanel() : nullptr;
    QVBoxLayout* column = NewColumn(this);
    for (QWidget* control : std::initializer_list<QWidget*>{direct_, sshPanel_, http_, httpPanel_}) {
        if (control)
            column->addWidget(control);
    }
    if (http_)
        Watch(http_, &QAbstractButton::toggled);
}

QWidget* TfrmConnectionType::NewSSHPanel() {
    auto* panel = new QWidget(this);
    panel->setContentsMargins(direct_ ? kPanelIndent : 0, 0, 0, 0);
    const auto configure = [this] { Configure(LookupLangString("langSSHOptions", "SSH options"), SSHRows(ssh_)); };
    NewColumn(panel)->addWidget(NewLink("ConfigureSSH", "Configure SSH options", configure));
    return panel;
}

QWidget* TfrmConnectionType::NewHTTPPanel() {
    auto* panel = new QWidget(this);
    panel->setContentsMargins(kPanelIndent, 0, 0, 0);
    url_ = NewControl<QComboBox>("cbURL", panel);
    MakeHistoryBox(*url_);
    SetHistory(*url_, LoadRecentList("HTTPUrl"));
    Watch(url_, &QComboBox::editTextChanged);
    QHBoxLayout* links = NewRow(nullptr, 0, kSectionSpacing);
    links->addWidget(NewLink("ConfigureTunnelling", "Configure tunnelling options", [this] {
        Configure(LookupLangString("langTunnellingOptions", "Tunnelling options"), HTTPRows(tunnel_));
    }));
    links->addWidget(NewLink("TestScript", "Test script using default browser",
                             [this] { OpenWebPage(NormalizeURL(url_->currentText())); }));
    links->addStretch();
    QVBoxLayout* column = NewColumn(panel);
    column->addWidget(url_);
    column->addLayout(links);
    return panel;
}

void TfrmConnectionType::SaveHistory() {
    if (UsesHTTP()) {
        if (tunnel_.HTTPProxyServerOptions().UseProxy())
            AddToRecentList("Proxy", tunnel_.HTTPProxyServerOptions().Address());
        AddToRecentList("HTTPUrl", url_->currentText());
        SetHistory(*url_, LoadRecentList("HTTPUrl"));
    } else if (ssh_.Secure()) {
        AddToRecentList("SSH", ssh_.SSHHost());
    }
}

void TfrmConnectionType::Configure(const QString& caption, std::vector<TPropertyRow> rows) {
    TPropertyGrid grid;
    grid.SetRows(std::move(rows));
    if (!ExecuteFrameDialog(this, caption, grid))
        return;
    grid.Save();
    Changed();
}

bool TfrmConnectionType::UsesHTTP() const {
    return http_ && http_->isChecked();
}

bool TfrmConnectionType::IsValid() const {
    if (UsesHTTP())
        return !url_->currentText().trimmed().isEmpty();
    return !ssh_.Secure() || (!ssh_.SSHHost().trimmed().isEmpty() && !ssh_.SSHLogin().trimmed().isEmpty());
}

void TfrmConnectionType::UpdateControlStates() {
    if (sshPanel_)
        sshPanel_->setEnabled(!UsesHTTP());
    if (httpPanel_)
        httpPanel_->setEnabled(UsesHTTP());
}

void TfrmConnectionType::LoadFromOptions(const TConnectionOptions& options) {
    ssh_.Assign(options.SSHOptions());
    tunnel_.Assign(options.HTTPTunnelOptions());
    if (direct_)
        direct_->setChecked(!tunnel_.Tunneling());
    if (http_) {
        http_->setChecked(tunnel_.Tunneling());
        url_->setEditText(tunnel_.URL());
    }
}

void TfrmConnectionType::SaveToOptions(TConnectionOptions& options) const {
    options.SSHOptions().Assign(ssh_);
    options.SSHOptions().SetSecure(ssh_.Secure() && !UsesHTTP());
    options.HTTPTunnelOptions().Assign(tunnel_);
    if (http_) {
        options.HTTPTunnelOptions().SetTunneling(UsesHTTP());
        options.HTTPTunnelOptions().SetURL(url_->currentText());
    }
}

} // namespace morvane
