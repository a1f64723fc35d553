// What a connection answers about the server, the database and itself.

#include "driver/builtin/session.h"
#include "driver/connection_settings.h"

#include <QFileInfo>

namespace morvane::builtin {
namespace {

using namespace std::chrono_literals;
using TProperties = std::initializer_list<std::pair<QStringView, TValue>>;

constexpr auto kBlockingWait = 5000ms;
/// Even without blocking: SQLite takes short locks of its own, which belong to no transaction.
constexpr auto kHousekeepingWait = 200ms;

// The first key that SameName accepts wins. A name without an entry gives a null value, which
// ConnectionProperty takes as the sign to ask its next source.
TValue Lookup(TProperties properties, const QString& name) {
    for (const auto& [key, value] : properties)
        if (SameName(key, name))
            return value;
    return {};
}

TValue ServerProperty(const QString& name) {
    return Lookup({{u"ProductName", "Morvane built-in database"},
                   {u"ProductVersion", "16.0.0"},
                   {u"Name", kBuiltinEngineName},
                   {u"ServerName", kBuiltinEngineName},
                   {u"CharSet", "UTF-8"}},
                  name);
}

} // namespace

// The alias is the file name without its directory and last suffix: for /data/shop.v2.db it is
// shop.v2.
TValue TSession::DatabaseProperty(const QString& name) const {
    const QString alias = QFileInfo(path_).completeBaseName();
    return Lookup({{u"AccentSensitive", "On"},
                   {u"Alias", alias},
                   {u"BlankPadding", "Off"},
                   {u"CaseSensitive", "On"},
                   {u"CharSet", "UTF-8"},
                   {u"Checksum", "Off"},
                   {u"Collation", "UTF8BIN"},
                   {u"Encryption", "None"},
                   {u"File", path_},
                   {u"Name", alias},
                   {u"NCharCharSet", "UTF-8"},
                   {u"NCharCollation", "UTF8BIN"},
                   {u"PageSize", "4096"}},
                  name);
}

// Sources in falling priority: the fixed properties, the temporary options, the user's stored
// option, then the one stored for kPublicUserId. A null from one source passes the question to the
// next.
TValue TSession::ConnectionProperty(const QString& name) {
    TValue value =
        Lookup({{u"Number", QString::number(number_)}, {u"UserID", user_.Name}, {u"CharSet", "UTF-8"}}, name);
    // A missing key and a temporary option set to null both read as null here, so either falls
    // through to the stored options.
    if (value.IsNull())
        value = temporaryOptions_.value(name.toLower());
    // Nothing breaks out of the loop. The null test in the condition keeps the second owner's row
    // from replacing a setting found for the user.
    for (const qint64 owner : {user_.Id, kPublicUserId})
        if (const auto row =
                value.IsNull() ? catalog_.Find("SYSOPTION", {{"user_id", owner}, {"option", name}}) : std::nullopt)
            value = (*row)["setting"];
    return value;
}

// Keys are folded to lower case here and in ConnectionProperty, and the two must agree. The lock
// wait does not follow a change of "blocking" until ApplyOptions runs.
void TSession::SetTemporaryOption(const QString& name, const TValue& value) {
    temporaryOptions_.insert(name.toLower(), value);
}

void TSession::ApplyOptions() {
    database_.SetLockWait(ConnectionProperty("blocking") == TValue("Off") ? kHousekeepingWait : kBlockingWait);
}

// The functions capture this and read the session at the time of the call, so the session must
// stay at its address while database_ can run them.
void TSession::AddPropertyFunctions() {
    const auto addProperties = [this](const char* name, std::function<TValue(const QString&)> lookup) {
        // The inner lambda copies lookup, because the parameter is gone once addProperties
        // returns.
        database_.AddFunction(name, 1, false, [lookup](TCells arguments, std::string& buffer) {
            return ToCell(lookup(arguments[0].ToText()), buffer);
        });
    };
    addProperties("server_property", ServerProperty);
    addProperties("database_property", [this](const QString& name) { return DatabaseProperty(name); });
    addProperties("connection_property", [this](const QString& name) { return ConnectionProperty(name); });
    database_.AddFunction("transaction_count", 0, false,
                          [this](TCells, std::string&) { return TCell::OfInteger(TransactionCount()); });
    database_.AddFunction("last_identity", 0, false,
                          [this](TCells, std::string&) { return TCell::OfInteger(LastIdentity); });
}

} // namespace morvane::builtin
