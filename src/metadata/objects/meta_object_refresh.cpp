// How an object is read from the catalog.
#include "core/tasks/clean_up.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/connection/eng_query.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/query_manager.h"
#include "metadata/loading/loader.h"
#include "metadata/loading/query_info.h"
#include "metadata/objects/meta_union.h"
#include "metadata/properties/properties.h"
#include "metadata/schema/synonym.h"

#include <algorithm>
#include <utility>

namespace morvane {

namespace {

// Level 1 is the object itself and each further level is one container up: "Name", "ContName",
// "ContContName", "ContContContName". Levels outside 1 to 4 give a null string.
QString IdentityKey(int level, const char* key) {
    return level >= 1 && level <= 4 ? QString("Cont").repeated(level - 1) + key : QString();
}

// A definition read as NULL still counts as read.
QString NotNull(const QString& text) {
    // IsDefinitionChangedElsewhere takes a null text as never loaded and skips the comparison, so
    // a NULL column has to become an empty text here.
    return text.isNull() ? QString("") : text;
}

// The choice depends on whether the column exists, not on its value: an empty first column is not
// replaced by the other.
QString ReadEither(const TEngQuery& row, const QString& column, const QString& otherColumn) {
    return row.FieldByNameAsString(row.FieldExists(column) ? column : otherColumn);
}

} // namespace

QString TMetaObject::GetIdentityNameKeys(int level) const {
    return IdentityKey(level, "Name");
}

QString TMetaObject::GetIdentityOIDKeys(int level) const {
    return IdentityKey(level, "OID");
}

void TMetaObject::LoadObjects(TQueryInfoList& query, TMetaDatabase& database) const {
    GetDBACoreClassManager().GetMetadataLoader().Load(query, database);
}

bool TMetaObject::IsBeingEdited() const {
    return IsLockedByEditor() || GetDBACoreClassManager().IsEdited(this);
}

// An object also counts as refreshing while its list or anything further up its chain of
// containers does. RemoveIfNotInCatalog and the deep event in EndRefresh depend on this wider
// meaning.
bool TMetaObject::IsRefreshing() const {
    if (refreshDepth_ > 0)
        return true;
    const TMetaObjectList* list = GetOwnerMetaList();
    return (list && list->IsRefreshing()) || (GetContainer() && GetContainer()->IsRefreshing());
}

bool TMetaObject::IsTreeLoaded() const {
    return loaded_ && std::ranges::all_of(GetChildMetaLists(), &TMetaObjectList::IsLoaded);
}

void TMetaObject::ResetLoadedState() {
    loaded_ = false;
    for (TMetaObjectList* list : GetChildMetaLists())
        list->ResetLoadedState();
}

void TMetaObject::Refresh(TRefreshFlags flags, const TMetadataFilter& /*filter*/) {
    if (IsNew() || IsLockedByEditor())
        return;
    const auto load = [&] {
        // The depth is raised before this runs, so 1 is the outermost call. A nested call sees 2,
        // reads nothing and only counts back down in EndRefresh.
        if (refreshDepth_ > 1)
            return;
        if (flags & rfDeep)
            ResetLoadedState();
        loaded_ = false;
        notInCatalog_ = false;
        TQueryInfoList query(*this, flags);
        RefreshFromLoader(query);
    };
    ++refreshDepth_;
    RunThenCleanUp(load, [&] { EndRefresh(flags); });
    // Changes that outlived the refresh are not what the database has.
    if (flags == GetRefreshFlags() && !IsModified())
        conservedDefinition_ = ConservesDefinition() ? GetCreateScript() : QString();
    // This has to stay last, because it can remove this object from its list. It also has to
    // follow EndRefresh, since an object that is still refreshing is not removed.
    RemoveIfNotInCatalog();
}

void TMetaObject::RemoveIfNotInCatalog() {
    // A list that is being read settles its own items; removing one under it would pull the ground from the loop.
    if (!std::exchange(notInCatalog_, false) || IsRefreshing() || IsNew() || IsLockedByEditor())
        return;
    // A refused change is read back under the names the model held before it, which the catalog may not have: the
    // object is still there, and whoever applied it still holds it.
    for (const TMetaObject* each = this; each; each = each->GetContainer()) {
        if (each->applying_)
            return;
    }
    // The usual path of a drop: the destroy handlers close every window that shows the object.
    if (TNvObjectList* list = TNvObject::GetOwnerList())
        list->Remove(this);
}

void TMetaObject::RefreshFromLoader(TQueryInfoList& query) {
    if (TMetaDatabase* database = GetDatabase())
        LoadObjects(query, *database);
    if (query.GetFlags() & rfDeep)
        RefreshChildLists(query.GetFlags(), nullptr, nullptr, query.GetFilter());
}

void TMetaObject::EndRefresh(TRefreshFlags flags) {
    // Only the outermost refresh goes on to mark the object as loaded and notify the listeners.
    if (--refreshDepth_ > 0)
        return;
    loaded_ = loaded_ || (flags & rfRows);
    if (TMetaObjectList* list = GetOwnerMetaList())
        list->Changed(this);
    GetRefreshEvents().Fire(this, flags);
    // Within the refresh of a container or list this stays silent, so a deep refresh is announced
    // at its top and not again for the objects below.
    if ((flags & rfDeep) && !IsRefreshing())
        GetDeepRefreshEvents().Fire(this, flags);
}

// Without an item class the flags alone decide which levels are read. With one, a list that holds
// that kind is refreshed even without rfChildren, and the search ends there; other lists are asked
// for the kind further down, as the flags allow.
void TMetaObject::RefreshChildLists(TRefreshFlags flags, TNvClassRef itemClass, TNvClassRef secondItemClass,
                                    const TMetadataFilter& filter) {
    // Without depth flags, Refresh on a child list reads just that list's rows. The calls below
    // then add the levels they want.
    const TRefreshFlags rowFlags = flags & ~(rfDeep | rfGreatGrandChildren);
    for (TMetaObjectList* list : GetChildMetaLists()) {
        const bool holdsWantedKind = itemClass && list->HoldsKind(itemClass);
        if ((flags & rfChildren) || holdsWantedKind)
            list->Refresh(rowFlags, filter);
        if (holdsWantedKind)
            break;
        // Depth is counted from the list here, so this object's grandchildren are rfChildren for
        // the list. In the same way its great-grandchildren are asked for below with
        // rfGrandChildren.
        if ((flags & rfGrandChildren) && (!secondItemClass || list->HoldsKind(secondItemClass)))
            list->LoadChildrenOfItems(rowFlags | rfChildren, itemClass, nullptr, filter);
        if (flags & rfGreatGrandChildren)
            list->LoadChildrenOfItems(rowFlags | rfGrandChildren | rfGreatGrandChildren, itemClass, secondItemClass,
                                      filter);
    }
    // Unions come after the loop because they are marked only if their members are loaded by then.
    if (flags & rfGrandChildren)
        MarkUnionsRefreshed(flags);
    if (flags & rfGreatGrandChildren)
        ForEachChild([flags](TMetaObject& child) { child.MarkUnionsRefreshed(flags); });
}

void TMetaObject::RefreshChildListsOfClasses(const TNvClassList& classes, TRefreshFlags flags,
                                             const TMetadataFilter& filter) {
    for (TMetaObjectList* list : GetChildMetaLists()) {
        // Naming a base class selects the lists of the kinds derived from it too.
        if (classes.ContainsAncestorOf(list->GetItemClass()))
            list->Refresh(flags, filter);
    }
}

// No query is run here: a union whose members have all been loaded through their own lists is
// merely marked as loaded. RefreshUnions is the counterpart that reads the names for unions still
// not loaded.
void TMetaObject::MarkUnionsRefreshed(TRefreshFlags flags) {
    CollectGrandChildren();
    for (TNvUnion* each : GetUnionList().Items()) {
        if (auto* metaUnion = dynamic_cast<TMetaUnion*>(each); metaUnion && metaUnion->AllMembersLoaded())
            metaUnion->MarkLoaded(flags);
    }
}

void TMetaObject::RefreshUnions() {
    CollectGrandChildren();
    for (TNvUnion* each : GetUnionList().Items()) {
        if (auto* metaUnion = dynamic_cast<TMetaUnion*>(each); metaUnion && !metaUnion->IsLoaded())
            metaUnion->RefreshNames();
    }
}

void TMetaObject::LoadFromRow(const TEngQuery& row, TRefreshFlags flags) {
    if (IsLockedByEditor())
        return;
    new_ = false;
    LoadFromQuery(row, flags);
    // This follows LoadFromQuery so that setting the name and properties from the row does not
    // remain as a pending change.
    CancelModifications();
    loaded_ = true;
    if (flags & rfDetails) {
        detailsLoaded_ = true;
        // What was conserved before describes the object no longer.
        conservedDefinition_.clear();
    }
    LoadSynonyms();
}

void TMetaObject::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    // An object without a container keeps its name, as does one whose row brings none. Setting
    // oldName_ along with the name leaves no rename pending.
    if (const QString name = row.FieldByNameAsString(GetIdentityNameKeys(1)); !name.isEmpty() && GetContainer()) {
        SetName(name);
        oldName_ = name;
    }
    if (IsIdentifiedByObjectId())
        objectId_ = ReadEither(row, GetIdentityOIDKeys(1), "ID").toLongLong();
    if (IsCommentable()) {
        comment_ = ReadEither(row, kCommentField, "comment");
        // Only kCommentField gives a text to compare with the database later; a comment from the
        // fallback column fills comment_ alone.
        if (row.FieldExists(kCommentField))
            storedComment_ = NotNull(comment_);
    }
    if (HasOwner())
        ownerName_ = ReadEither(row, "owner", "ownuser");
    objectProperties_->LoadFromRow(row, flags);
    properties_->LoadFromRow(row, flags);
    oldOwnerName_.clear();
    // A row without this column leaves the stored definition from an earlier read in place.
    if (row.FieldExists(kStoredDefinitionField))
        storedDefinition_ = NotNull(row.FieldByNameAsString(kStoredDefinitionField));
}

bool TMetaObject::IsDefinitionChangedElsewhere() const {
    const TMetaDatabase* database = GetDatabase();
    if (IsNew() || !database || !database->IsConnected())
        return false;
    const TDBACoreQueryManager& queries = GetDBACoreClassManager().GetQueryManager();
    // A missing row counts as a change if rowNeeded is set or if a text had been loaded. For a
    // comment, loaded "abc" and no row means changed, while loaded "" and no row means unchanged.
    // A text that is still null was never read, so there is nothing to compare.
    const auto differs = [database](const QString& query, const QString& loaded, bool rowNeeded) {
        if (query.isEmpty() || loaded.isNull())
            return false;
        const TRow row = database->GetConnection().QueryValues(query);
        return row.empty() ? rowNeeded || !loaded.isEmpty() : NotNull(row.front().ToText()) != loaded;
    };
    // An object without a comment has no row of it.
    return differs(queries.GetStoredDefinitionQuery(*this), storedDefinition_, true) ||
           differs(queries.GetStoredCommentQuery(*this), storedComment_, false);
}

void TMetaObject::LoadSynonyms() {
    // The cast gives null when the owner is not a name space, and the object then has no synonym
    // support, whatever its own kind allows.
    const auto* nameSpace = dynamic_cast<const TMetaNameSpace*>(GetOwner());
    synonyms_ = EnsureList(synonyms_, nameSpace && nameSpace->SupportsSynonyms() && SupportsSynonyms(), -1,
                           TMetaObjectSynonyms::StaticClass(), TMetaSynonym::StaticClass());
}

} // namespace morvane
