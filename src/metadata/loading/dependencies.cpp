/*
 * Turns rows of the dialect's dependency queries into pairs of a dependent object and the object
 * it uses. LoadDependencies picks the queries by mode, ReadRelations resolves both ends of each
 * row, and TDependencies stores the pairs as weak links, with a set beside them to reject repeats.
 */
#include "metadata/loading/dependencies.h"

#include "metadata/connection/eng_query.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/query_manager.h"
#include "metadata/tables/field.h"

namespace morvane {

namespace {

TMetaObject* TableOfColumn(const TMetaObject& object) {
    return object.InheritsFrom(TMetaField::StaticClass()) ? object.GetContainer() : nullptr;
}

} // namespace

void TDependencies::AddRelation(TMetaObject& first, TMetaObject& second) {
    // Order matters in a pair: A using B and B using A are two relations.
    if (&first == &second || known_.contains(TPair(&first, &second)))
        return;
    known_.insert({&first, &second});
    links_.emplace_back(&first, &second);
}

std::vector<TDependenceRelation> TDependencies::GetRelations() const {
    std::vector<TDependenceRelation> relations;
    for (const auto& [first, second] : links_) {
        // Links whose object has died stay stored and are passed over here, so the count can
        // shrink without a call to Clear.
        if (first.GetObject() && second.GetObject())
            relations.push_back({first.GetObject(), second.GetObject()});
    }
    return relations;
}

void TDependencies::Clear() {
    links_.clear();
    known_.clear();
}

void TRefreshDependenciesStrategy::LoadDependencies(TDependencies& dependencies, TDependencyMode mode,
                                                    TMetaObject* object) {
    MORVANE_ASSERT(object || mode == dmWholeDatabase);
    const TDBACoreQueryManager& queries = GetDBACoreClassManager().GetQueryManager();
    dependencies.Clear();
    // Objects may have come or gone since the last load, so the index by id is built afresh when
    // first needed.
    objectsById_.reset();
    if (mode == dmWholeDatabase)
        ReadRelations(dependencies, queries.GetAllDependenciesQuery(), nullptr, nullptr);
    // The given object is the used end here and the dependent end in the next query; dmBothWays
    // runs both.
    if (mode == dmBothWays || mode == dmUsedBy)
        ReadRelations(dependencies, queries.GetUsedByQuery(*object), nullptr, object);
    if (mode == dmBothWays || mode == dmUses)
        ReadRelations(dependencies, queries.GetUsesQuery(*object), object, nullptr);
}

void TRefreshDependenciesStrategy::ReadRelations(TDependencies& dependencies, const QString& query, TMetaObject* first,
                                                 TMetaObject* second) {
    if (query.isEmpty())
        return;
    for (const auto rows = database_.OpenQuery(query); !rows->Eof(); rows->Next()) {
        TMetaObject* dependent = first ? first : FindFirstObject(*rows);
        TMetaObject* used = second ? second : FindSecondObject(*rows);
        // A row that names an object which cannot be found is skipped, not treated as an error.
        if (!dependent || !used)
            continue;
        dependencies.AddRelation(*dependent, *used);
        // What holds for a column holds for its table.
        if (TMetaObject* table = TableOfColumn(*dependent))
            dependencies.AddRelation(*table, *used);
        // If column a.x uses column b.y, the rows give three relations: a.x to b.y, a to b.y, and
        // a.x to b.
        if (TMetaObject* table = TableOfColumn(*used))
            dependencies.AddRelation(*dependent, *table);
    }
}

TMetaObject* TRefreshDependenciesStrategy::FindByObjectId(qint64 objectId) {
    if (!objectsById_)
        objectsById_ = database_.IndexByObjectId();
    // An unknown id gives null, which makes ReadRelations skip the row if a finder returns it.
    return objectsById_->value(objectId);
}

} // namespace morvane
