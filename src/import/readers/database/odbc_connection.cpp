/*
 * Wraps a driver connection for ODBC imports and builds the statement that reads a whole table.
 * The methods that need the database call `Open` themselves, so a caller only has to set the
 * connection string first. Names given out by `TableNames` are looked up again by `SelectAllFrom`
 * in a fresh list of tables, and the statement is built from the entry found, not from the
 * caller's text.
 */
#include "import/readers/database/odbc_connection.h"

#include "driver/cursor.h"
#include "driver/driver_connection.h"

#include <QHash>

namespace morvane {

namespace {

QString QualifiedName(const TTableName& table) {
    return table.Owner.isEmpty() ? table.Name : QString(table.Owner + u'.' + table.Name);
}

const TTableName& FindTable(const std::vector<TTableName>& tables, const QString& name) {
    // The exact pass goes through all tables before the loose one begins. With "Orders" and
    // "ORDERS" both present, "ORDERS" finds the second, even if it is listed later.
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const TTableName& table : tables) {
            if (name.compare(table.Name, sensitivity) == 0 || name.compare(QualifiedName(table), sensitivity) == 0)
                return table;
        }
    }
    throw EError(QStringLiteral("The source has no table, view or query \"%1\"").arg(name));
}

} // namespace

TADOConnectionWrapper::TADOConnectionWrapper() : connection_(std::make_unique<TDriverConnection>()) {}

// Defined here because the header only declares `TDriverConnection`, and deleting it needs the
// complete type.
TADOConnectionWrapper::~TADOConnectionWrapper() = default;

const QString& TADOConnectionWrapper::ConnectionString() const {
    return connection_->Settings().OdbcConnectionString;
}

void TADOConnectionWrapper::SetConnectionString(const QString& connectionString) {
    // Setting the same string again leaves an open connection open.
    if (connectionString == ConnectionString())
        return;
    Close();
    connection_->Settings().OdbcConnectionString = connectionString;
}

void TADOConnectionWrapper::Open() {
    if (ConnectionString().trimmed().isEmpty())
        throw EError("The ODBC connection string is not specified");
    connection_->Connect();
}

void TADOConnectionWrapper::Close() {
    connection_->Disconnect();
}

bool TADOConnectionWrapper::IsOpen() const {
    return connection_->IsConnected();
}

void TADOConnectionWrapper::Execute(const QString& sql) {
    Open();
    connection_->Execute(sql);
}

std::unique_ptr<TCursor> TADOConnectionWrapper::OpenQuery(const QString& sql) {
    Open();
    return connection_->Open(sql);
}

QStringList TADOConnectionWrapper::TableNames() {
    Open();
    const std::vector<TTableName> tables = connection_->Tables();
    // Counts the tables that share a name: A.T, B.T and C.U are listed as A.T, B.T and U.
    QHash<QString, int> owners;
    for (const TTableName& table : tables)
        ++owners[table.Name];
    QStringList names;
    for (const TTableName& table : tables)
        names << (owners[table.Name] > 1 ? QualifiedName(table) : table.Name);
    return names;
}

QString TADOConnectionWrapper::SelectAllFrom(const QString& tableName, QChar firstQuote, QChar lastQuote) {
    Open();
    // This has to be a copy: `FindTable` returns a reference into the temporary list, which is
    // gone after this statement.
    const TTableName table = FindTable(connection_->Tables(), tableName);
    if (firstQuote.isNull() || lastQuote.isNull())
        return "SELECT * FROM " + connection_->QuoteTableName(table);
    const auto quoted = [&](QString name) -> QString {
        // A closing quote within the name is doubled so that it does not end the name: between [
        // and ], a]b becomes [a]]b].
        return firstQuote + name.replace(lastQuote, QString(2, lastQuote)) + lastQuote;
    };
    return "SELECT * FROM " + (table.Owner.isEmpty() ? QString() : QString(quoted(table.Owner) + u'.')) +
           quoted(table.Name);
}

} // namespace morvane
