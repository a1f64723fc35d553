#include "metadata/options/caption_builders.h"

#include "core/text/strings.h"
#include "metadata/options/connection_options.h"

namespace morvane {

QString TDatabaseAliasBuilder::BuildAlias(const QString& aliasTemplate) const {
    QString alias = aliasTemplate.isEmpty() ? GetDefaultTemplate() : aliasTemplate;
    alias.replace("%DATABASE_NAME%", options_.Database()).replace("%HOST_NAME%", options_.Host());
    if (options_.UsesPort() && options_.Port() != 0 && options_.Port() != options_.GetDefaultPort())
        alias += ':' + QString::number(options_.Port());
    return alias;
}

QString TServerCaptionBuilder::GetCaption(bool showUser, bool showPort) const {
    QString caption = GetUserHostPort(showUser, showPort && options_.UsesPort());
    AddWithDelimiter(caption, GetSSHMark(), " ");
    if (options_.HTTPTunnelOptions().Tunneling())
        AddWithDelimiter(caption, " (HTTP)", " ");
    return caption;
}

QString TServerCaptionBuilder::GetUserHostPort(bool showUser, bool showPort) const {
    QString text = showUser ? options_.Login() : QString();
    AddWithDelimiter(text, GetHostText(), "@");
    if (showPort && options_.Port() != 0)
        AddWithDelimiter(text, QString::number(options_.Port()), ":");
    return text;
}

QString TServerCaptionBuilder::GetHostText() const {
    const THTTPTunnelOptions& tunnel = options_.HTTPTunnelOptions();
    if (!tunnel.Tunneling())
        return options_.Host();
    const QString tunnelHost = ExtractURLHost(tunnel.URL());
    return SameText(options_.Host(), u"localhost") ? tunnelHost : options_.Host() + " via " + tunnelHost;
}

QString TServerCaptionBuilder::GetSSHMark() const {
    return options_.SSHOptions().Secure() ? "(SSH)" : QString();
}

} // namespace morvane
