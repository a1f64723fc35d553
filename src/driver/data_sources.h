#pragma once

// What there is to connect to on this machine.

#include <QStringList>

#include <vector>

namespace morvane {

struct TOdbcSource {
    QString Name;
    QString Driver;
};

struct TLocatedServer {
    QString Name;
    QString Address;
    int Port = 0;
};

/// The user's and the system's ODBC data sources.
std::vector<TOdbcSource> InstalledOdbcSources();
QStringList InstalledOdbcDrivers();

/// The built-in engine, then the servers that the installed SQL Anywhere data sources name.
std::vector<TLocatedServer> LocateServers();

/// A value as it must stand after "KEYWORD=" in a connection string, so that it cannot start another keyword.
QString QuoteOdbcValue(const QString& value);

} // namespace morvane
