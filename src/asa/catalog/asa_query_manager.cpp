/*
 * Maps a request for catalog objects, or one metadata object, to the text of the query that reads
 * it; the wording itself lies in the catalog functions. GetQueryText settles the special cases
 * first and then searches kQueries, turning the request into a scope through ScopeOf. The grant
 * and dependency methods work from a single object, while the stored definition comes from a
 * second table, kDefinitions. An empty string means that there is nothing to ask. Nothing is kept
 * between calls.
 */
#include "asa/catalog/asa_query_manager.h"

#include "asa/catalog/catalog_queries.h"
#include "asa/connection/asa_connection.h"
#include "asa/dialect/asa_objects.h"

namespace morvane {

namespace {

// Pairs a class with the function that words its query. The class is held as a function to call,
// not as its result, which lets the table be a compile-time constant.
struct TKindQuery {
    TNvClassRef (*Kind)();
    QString (*Query)(const TCatalogScope&);
};

// A kind stands before the kinds that it derives from.
constexpr TKindQuery kQueries[] = {
    {TASAEvent::StaticClass, catalog::Events},
    {TASALoginMapping::StaticClass, catalog::LoginMappings},
    {TASAForeignKeyTrigger::StaticClass, catalog::ReferentialTriggers},
    {TASASchedule::StaticClass, catalog::Schedules},
    {TASAProcedureResultParameter::StaticClass, catalog::ResultColumns},
    {TASAMessage::StaticClass, catalog::Messages},
    {TASARemoteServer::StaticClass, catalog::RemoteServers},
    {TASAPublication::StaticClass, catalog::Publications},
    {TASARemoteTable::StaticClass, catalog::ProxyTables},
    {TASARemoteLogin::StaticClass, catalog::RemoteLogins},
    {TMetaUser::StaticClass, catalog::Users},
    {TMetaTableSpace::StaticClass, catalog::Dbspaces},
    {TMetaVariable::StaticClass, catalog::Options},
    {TMetaNameSpace::StaticClass, catalog::NameSpaces},
    {TMetaTable::StaticClass, catalog::Tables},
    {TMetaMView::StaticClass, catalog::MaterializedViews},
    {TMetaView::StaticClass, catalog::Views},
    {TMetaFunction::StaticClass, catalog::Functions},
    {TMetaProcedure::StaticClass, catalog::Procedures},
    {TMetaDomain::StaticClass, catalog::Domains},
    {TMetaGenerator::StaticClass, catalog::Sequences},
    {TMetaField::StaticClass, catalog::Columns},
    {TMetaIndex::StaticClass, catalog::Indexes},
    {TMetaForeignKey::StaticClass, catalog::ForeignKeys},
    {TMetaCheck::StaticClass, catalog::Checks},
    {TMetaTrigger::StaticClass, catalog::Triggers},
    {TMetaParameter::StaticClass, catalog::Parameters},
    {TMetaIndexPart::StaticClass, catalog::IndexColumns},
    {TMetaForeignKeyPart::StaticClass, catalog::ForeignKeyColumns},
};

// Turns the request's object into a path of names and copies the filter and flags beside it.
TCatalogScope ScopeOf(const TCatalogRequest& request) {
    TCatalogScope scope{.OwnerNames = GetIdentifierNames(request.Filter.Owners),
                        .ObjectNames = GetIdentifierNames(request.Filter.Objects),
                        .ShowSystemObjects = request.Database->GetShowSystemObjects(),
                        .Detail = request.Detail};
    // Climbs from the object to the database, which is left out, and prepends each name so that
    // the outermost comes first. For a table "orders" in the name space "dba" the path becomes
    // {"dba", "orders"}; for the database itself it stays empty, which asks for everything.
    for (const TMetaObject* object = request.Object; object && object != request.Database;
         object = object->GetContainer())
        scope.Path.prepend(object->GetOldName());
    return scope;
}

// Groups and authorities are read by the id of a user, found from the request's object through
// FindOwnerOfClass. Where no user is found there is no query.
QString QueryForUserOf(const TCatalogRequest& request, QString (*query)(qint64)) {
    const auto* user = request.Object->FindOwnerOfClass<TMetaUser>();
    return user ? query(user->GetObjectId()) : QString();
}

// Ties a class to the place of its definition text. The reference is sound because the definitions
// are constants of the catalog header that live as long as the program.
struct TKindDefinition {
    TNvClassRef (*Kind)();
    const catalog::TStoredDefinition& Definition;
};

// The kinds whose edit sends the whole definition again, which would replace what another connection changed.
const TKindDefinition kDefinitions[] = {
    {TMetaView::StaticClass, catalog::kViewDefinition},
    {TMetaCustomProcedure::StaticClass, catalog::kRoutineDefinition},
    {TMetaTrigger::StaticClass, catalog::kTriggerDefinition},
    {TASAEvent::StaticClass, catalog::kEventDefinition},
};

} // namespace

// The tests before the table search are there because their kinds need more than a scope or depend
// on the request. ItemClass is used unchecked and must be set; a null Database fails the cast and
// yields an empty text.
QString TASAQueryManager::GetQueryText(const TCatalogRequest& request) const {
    if (!request.Object || !dynamic_cast<const TASADatabase*>(request.Database))
        return {};
    const auto isA = [&](TNvClassRef kind) { return request.ItemClass->InheritsFrom(kind); };
    // The database has no container, so it can be read only through itself.
    if (isA(TMetaDatabase::StaticClass()))
        return request.Object == request.Database ? catalog::DatabaseProperties() : QString();
    if (isA(TASAMemberOf::StaticClass()))
        return QueryForUserOf(request, catalog::GroupsOfUser);
    if (isA(TASAAuthority::StaticClass()))
        return QueryForUserOf(request, catalog::AuthoritiesOfUser);
    // Must stand before the table search, which has an entry for this kind and would return its
    // query to a connection without DBA rights.
    if (isA(TASALoginMapping::StaticClass()) && !As<TASAConnection>(&request.Database->GetConnection())->IsDBA())
        return {};
    // Fields of views and of tables share one class, so just the container class tells them apart.
    // Without a container class the request falls through to the table's entry, catalog::Columns.
    if (isA(TMetaField::StaticClass()) && request.ContainerClass &&
        request.ContainerClass->InheritsFrom(TMetaView::StaticClass()))
        return catalog::ViewColumns(ScopeOf(request));

    // The first match wins, and a derived class matches its base's entry too. A class without an
    // entry of its own is thus read by the query of the nearest listed base, while one that
    // matches nothing gets an empty text.
    const auto* found = std::ranges::find_if(kQueries, [&](const TKindQuery& entry) { return isA(entry.Kind()); });
    return found == std::end(kQueries) ? QString() : found->Query(ScopeOf(request));
}

// Tables and views are looked up by qualifier and name, routines by object id. Other kinds give an
// empty text.
QString TASAQueryManager::GetObjectGrantsQuery(const TMetaObject& object) const {
    if (object.InheritsFrom(TMetaTable::StaticClass()) || object.InheritsFrom(TASARemoteTable::StaticClass()))
        return catalog::GrantsOnTable(object.GetQualifierName(), object.GetOldName());
    if (object.InheritsFrom(TMetaView::StaticClass()))
        return catalog::GrantsOnView(object.GetQualifierName(), object.GetOldName());
    if (object.InheritsFrom(TMetaCustomProcedure::StaticClass()))
        return catalog::GrantsOnRoutine(object.GetObjectId());
    return {};
}

QString TASAQueryManager::GetUserGrantsQuery(const TMetaObject& user) const {
    return catalog::GrantsOfUser(user.GetObjectId());
}

QString TASAQueryManager::GetUsedByQuery(const TMetaObject& object) const {
    return catalog::Dependents(object.GetObjectId());
}

QString TASAQueryManager::GetUsesQuery(const TMetaObject& object) const {
    return catalog::References(object.GetObjectId());
}

// Needs both a listed kind and an object id. For a view the query reads VW.view_def where
// VW.view_object_id is the id; an object without an id has no stored text to compare with.
QString TASAQueryManager::GetStoredDefinitionQuery(const TMetaObject& object) const {
    const auto* found = std::ranges::find_if(
        kDefinitions, [&](const TKindDefinition& entry) { return object.InheritsFrom(entry.Kind()); });
    if (found == std::end(kDefinitions) || !object.HasObjectId())
        return {};
    return catalog::StoredDefinition(found->Definition, object.GetObjectId());
}

QString TASAQueryManager::GetStoredCommentQuery(const TMetaObject& object) const {
    // The catalog queries read every comment by the object's own id.
    return object.HasObjectId() ? catalog::Remarks(object.GetObjectId()) : QString();
}

QString TASAQueryManager::GetAllDependenciesQuery() const {
    return catalog::AllDependencies();
}

} // namespace morvane
