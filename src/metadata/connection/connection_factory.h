#pragma once

#include "metadata/connection/sql_monitor.h"

namespace morvane {

class TConnectionOptions;
class TEngConnection;

/// Makes the option sets and connections of the active dialect, and owns the monitor that they report to.
/// Queries, batches and datasets are the same for every dialect: construct them directly.
class TConnectionFactory {
public:
    TConnectionFactory(const TClass* optionsClass, const TClass* connectionClass);

    TOwned<TConnectionOptions> CreateOptions() const;
    TOwned<TEngConnection> CreateConnection() const;
    TEngSQLMonitor& SQLMonitor() const { return *monitor_; }

private:
    const TClass* optionsClass_;
    const TClass* connectionClass_;
    TOwned<TEngSQLMonitor> monitor_;
};

} // namespace morvane
