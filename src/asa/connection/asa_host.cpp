#include "asa/connection/asa_host.h"

#include "metadata/connection/eng_connection.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr std::array kServerMajorVersions{10, 11, 12, 16};

} // namespace

int TASAHost::GetMaxServerVersion() const {
    return MakeVersionNumber(kServerMajorVersions.back());
}

std::vector<TServerVersionItem> TASAHost::GetServerVersions() const {
    std::vector<TServerVersionItem> versions;
    for (const int major : kServerMajorVersions)
        versions.push_back({Format("SQL Anywhere %d", major), MakeVersionNumber(major)});
    return versions;
}

void TASAHost::Connect() {
    Inherited::Connect();
    if (!CheckServerVersion(kServerMajorVersions.front(), 0))
        throw EError(Format("Version %s not supported yet.", GetConnection().ServerVersion().ToString()));
    LoadEventTypes();
}

void TASAHost::LoadEventTypes() {
    eventTypes_.clear();
    GetConnection().ForEachRow("SELECT * FROM SYS.SYSEVENTTYPE", [this](const TEngQuery& row) {
        if (const QString description = row.FieldByNameAsString("description"); !description.isEmpty())
            eventTypes_.push_back({row.FieldByNameAsString("name"), description});
    });
}

QStringList TASAHost::ReadDatabaseNames() {
    QStringList names;
    try {
        GetConnection().ForEachRow("SELECT Alias as name FROM dbo.sa_db_info()",
                                   [&](const TEngQuery& row) { names.append(row.FieldByNameAsString("name")); });
    } catch (const EError&) {
        // The list only fills a drop-down, and not every user may read it.
    }
    return names;
}

} // namespace morvane
