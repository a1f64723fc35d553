#pragma once

#include "metadata/host/query_manager.h"

namespace morvane {

/// Chooses and words the catalog query for each kind of SQL Anywhere object.
class TASAQueryManager : public TDBACoreQueryManager {
    MORVANE_CLASS(TASAQueryManager, TDBACoreQueryManager)

public:
    QString GetQueryText(const TCatalogRequest& request) const override;
    QString GetObjectGrantsQuery(const TMetaObject& object) const override;
    QString GetUserGrantsQuery(const TMetaObject& user) const override;
    QString GetUsedByQuery(const TMetaObject& object) const override;
    QString GetUsesQuery(const TMetaObject& object) const override;
    QString GetAllDependenciesQuery() const override;
};

} // namespace morvane
