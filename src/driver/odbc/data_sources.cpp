/*
 * Asks the ODBC driver manager for its data sources and drivers, and works out which database
 * servers they lead to. LocateServers keeps the sources whose driver looks like SQL Anywhere's,
 * and ServerOf reads the name, host and port of each from odbc.ini. Nothing is cached, so each
 * call sees the current setup.
 */
#include "driver/data_sources.h"

#include "driver/connection_settings.h"
#include "driver/odbc/odbc_link.h"

#include <QRegularExpression>

#include <odbcinst.h>

namespace morvane {
namespace {

constexpr int kDefaultServerPort = 2638;

/// The name and the description of each entry that SQLDataSources or SQLDrivers lists.
std::vector<TOdbcSource> Enumerate(decltype(&SQLDataSources) list) {
    const TOdbcEnvironment environment;
    std::vector<TOdbcSource> entries;
    std::array<SQLCHAR, 1024> name{}, description{};
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    // A failing call ends the loop just as the end of the list does, so an error gives a shorter
    // list and no exception.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         SQL_SUCCEEDED(list(environment.Handle(), direction, name.data(), name.size(), &nameLength, description.data(),
                            description.size(), &descriptionLength));
         direction = SQL_FETCH_NEXT)
        entries.push_back({FromOdbcText(name.data()), FromOdbcText(description.data())});
    return entries;
}

/// The first of a data source's keywords that has a value.
QString SourceSetting(const QString& source, std::initializer_list<const char*> keywords) {
    std::array<char, 1024> value{};
    for (const char* keyword : keywords)
        if (SQLGetPrivateProfileString(source.toUtf8(), keyword, "", value.data(), value.size(), "odbc.ini") > 0)
            return QString::fromUtf8(value.data());
    return {};
}

TLocatedServer ServerOf(const QString& source) {
    // A link without "=" begins with the host itself; otherwise the host follows HOST=. Both
    // "db1:2640" and "tcpip(HOST=db1;PORT=2640)" give db1 and 2640.
    static const QRegularExpression kHost(R"((?:^(?!.*=)|HOST=)([^:;,)}]+))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kPort(R"((?::|PORT=)(\d+))", QRegularExpression::CaseInsensitiveOption);
    const QString link = SourceSetting(source, {"Host", "CommLinks", "LINKS"});
    const QString host = kHost.match(link).captured(1).trimmed();
    const int port = kPort.match(link).captured(1).toInt();
    // A bare "tcpip" names a protocol and no host, so it counts as local.
    const bool isLocal = host.isEmpty() || host.compare("tcpip", Qt::CaseInsensitive) == 0;
    // A port that is missing or too large for an int reads as 0 and gives way to the default.
    return {SourceSetting(source, {"ServerName", "Server", "EngineName", "ENG"}), isLocal ? "localhost" : host,
            port > 0 ? port : kDefaultServerPort};
}

} // namespace

std::vector<TOdbcSource> InstalledOdbcSources() {
    return Enumerate(SQLDataSources);
}

QStringList InstalledOdbcDrivers() {
    QStringList names;
    for (const TOdbcSource& entry : Enumerate(SQLDrivers))
        names.append(entry.Name);
    return names;
}

std::vector<TLocatedServer> LocateServers() {
    static const QRegularExpression kServerDriver("SQL Anywhere|dbodbc", QRegularExpression::CaseInsensitiveOption);
    // The built-in engine comes first, and is listed even when ODBC knows no source.
    std::vector<TLocatedServer> servers{{kBuiltinEngineName, "localhost", 0}};
    for (const TOdbcSource& source : InstalledOdbcSources())
        if (source.Driver.contains(kServerDriver))
            if (TLocatedServer server = ServerOf(source.Name); !server.Name.isEmpty())
                servers.push_back(std::move(server));
    return servers;
}

} // namespace morvane
