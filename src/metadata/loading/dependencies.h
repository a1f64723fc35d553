/// Which objects use which, as the catalog tells it.
#pragma once

#include "metadata/objects/meta_object.h"

#include <QSet>

namespace morvane {

/// The first object depends on the second.
struct TDependenceRelation {
    TMetaObject* First;
    TMetaObject* Second;
};

/// A relation goes when either of its objects does.
class TDependencies {
public:
    /// A relation that is there already, or of an object to itself, adds nothing.
    void AddRelation(TMetaObject& first, TMetaObject& second);
    std::vector<TDependenceRelation> GetRelations() const;
    int GetRelationCount() const { return int(GetRelations().size()); }
    void Clear();

private:
    using TPair = std::pair<const TMetaObject*, const TMetaObject*>;

    std::vector<std::pair<TMetaObjectLink, TMetaObjectLink>> links_;
    QSet<TPair> known_;
};

enum TDependencyMode { dmWholeDatabase, dmBothWays, dmUses, dmUsedBy };

/// Reads the dialect's dependency queries. A dialect says which objects a row names.
class TRefreshDependenciesStrategy {
public:
    explicit TRefreshDependenciesStrategy(TMetaDatabase& database) : database_(database) {}
    virtual ~TRefreshDependenciesStrategy() = default;

    /// Replaces the dependencies. Every mode but dmWholeDatabase needs the object.
    void LoadDependencies(TDependencies& dependencies, TDependencyMode mode, TMetaObject* object);

protected:
    virtual TMetaObject* FindFirstObject(const TEngQuery& /*row*/) { return nullptr; }
    virtual TMetaObject* FindSecondObject(const TEngQuery& /*row*/) { return nullptr; }
    /// Among the objects that are loaded.
    TMetaObject* FindByObjectId(qint64 objectId);

private:
    /// An end that is not given comes from the rows.
    void ReadRelations(TDependencies& dependencies, const QString& query, TMetaObject* first, TMetaObject* second);

    TMetaDatabase& database_;
    std::optional<QHash<qint64, TMetaObject*>> objectsById_;
};

} // namespace morvane
