#pragma once

#include "core/objects/metadata_filter.h"
#include "core/objects/persistent.h"
#include "platform/errors.h"

namespace morvane {

class TMetaDatabase;
class TMetaObject;

class EQueryOpenError : public EError {
public:
    using EError::EError;
};

/// The column of a details row that holds the catalog's text of a definition that an edit replaces whole.
inline constexpr const char* kStoredDefinitionField = "stored_defn";
/// The column of a catalog row that holds the object's comment.
inline constexpr const char* kCommentField = "description";

/// What the loader wants to read from the catalog.
struct TCatalogRequest {
    const TClass* ItemClass = nullptr;
    /// Either one object of the item class, or any container above such objects, up to the database.
    TMetaObject* Object = nullptr;
    TMetaDatabase* Database = nullptr;
    /// All properties are wanted, not only names and identities.
    bool Detail = false;
    TMetadataFilter Filter = {};
    /// The class of the objects that hold the items, which tells the columns of tables from those of views.
    const TClass* ContainerClass = nullptr;
};

/// The dialect's source of catalog queries. An empty text means that there is nothing to load.
class TDBACoreQueryManager : public TPersistent {
public:
    MORVANE_CLASS(TDBACoreQueryManager, TPersistent)

    virtual QString GetQueryText(const TCatalogRequest&) const { return {}; }

    virtual QString GetObjectGrantsQuery(const TMetaObject&) const { return {}; }
    virtual QString GetUserGrantsQuery(const TMetaObject&) const { return {}; }
    /// The objects that depend on the given one.
    virtual QString GetUsedByQuery(const TMetaObject&) const { return {}; }
    /// The objects on which the given one depends.
    virtual QString GetUsesQuery(const TMetaObject&) const { return {}; }
    virtual QString GetAllDependenciesQuery() const { return {}; }
    /// One row and column: the catalog's text of a definition that an edit replaces whole, as the details query
    /// reads it under `kStoredDefinitionField`. Empty for a kind that keeps no such text.
    virtual QString GetStoredDefinitionQuery(const TMetaObject&) const { return {}; }
    /// One row and column, or none: the comment that the catalog holds for the object now.
    virtual QString GetStoredCommentQuery(const TMetaObject&) const { return {}; }

    /// Answers what OnQueryError answers; without a handler it raises EQueryOpenError.
    bool HandleQueryError(const QString& message) const {
        if (!OnQueryError)
            throw EQueryOpenError(message);
        return OnQueryError(message);
    }

    std::function<bool(const QString& message)> OnQueryError;
};

} // namespace morvane
