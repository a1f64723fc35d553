/// A SQL Anywhere connection to a fresh built-in database.
#pragma once

#include "asa/connection/asa_connection.h"
#include "asa/connection/asa_connection_options.h"
#include "metadata/connection/eng_query.h"
#include "support/test_support.h"

namespace morvane {

/// Points the options at a built-in database, which the first connect creates.
inline void UseBuiltinDatabase(TConnectionOptions& options, const QString& path) {
    TASAConnectionOptions& own = *As<TASAConnectionOptions>(&options);
    own.SetEngineName(kBuiltinEngineName);
    own.SetAutoStartDatabase(true);
    own.SetDatabase(path);
    own.SetLogin("DBA");
    own.SetPassword("sql");
}

template <class TConnection = TASAConnection>
TOwned<TConnection> ConnectToBuiltin(const QString& path, TEngSQLMonitor* monitor = nullptr) {
    const auto options = Create<TASAConnectionOptions>();
    UseBuiltinDatabase(*options, path);
    auto connection = Create<TConnection>(monitor);
    connection->ApplyOptions(*options);
    connection->Connect();
    return connection;
}

} // namespace morvane
