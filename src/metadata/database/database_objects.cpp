// How a database loads and finds the objects below it.
#include "core/sql/sql_names.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/schema/domain.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"

namespace morvane {

namespace {

// Looks only in the container's immediate child lists, in their order, and returns the first
// match. The name must already be in catalog form, since nothing is folded here. A null container
// gives null, so callers can pass in the result of a lookup that failed.
TMetaObject* FindInChildLists(const TMetaObject* container, const QString& name, TNvClassRef objectClass) {
    if (!container)
        return nullptr;
    for (const TMetaObjectList* list : container->GetChildMetaLists()) {
        if (TMetaObject* object = list->HoldsKind(objectClass) ? list->FindObject(name) : nullptr)
            return object;
    }
    return nullptr;
}

// Walks the tree depth first and appends to the caller's vector without clearing it, so one vector
// can gather several containers. Equal names from different containers are all kept.
void CollectNames(const TMetaObject& container, std::vector<TObjectName>& names) {
    for (const TMetaObjectList* list : container.GetChildMetaLists()) {
        // Skipping a list also skips everything below it. The list of databases must be left out
        // because the walk from the server would otherwise go down into each database, this one
        // included, and collect its names again.
        if (!list->IsBrowsable() || list->HoldsKind(TMetaDatabase::StaticClass()))
            continue;
        for (const TMetaObject* object : list->GetOwnItems()) {
            // Only the object's own name is held back here. The recursion below stands outside the
            // test, so the children of a new or keyword-named object are still collected.
            if (!object->IsNew() && !GetDBACoreClassManager().IsKeyword(object->GetName()))
                names.push_back({object->GetName(), object->GetObjectKind()});
            CollectNames(*object, names);
        }
    }
}

} // namespace

// Where schemas qualify names, the login is tried before the dialect's default, and only a schema
// present in the list counts. With login "anna", default "main" and only "main" in the list, the
// result is "main". With neither there, it is empty. Without such schemas the default name is
// returned unchecked.
QString TMetaDatabase::GetDefaultSchemaName() const {
    if (!QualifyByNameSpace())
        return GetDefaultNameSpaceName();
    for (const QString& name : {GetLogin(), GetDefaultNameSpaceName()}) {
        if (const TMetaNameSpace* nameSpace = nameSpaces_->FindObject(name))
            return nameSpace->GetName();
    }
    return {};
}

// Falls back to the first enabled namespace when the default name matches none. The result can
// still be null, and the callers here allow for that.
TMetaNameSpace* TMetaDatabase::GetDefaultNameSpace() const {
    TMetaNameSpace* named = nameSpaces_->FindObject(GetDefaultSchemaName());
    return named ? named : GetFirstNameSpace(true);
}

// The wish for an enabled item is dropped where schemas do not qualify names, so the single hidden
// namespace is found whatever its state.
TMetaNameSpace* TMetaDatabase::GetFirstNameSpace(bool onlyEnabled) const {
    return As<TMetaNameSpace>(nameSpaces_->GetFirstItem(onlyEnabled && QualifyByNameSpace()));
}

TMetaTables* TMetaDatabase::GetTablesOfDefaultNameSpace(bool refresh) const {
    TMetaNameSpace* nameSpace = GetDefaultNameSpace();
    return nameSpace ? nameSpace->GetTablesRefreshed(refresh) : nullptr;
}

// Without qualifying schemas the list itself is left alone and its one namespace is refreshed, as
// that is where the objects are.
void TMetaDatabase::RefreshNameSpaces(TRefreshFlags flags) {
    if (QualifyByNameSpace())
        nameSpaces_->Refresh(flags);
    else if (TMetaNameSpace* only = GetDefaultNameSpace())
        only->Refresh(flags);
}

// Works in two stages: first the lists directly under the database, then the matching lists inside
// the namespaces. The second stage applies only where schemas qualify names.
void TMetaDatabase::RefreshListsOfClasses(const TNvClassList& classes, TRefreshFlags flags,
                                          const TMetadataFilter& filter) {
    RefreshChildListsOfClasses(classes, flags, filter);
    if (!QualifyByNameSpace())
        return;
    // The kinds to refresh are read from a namespace below, so the names of the namespaces have to
    // be there first.
    if (!nameSpaces_->IsLoaded())
        nameSpaces_->RefreshNames();
    if (nameSpaces_->IsEmpty())
        return;
    // The first namespace serves as a pattern for the kinds of list that all of them have. Each
    // matching kind is then refreshed across the namespaces in one call, not one namespace at a
    // time.
    for (const TMetaObjectList* list : nameSpaces_->GetItem(0)->GetChildMetaLists()) {
        // A base class in the request selects the lists of its descendants. TMetaFieldContainer,
        // for example, brings in both tables and views.
        if (classes.ContainsAncestorOf(list->GetItemClass()))
            nameSpaces_->RefreshListsOfItems(list->GetItemClass(), flags, filter);
    }
    MarkUnionsRefreshed(flags);
}

void TMetaDatabase::LoadTablesAndViews(TRefreshFlags flags, const TMetadataFilter& filter) {
    RefreshListsOfClasses({TMetaTable::StaticClass(), TMetaView::StaticClass()}, flags, filter);
}

// Adds the common base of tables and views to the classes that the dialect names, so both are
// loaded whatever GetDataClasses returns.
void TMetaDatabase::LoadDataContainers(TRefreshFlags flags, const TMetadataFilter& filter) {
    TNvClassList classes = GetDataClasses();
    classes.Add<TMetaFieldContainer>();
    RefreshListsOfClasses(classes, flags, filter);
}

void TMetaDatabase::LoadTypeObjects(TRefreshFlags flags, const TMetadataFilter& filter) {
    RefreshListsOfClasses(GetTypeClasses(), flags, filter);
}

void TMetaDatabase::RefreshUnions() {
    Inherited::RefreshUnions();
    if (QualifyByNameSpace())
        std::ranges::for_each(nameSpaces_->Items(), &TMetaNameSpace::RefreshUnions);
}

void TMetaDatabase::FillDependencies(TDependencies& dependencies, TMetaObject* object, TDependencyMode mode) {
    GetDBACoreClassManager().CreateDependenciesStrategy(*this)->LoadDependencies(dependencies, mode, object);
}

// Domain support is asked of the first namespace, so the answer is empty while the list has none.
TNvClassList TMetaDatabase::GetTypeClasses() const {
    if (nameSpaces_->IsEmpty() || !nameSpaces_->GetItem(0)->SupportsDomains())
        return {};
    return {TMetaDomain::StaticClass()};
}

// Searches from the nearest place outwards: the database's own lists, the default namespace, then
// every namespace in list order. If several other schemas hold the name, the first in the list
// wins. The name must be in catalog form.
TMetaObject* TMetaDatabase::FindUnqualified(const QString& name, TNvClassRef objectClass) const {
    if (TMetaObject* object = FindInChildLists(this, name, objectClass))
        return object;
    // The user's own table wins over another owner's of the same name, as it does on the server.
    if (TMetaObject* object = FindInChildLists(GetDefaultNameSpace(), name, objectClass))
        return object;
    for (const TMetaNameSpace* nameSpace : nameSpaces_->Items()) {
        if (TMetaObject* object = FindInChildLists(nameSpace, name, objectClass))
            return object;
    }
    return nullptr;
}

// An unknown qualifier makes the inner lookup null, which FindInChildLists turns into a null
// result.
TMetaObject* TMetaDatabase::FindQualified(const QString& qualifier, const QString& name,
                                          TNvClassRef objectClass) const {
    return QualifyByNameSpace() ? FindInChildLists(nameSpaces_->FindObject(qualifier), name, objectClass) : nullptr;
}

TMetaObject* TMetaDatabase::FindObjectOfClass(const QString& name, TNvClassRef objectClass) const {
    if (IsDestroying())
        return nullptr;
    // A display name has no quotes, so any of its dots may be the one after the owner.
    const QStringList parts = SplitNameParts(name, quotes_.OpenQuote, quotes_.CloseQuote);
    // Tries the shortest qualifier first. For a.b.c that means object b.c in schema a, then object
    // c in schema a.b. If both fail, the whole text a.b.c is looked up below as an unqualified
    // name.
    for (qsizetype cut = 1; cut < parts.size(); ++cut) {
        const QString qualifier = ToCatalogName(parts.first(cut).join(u'.'));
        if (TMetaObject* object = FindQualified(qualifier, ToCatalogName(parts.mid(cut).join(u'.')), objectClass))
            return object;
    }
    return FindUnqualified(ToCatalogName(name), objectClass);
}

TMetaTable* TMetaDatabase::FindTable(const QString& name) const {
    return As<TMetaTable>(FindObjectOfClass(name, TMetaTable::StaticClass()));
}

TMetaView* TMetaDatabase::FindView(const QString& name) const {
    return As<TMetaView>(FindObjectOfClass(name, TMetaView::StaticClass()));
}

TMetaFieldContainer* TMetaDatabase::AsFieldContainer(const QString& name) const {
    return As<TMetaFieldContainer>(FindObjectOfClass(name, TMetaFieldContainer::StaticClass()));
}

// Unlike FindObjectOfClass, this takes the qualifier separately and never splits the name at its
// dots, and it accepts an object of any kind.
TMetaObject* TMetaDatabase::FindObject(const QString& name, const QString& qualifier) const {
    const TNvClassRef anyKind = TMetaObject::StaticClass();
    // A given qualifier is binding: if the object is not in that schema, the search ends with null
    // and does not move on to other schemas or the server.
    if (!qualifier.isEmpty())
        return FindQualified(ToCatalogName(qualifier), ToCatalogName(name), anyKind);
    TMetaObject* object = FindUnqualified(ToCatalogName(name), anyKind);
    return object ? object : FindInChildLists(GetServer(), ToCatalogName(name), anyKind);
}

// Without a connection the result is empty, even if objects are still loaded.
std::vector<TObjectName> TMetaDatabase::GetAllObjectNames() const {
    std::vector<TObjectName> names;
    if (!IsConnected())
        return names;
    CollectNames(*this, names);
    if (const TMetaServer* server = GetServer())
        CollectNames(*server, names);
    return names;
}

// Takes a snapshot for IsKnownObjectName. Objects loaded or dropped later do not show there until
// this runs again.
void TMetaDatabase::RebuildObjectNameList() {
    objectNames_.clear();
    for (const TObjectName& entry : GetAllObjectNames())
        objectNames_ << entry.Name.toCaseFolded();
}

// Both sides are case folded, so the test ignores case even for a quoted name. If the folding
// changes here, it must change in RebuildObjectNameList too.
bool TMetaDatabase::IsKnownObjectName(const QString& name) const {
    return objectNames_.contains(ToCatalogName(name).toCaseFolded());
}

// There are three sources: the list of namespaces itself, a list directly under the database, or,
// for kinds kept in schemas, the names of all namespaces joined. A joined result can hold the same
// name more than once.
QStringList TMetaDatabase::GetChildNames(TNvClassRef itemClass, const TNameRequest& request) {
    if (itemClass->Is<TMetaNameSpace>())
        return QualifyByNameSpace() ? nameSpaces_->GetExistingNames(request) : QStringList();
    if (FindChildList(itemClass))
        return Inherited::GetChildNames(itemClass, request);
    if (request.RefreshFirst)
        RefreshListsOfClasses({itemClass}, rfNames);
    QStringList names;
    // RefreshFirst is left out of the request passed on, because the refresh above has already
    // covered all the namespaces.
    for (TMetaNameSpace* nameSpace : nameSpaces_->Items())
        names << nameSpace->GetChildNames(itemClass, {.Form = request.Form, .EnabledOnly = request.EnabledOnly});
    return names;
}

} // namespace morvane
