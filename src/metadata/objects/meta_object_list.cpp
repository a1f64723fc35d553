/*
 * Loads lists of database objects with one catalog query per kind, rather than one per object, and
 * joins the items' scripts into larger ones. A refresh reads the list's own rows first and the
 * levels below afterwards, because the deeper queries are skipped while the list is empty. Queries
 * for the list's rows and for deeper levels meet in RunQuery, which hands them to the prototype of
 * the kind being read. The joined scripts are built from GetOwnItems, which is empty for a pseudo
 * list, so objects shown there are not scripted a second time.
 */
#include "metadata/objects/meta_object_list.h"

#include "core/localization/localizer.h"
#include "core/tasks/clean_up.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/loading/query_info.h"
#include "metadata/objects/script_text.h"
#include "metadata/objects/visitor.h"

#include <algorithm>

namespace morvane {

namespace {

void ShowProgress(const TMetaObject& kind, const TMetaDatabase& database) {
    const TNvClassRef listClass = kind.GetKindListClass();
    const int image = listClass ? listClass->Prototype().GetClassImageIndex() : kPlainListImage;
    // This return also covers a kind without a list class, which was given kPlainListImage above,
    // so listClass can be dereferenced below.
    if (image == kPlainListImage)
        return;
    const QString pattern = database.IsInitialLoad() ? LookupLangString("langRetrievingObjects", "Retrieving %s...")
                                                     : LookupLangString("langRefreshingObjects", "Refreshing %s...");
    GetDBACoreClassManager().UpdateGlobalProcessIndicator(
        Format(pattern, listClass->Prototype().GetClassLocalizedCaption()), image);
}

} // namespace

TNvObjectList::TItemTest TNameRequest::ToTest() const {
    // The flag is captured by value, so the test stays usable after the request is gone. New
    // objects fail it in either case, as they do not exist in the database yet.
    return [enabledOnly = EnabledOnly](const TNvObject& item) {
        return !As<const TMetaObject>(&item)->IsNew() && (!enabledOnly || item.IsEnabled());
    };
}

void RefreshIfPresent(TMetaObjectList* list, TRefreshFlags flags) {
    if (list)
        list->Refresh(flags);
}

THost* TMetaObjectList::GetHost() const {
    return GetOwnerObject() ? GetOwnerObject()->GetHost() : nullptr;
}

// The search goes depth first: with deep set, an item's own children are searched before the next
// item is looked at. A waiting item matches whatever identifier is asked for, and the first match
// in list order ends the search.
TMetaObject* TMetaObjectList::FindByObjectId(qint64 objectId, bool deep) const {
    for (TMetaObject* item : Items()) {
        const bool waiting = !item->HasObjectId() && !item->IsLoaded() && item->IsIdentifiedByObjectId();
        if (waiting || item->GetObjectId() == objectId)
            return item;
        if (TMetaObject* child = deep ? item->FindByObjectId(objectId) : nullptr)
            return child;
    }
    return nullptr;
}

QStringList TMetaObjectList::GetExistingNames(const TNameRequest& request) {
    if (request.RefreshFirst)
        RefreshNames();
    return GetNames(request.Form, request.ToTest());
}

QString TMetaObjectList::GetItemNamesText(bool asInScripts, const QString& separator) const {
    return GetNames(asInScripts ? TNameForm::Script : TNameForm::Name).join(separator);
}

void TMetaObjectList::Accept(TMetaObjectVisitor& visitor) {
    visitor.VisitList(*this);
}

void TMetaObjectList::Refresh(TRefreshFlags flags, const TMetadataFilter& filter) {
    // This turns away a nested refresh as well as a list without an owner, with a new owner or
    // locked by an editor.
    if (!CanRefreshNow())
        return;
    const auto load = [&] {
        if ((flags & rfRows) && GetItemPrototype()) {
            // The depth flags are taken out because this query is for the list's own rows;
            // LoadChildrenOfItems handles the levels below.
            TQueryInfoList query(*this, flags & ~rfDeep, filter);
            if (OnLoad)
                OnLoad(query);
            else
                LoadFromCatalog(query);
        }
        if (flags & rfDeep)
            LoadChildrenOfItems(flags, nullptr, nullptr, filter);
    };
    const auto end = [&] {
        if (SortsAfterRefresh())
            SortByDefault();
        EndRefresh(flags);
    };
    BeginRefresh();
    RunThenCleanUp(load, end);
}

void TMetaObjectList::RunQuery(const TQueryInfoList& query) const {
    TMetaDatabase* database = GetDatabase();
    if (!database)
        return;
    const auto& kind = query.GetItemClass()->Prototype<TMetaObject>();
    ShowProgress(kind, *database);
    // LoadObjects takes a query it may change, so it gets a copy. Callers go on deriving further
    // levels from the one they passed in.
    TQueryInfoList running = query;
    kind.LoadObjects(running, *database);
}

// The kinds come from the prototype and the server version, so no item is needed, but an owner is.
// LoadChildrenOfItems makes sure of that with its GetHost() check.
TNvClassList TMetaObjectList::GetChildClasses(TNvClassRef objectClass) const {
    TNvClassList classes;
    objectClass->Prototype<TMetaObject>().AddChildClasses(classes, GetOwnerObject()->GetServerVersion());
    return classes;
}

// Each step down shifts the depth flags right by one, so the flag for the next level lands on
// rfChildren; this relies on the depth flags being neighbouring bits in order of depth. With only
// rfGrandChildren set, the first level runs no query but is still walked, and the second level,
// where the flag has become rfChildren, runs one. The recursion ends when nothing is left at or
// above rfChildren.
void TMetaObjectList::LoadLevelsBelow(const TQueryInfoList& query, TRefreshFlags depths) const {
    if (depths < rfChildren)
        return;
    for (const TNvClassRef childClass : GetChildClasses(query.GetItemClass())) {
        const TQueryInfoList childQuery = query.WithLevel(childClass);
        if (depths & rfChildren)
            RunQuery(childQuery);
        LoadLevelsBelow(childQuery, depths >> 1);
    }
}

void TMetaObjectList::LoadChildrenOfItems(TRefreshFlags flags, TNvClassRef itemClass, TNvClassRef secondItemClass,
                                          const TMetadataFilter& filter) {
    if (!GetHost() || IsEmpty() || IsPseudoList())
        return;
    const TQueryInfoList query(*this, flags & ~rfDeep, filter);
    if (!itemClass) {
        // The deepest level can only be matched to its owners when the one above it is there.
        return LoadLevelsBelow(query, flags & rfGreatGrandChildren ? flags | rfGrandChildren : flags);
    }
    const TNvClassRef wanted = GetDBACoreClassManager().ResolveClass(itemClass);
    if (flags & rfChildren) {
        // The first item stands for all of them: if it has no list of the wanted kind, nothing is
        // read.
        if (GetItem(0)->FindChildList(wanted))
            RunQuery(query.WithLevel(wanted));
        return;
    }
    // Here the wanted kind lies two levels down, so the query needs the kind in between.
    // secondItemClass names it; without it, each child kind that can itself hold the wanted kind
    // gets its own query.
    for (const TNvClassRef childClass : GetChildClasses(GetItemClass())) {
        if (secondItemClass ? childClass->InheritsFrom(secondItemClass)
                            : GetChildClasses(childClass).ContainsDescendantOf(wanted))
            RunQuery(query.WithLevel(childClass).WithLevel(wanted));
    }
}

void TMetaObjectList::RefreshListsOfItems(TNvClassRef childClass, TRefreshFlags flags, const TMetadataFilter& filter) {
    // The sample list only tells whether the items have such lists and what class they hold. The
    // rows are then read for the items together.
    const TNvObjectList* sample = IsEmpty() ? nullptr : GetItem(0)->FindChildList(childClass);
    if (!sample)
        return;
    const TQueryInfoList query = TQueryInfoList(*this, flags & ~rfDeep, filter).WithLevel(sample->GetItemClass());
    if (flags & rfRows)
        RunQuery(query);
    // Depth counts from the child lists here, so rfChildren means the children of their items,
    // which are two levels below this list's items.
    LoadLevelsBelow(query, flags);
}

void TMetaObjectList::ResetLoadedState() {
    Inherited::ResetLoadedState();
    for (TMetaObject* item : GetOwnItems()) {
        if (!item->IsBeingEdited())
            item->ResetLoadedState();
    }
}

bool TMetaObjectList::HasModifiedItems() const {
    return std::ranges::any_of(GetOwnItems(), &TMetaObject::IsModified);
}

bool TMetaObjectList::HasItemWithAnyCode(std::initializer_list<int> codes) const {
    // This looks at Items() and not GetOwnItems(), so a pseudo list answers for the objects it
    // shows.
    return std::ranges::any_of(Items(), [&](const TMetaObject* item) { return item->IsModificationOfAny(codes); });
}

void TMetaObjectList::CancelItemModifications() {
    for (TMetaObject* item : GetOwnItems())
        item->CancelModifications();
}

void TMetaObjectList::MarkItemsApplied() {
    std::ranges::for_each(GetOwnItems(), &TMetaObject::MarkApplied);
}

void TMetaObjectList::DeleteDroppedItems() {
    DeleteIf([](const TNvObject& item) { return As<const TMetaObject>(&item)->IsDropping(); });
}

QString TMetaObjectList::JoinScripts(const QString& separator, bool enabledOnly,
                                     const std::function<QString(TMetaObject&)>& scriptOf) const {
    // Under a new owner disabled items are scripted as well, even when enabledOnly is set.
    const bool skipsDisabled = enabledOnly && !IsOwnerNew();
    QString script;
    for (TMetaObject* item : GetOwnItems()) {
        if (!item->IsDropping() && (!skipsDisabled || item->IsEnabled()))
            AddWithDelimiter(script, TrimLineBreaks(scriptOf(*item)), separator);
    }
    return script;
}

// Unlike the scripts made by JoinScripts, this one does not leave out items that are being
// dropped; being modified is the only condition.
QString TMetaObjectList::GetChangeScript() {
    QStringList scripts;
    for (TMetaObject* item : GetOwnItems()) {
        if (item->IsModified())
            scripts << item->GetChangeScript();
    }
    return JoinParagraphs(scripts);
}

QString TMetaObjectList::GetCreateScriptEx(bool markedOnly, bool enabledOnly) const {
    return JoinScripts(kParagraphBreak, enabledOnly, [markedOnly](const TMetaObject& item) {
        return !markedOnly || item.IsMarked() ? item.GetCreateScriptWithComments() : QString();
    });
}

QString TMetaObjectList::GetScriptWithSeparator(const QString& separator, bool enabledOnly) const {
    return JoinScripts(separator.isEmpty() ? kParagraphBreak : separator, enabledOnly, &TMetaObject::GenerateScript);
}

QString TMetaObjectList::GetInlineDefinitions(bool withCaption, const QString& separator) const {
    const QString definitions = JoinScripts(separator, false, &TMetaObject::GetInlineDefinition);
    const TMetaDatabase* database = GetDatabase();
    if (!withCaption || !database || !database->AllowsScriptComments())
        return definitions;
    return Prefixed(database->CommentOutText(GetListCaption(), true) + "\r\n  ", definitions);
}

QString TMetaObjectList::GetCommentScripts() const {
    return JoinScripts(kParagraphBreak, false, &TMetaObject::GetFullCommentScript);
}

void TMetaObjectList::SetEnabled(bool enabled) {
    Inherited::SetEnabled(enabled);
    // Enabling the list again does not bring the mode back; it has to be set anew.
    if (!enabled)
        refreshMode_ = 0;
}

TNvObject* TMetaObjectList::GetRawOwner() const {
    return SkipHiddenNameSpace(Inherited::GetRawOwner());
}

QString TMetaObjectList::MakeUniqueName(const QString& base, int firstNumber, bool noOwnerPrefix) const {
    const TMetaDatabase* database = GetDatabase();
    // With an empty base the name depends on its number, so that starts at 1 or higher: the
    // default of -1 becomes 1, while 5 stays 5. With a base the number is passed on unchanged.
    return Inherited::MakeUniqueName(database ? database->FoldName(base) : base,
                                     base.isEmpty() ? std::max(firstNumber, 1) : firstNumber, noOwnerPrefix);
}

TNvObjectList* TMetaObjectList::InsertObject(TOwned<TNvObject> object, bool makeUnique, int index) {
    // The pointer is taken before the move, which leaves object empty. Changes are applied only
    // after the insertion, when the object has its place in the list.
    auto* inserted = As<TMetaObject>(object.get());
    Inherited::InsertObject(std::move(object), makeUnique, index);
    // An object inside a new one is created together with it.
    if (!IsOwnerNew())
        inserted->ApplyChanges(true);
    return this;
}

int TMetaObjectList::CompareItems(const TNvObject& first, const TNvObject& second) const {
    // The flags subtract as 0 or 1: an ordinary object against a system object gives 0 - 1 = -1
    // and comes first. Equal flags give 0 and leave the order to the base class.
    const int rank = As<const TMetaObject>(&first)->IsSystemObject() - As<const TMetaObject>(&second)->IsSystemObject();
    return rank != 0 ? rank : Inherited::CompareItems(first, second);
}

} // namespace morvane
