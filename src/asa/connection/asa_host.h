#pragma once

#include "metadata/host/host.h"

namespace morvane {

/// A system event that the server can raise.
struct TASAEventType {
    QString Name;
    QString Description;
};

/// The host of a SQL Anywhere database. It refuses servers before version 10.
class TASAHost : public THost {
public:
    MORVANE_NV_CLASS(TASAHost, THost)

    /// As read at the last connect.
    const std::vector<TASAEventType>& EventTypes() const { return eventTypes_; }

    bool SupportsTransactionalDDL() const override { return false; }
    int GetMaxServerVersion() const override;
    std::vector<TServerVersionItem> GetServerVersions() const override;

protected:
    void Connect() override;
    QStringList ReadDatabaseNames() override;

private:
    void LoadEventTypes();

    std::vector<TASAEventType> eventTypes_;
};

} // namespace morvane
