/// A table of rows in a file of the built-in database, for the programs that bench/ runs, and the peak memory that
/// they report.
#pragma once

#include "asa/connection/asa_connection.h"
#include "asa/connection/asa_connection_options.h"

#include <QStringList>

#include <functional>
#include <sys/resource.h>

namespace morvane {

inline TOwned<TASAConnection> ConnectBenchDatabase(const QString& path) {
    const auto options = Create<TASAConnectionOptions>();
    options->SetEngineName(kBuiltinEngineName);
    options->SetAutoStartDatabase(true);
    options->SetDatabase(path);
    options->SetLogin("DBA");
    options->SetPassword("sql");
    auto connection = Create<TASAConnection>();
    connection->ApplyOptions(*options);
    connection->Connect();
    return connection;
}

/// The table "rows" (id, name, amount) with the amount of each key, a thousand rows a statement.
inline void FillBenchRows(TASAConnection& connection, qint64 rows, const std::function<qint64(qint64 id)>& amount) {
    connection.Execute("CREATE TABLE rows (id INTEGER PRIMARY KEY, name VARCHAR(40), amount INTEGER)");
    connection.StartTransaction();
    constexpr int kPerStatement = 1000;
    for (qint64 first = 1; first <= rows; first += kPerStatement) {
        QStringList values;
        for (qint64 id = first; id < std::min(first + kPerStatement, rows + 1); ++id)
            values += QString("(%1, 'Name %1', %2)").arg(id).arg(amount(id));
        connection.Execute("INSERT INTO rows VALUES " + values.join(','));
    }
    connection.Commit();
}

inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

} // namespace morvane
