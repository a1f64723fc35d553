/*
 * Declares the class that turns catalog requests and metadata objects into SQL text: callers get a
 * string to run themselves, or an empty one when there is nothing to ask, and since the methods
 * are const and the class adds no fields, calls may come in any order.
 */
#pragma once

#include "metadata/host/query_manager.h"

namespace morvane {

/// Chooses and words the catalog query for each kind of SQL Anywhere object.
class TASAQueryManager : public TDBACoreQueryManager {
public:
    MORVANE_CLASS(TASAQueryManager, TDBACoreQueryManager)

    QString GetQueryText(const TCatalogRequest& request) const override;
    QString GetObjectGrantsQuery(const TMetaObject& object) const override;
    QString GetUserGrantsQuery(const TMetaObject& user) const override;
    QString GetUsedByQuery(const TMetaObject& object) const override;
    QString GetUsesQuery(const TMetaObject& object) const override;
    QString GetAllDependenciesQuery() const override;
    QString GetStoredDefinitionQuery(const TMetaObject& object) const override;
    QString GetStoredCommentQuery(const TMetaObject& object) const override;
};

} // namespace morvane
