/*
 * Picks a SQL Anywhere driver and turns connection settings into an ODBC connection string.
 * BuildConnectionString joins keyword=value pairs with semicolons and leaves out settings that are
 * empty. Settings pass through QuoteOdbcValue, except the network link, whose host is checked
 * against a set of permitted characters instead. A missing driver and an unusable host both raise
 * EDriverError with kErrorServerNotFound.
 */
#include "driver/odbc/connection_string.h"

#include "driver/data_sources.h"
#include "driver/driver_error.h"
#include "platform/text/format.h"

#include <QRegularExpression>

namespace morvane {
namespace {

QString Braced(QString value) {
    // A closing brace inside the value is doubled so that it does not end the value early: a}b
    // becomes {a}}b}.
    return '{' + value.replace('}', "}}") + '}';
}

bool IsDatabaseFile(const QString& database) {
    return database.contains('/') || database.contains('\\') || database.endsWith(".db", Qt::CaseInsensitive);
}

/// The value of LINKS, or empty for a server on this machine.
QString NetworkLink(const TConnectionSettings& settings) {
    static const QRegularExpression kCommLinks(R"(^'TCPIP\{HOST=(.*?)(?:; PORT=(\d+))?\}'$)");
    // Nothing can be quoted inside the link's parentheses, so the host must be harmless as it stands.
    static const QRegularExpression kHost(R"(^[\w.:%\[\],-]+$)");
    const QString commLinks = settings.Property("CommLinks");
    if (commLinks.isEmpty())
        return {};
    const QRegularExpressionMatch match = kCommLinks.match(commLinks);
    const QString host = match.captured(1).trimmed();
    // Text of another form matches nothing and leaves the host empty. kHost wants at least one
    // character, so that raises here too.
    if (!kHost.match(host).hasMatch())
        throw EDriverError(Format("Invalid host name in %s", commLinks), kErrorServerNotFound);
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return {};
    const QString port = match.captured(2);
    return port.isEmpty() ? Format("tcpip(HOST=%s)", host) : Format("tcpip(HOST=%s;PORT=%s)", host, port);
}

} // namespace

QString QuoteOdbcValue(const QString& value) {
    // Whitespace counts only at either end: "p;w" goes out as {p;w}, while "p w" stays bare.
    static const QRegularExpression kSpecial(R"([;{}()='"\x00-\x1F]|^\s|\s$)");
    return value.contains(kSpecial) ? Braced(value) : value;
}

QString NewestServerDriver(const QStringList& drivers) {
    static const QRegularExpression kName(R"(^SQL Anywhere (\d+)$)", QRegularExpression::CaseInsensitiveOption);
    QString newest;
    int newestVersion = 0;
    for (const QString& driver : drivers) {
        // Other names capture nothing and read as version 0, which never wins. Versions compare as
        // numbers, so 17 beats 9.
        if (const int version = kName.match(driver).captured(1).toInt(); version > newestVersion) {
            newest = driver;
            newestVersion = version;
        }
    }
    return newest;
}

QString FindServerDriver() {
    QString driver = qEnvironmentVariable("MORVANE_ODBC_DRIVER");
    if (driver.isEmpty())
        driver = NewestServerDriver(InstalledOdbcDrivers());
    if (driver.isEmpty())
        throw EDriverError("No SQL Anywhere ODBC driver is installed. Install the SQL Anywhere client and register its "
                           "driver in odbcinst.ini under a name such as \"SQL Anywhere 17\", or set "
                           "MORVANE_ODBC_DRIVER to the driver's name or file. The engine name \"builtin\" needs none.",
                           kErrorServerNotFound);
    return driver;
}

QString BuildConnectionString(const TConnectionSettings& settings, const QString& driver) {
    QStringList keywords{"DRIVER=" + Braced(driver)};
    const auto add = [&keywords](const QString& keyword, const QString& value) {
        if (!value.isEmpty())
            keywords.append(keyword + '=' + QuoteOdbcValue(value));
    };
    // With INT set, no user or password is sent, even where the settings hold them.
    if (settings.IsPropertyYes("INT")) {
        add("INT", "YES");
    } else {
        add("UID", settings.User);
        add("PWD", settings.Password);
    }
    add("ENG", settings.EngineName);
    add(IsDatabaseFile(settings.Database) ? "DBF" : "DBN", settings.Database);
    // Added without QuoteOdbcValue, which would put braces around the link because of its
    // parentheses.
    if (const QString link = NetworkLink(settings); !link.isEmpty())
        keywords.append("LINKS=" + link);
    add("ASTART", settings.Property("ASTART"));
    add("ASTOP", settings.Property("ASTOP"));
    add("CS", "UTF-8");
    return keywords.join(';');
}

} // namespace morvane
