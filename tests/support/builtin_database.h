/// A fresh built-in database for one test, and short ways to ask any connection for rows.
#pragma once

#include "driver/driver_connection.h"
#include "support/test_support.h"

namespace morvane {

inline std::vector<TRow> RowsOf(TDriverConnection& connection, const QString& sql, const TRow& parameters = {}) {
    std::vector<TRow> rows;
    const auto cursor = connection.Open(sql, parameters);
    for (TRow row; cursor->Fetch(row);)
        rows.push_back(row);
    return rows;
}

/// The rows as "a,b|c,NULL".
inline QString TextOfRows(TDriverConnection& connection, const QString& sql) {
    QStringList lines;
    for (const TRow& row : RowsOf(connection, sql)) {
        QStringList values;
        for (const TValue& value : row)
            values.append(value.IsNull() ? "NULL" : value.ToText());
        lines.append(values.join(','));
    }
    return lines.join('|');
}

/// The native code with which the action fails; 0 when it does not.
inline int DriverCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDriverError& error) {
        return error.NativeCode();
    }
    return 0;
}

/// The message with which the action fails; empty when it does not.
inline QString DriverMessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDriverError& error) {
        return error.Message();
    }
    return {};
}

class TBuiltinDatabase {
public:
    TBuiltinDatabase() { connection_.Connect(); }

    const TConnectionSettings& Settings() const { return connection_.Settings(); }
    TDriverConnection& Connection() { return connection_; }
    const TScratchFolder& Folder() const { return folder_; }

    qint64 Execute(const QString& sql, const TRow& parameters = {}) { return connection_.Execute(sql, parameters); }
    std::vector<TRow> Rows(const QString& sql) { return RowsOf(connection_, sql); }
    QString Text(const QString& sql) { return TextOfRows(connection_, sql); }

private:
    TScratchFolder folder_;
    TDriverConnection connection_{{.EngineName = kBuiltinEngineName,
                                   .Database = folder_.Path("test.db"),
                                   .User = "DBA",
                                   .Password = "sql",
                                   .Properties = {"ASTART=YES"}}};
};

} // namespace morvane
