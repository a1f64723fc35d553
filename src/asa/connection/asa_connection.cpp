/*
 * Keeps the connection settings of an ASA server and asks it about its state through small
 * queries. Host and port have no fields of their own: they live together in the CommLinks
 * property, which the setters rewrite and the getters parse. After connecting, a hook sets the
 * locking behaviour and caches the character set and the DBA test.
 */
#include "asa/connection/asa_connection.h"

#include "asa/connection/asa_connection_options.h"
#include "asa/sql/asa_literals.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

#include <QRegularExpression>

namespace morvane {

namespace {

constexpr char kCommLinks[] = "CommLinks";

// Reads the format that SetAddress writes, so the two must change together. "'TCPIP{HOST=db1;
// PORT=5000}'" gives db1 and 5000. Without a match the captures are empty, so GetHost returns an
// empty string and GetPort 0.
QRegularExpressionMatch MatchAddress(const TConnectionSettings& settings) {
    static const QRegularExpression pattern(R"('TCPIP\{HOST=(?<host>.*?)(; PORT=(?<port>.*?))?\}')");
    return pattern.match(settings.Property(kCommLinks));
}

/// For the steps after connecting that a server may refuse without harm.
void Attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const EDriverError&) {
    }
}

} // namespace

void TASAConnection::ApplyOptions(const TConnectionOptions& options) {
    // Clears the old address first, because SetHost carries over whatever port it still finds
    // there.
    Settings().RemoveProperty(kCommLinks);
    Inherited::ApplyOptions(options);
    if (const auto* own = dynamic_cast<const TASAConnectionOptions*>(&options)) {
        Settings().EngineName = own->EngineName();
        SetSwitch("ASTART", own->AutoStartDatabase());
        SetSwitch("ASTOP", own->AutoStopDatabase());
    }
}

QString TASAConnection::GetHost() const {
    return MatchAddress(Settings()).captured("host");
}

int TASAConnection::GetPort() const {
    return MatchAddress(Settings()).captured("port").toInt();
}

// A local host needs no address, so the whole property goes, and the port with it.
void TASAConnection::SetHost(const QString& host) {
    if (host.trimmed().isEmpty() || SameText(host, u"localhost"))
        Settings().RemoveProperty(kCommLinks);
    else
        SetAddress(host, GetPort());
}

// Has no effect without a stored host or with port 0, so the host must be set before the port.
void TASAConnection::SetPort(int port) {
    if (const QString host = GetHost(); !host.isEmpty() && port != 0)
        SetAddress(host, port);
}

void TASAConnection::SetAddress(const QString& host, int port) {
    Settings().SetProperty(kCommLinks, port != 0 ? Format("'TCPIP{HOST=%s; PORT=%d}'", host, port)
                                                 : Format("'TCPIP{HOST=%s}'", host));
}

bool TASAConnection::IsUTF8() const {
    return SameText(charset_, u"UTF-8");
}

QString TASAConnection::GetConnectionProperty(const QString& name) {
    return name.isEmpty() ? QString() : QueryValue(Format("SELECT CONNECTION_PROPERTY(%s)", QuoteASAString(name)));
}

// TEMPORARY limits the change to this connection. The name goes into the statement unquoted and
// must be a plain option name; only the value is quoted.
void TASAConnection::SetOption(const QString& name, const QString& value) {
    if (!name.isEmpty() && !value.isEmpty())
        ExecSQL(Format("SET TEMPORARY OPTION %s = %s", name, QuoteASAString(value)));
}

TStatementParserClass TASAConnection::GetSplitterClass() const {
    return MakeStatementParser<TSybaseStatementParser>;
}

bool TASAConnection::InTransaction() {
    return QueryValue("SELECT @@TRANCOUNT").toInt() > 0;
}

TNvVersion TASAConnection::GetServerVersion() {
    static const QRegularExpression numbers(R"((\d+)\.(\d+)\.(\d+))");
    const QString text =
        QueryValue("SELECT PROPERTY('ProductName')  || ' ' || PROPERTY('ProductVersion') AS version_str");
    const QRegularExpressionMatch match = numbers.match(text);
    return TNvVersion(
        MakeVersionNumber(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()), text);
}

void TASAConnection::AfterConnectHook() {
    // A statement that meets a lock is to fail at once instead of waiting.
    Attempt([this] { SetOption("blocking", "Off"); });
    Attempt([this] { charset_ = QueryValue("SELECT DB_PROPERTY('CharSet')"); });
    // Not wrapped in Attempt: if this query fails, the error reaches the caller.
    isDBA_ = QueryValue(Format("SELECT COUNT(*) FROM sys.sysuserauthority AUTH "
                               "INNER JOIN sys.sysuser USR ON (AUTH.user_id = USR.user_id) "
                               "WHERE (USR.user_name = %s) AND (AUTH.auth = 'DBA')",
                               QuoteASAString(GetUser()))) == u"1";
}

// Takes and discards waiting messages when output is switched on, so that FetchOutput does not
// return lines from before. Switching it off leaves the collected output in place.
void TASAConnection::SetOutputEnabled(bool on) {
    if (on && !outputEnabled_ && IsConnected())
        Driver().TakeMessages();
    outputEnabled_ = on;
    if (on)
        output_.clear();
}

// Returns only the lines that arrived since the last call, while output_ gathers them all.
QStringList TASAConnection::FetchOutput() {
    if (!outputEnabled_ || !IsConnected())
        return {};
    const QStringList lines = Driver().TakeMessages();
    output_ += lines;
    return lines;
}

} // namespace morvane
