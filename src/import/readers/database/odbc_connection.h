#pragma once

#include <QStringList>

#include <memory>

namespace morvane {

class TCursor;
class TDriverConnection;

/// The connection to the database that an ODBC import reads from. It opens when it is first needed.
class TADOConnectionWrapper {
public:
    TADOConnectionWrapper();
    ~TADOConnectionWrapper();

    const QString& ConnectionString() const;
    /// A different string closes the connection.
    void SetConnectionString(const QString& connectionString);

    void Open();
    void Close();
    bool IsOpen() const;

    /// Runs a statement; raises when it fails.
    void Execute(const QString& sql);
    std::unique_ptr<TCursor> OpenQuery(const QString& sql);

    /// The tables and views. A name carries its owner only where several owners have it.
    QStringList TableNames();
    /// The statement that reads a table of `TableNames`; any other name raises. Without quote characters the driver's
    /// own are used, so that no name can change the statement.
    QString SelectAllFrom(const QString& tableName, QChar firstQuote, QChar lastQuote);

private:
    std::unique_ptr<TDriverConnection> connection_;
};

} // namespace morvane
