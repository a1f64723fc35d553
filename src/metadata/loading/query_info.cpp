/*
 * Describes the target of a catalog query as a root plus a chain of classes, and finds the lists
 * in the tree that match it. The filter's names are folded once on construction; Covers compares
 * objects with them, and Walk uses Covers to choose the branches it descends into.
 */
#include "metadata/loading/query_info.h"

#include "metadata/database/name_space.h"

namespace morvane {

namespace {

QSet<QString> FoldedNames(const TObjectIdentifiers& identifiers) {
    QSet<QString> names;
    for (const TObjectIdentifier& identifier : identifiers)
        names << identifier.Name.toCaseFolded();
    return names;
}

// An empty set admits every object. The old name is compared because an unsaved rename is unknown
// to the catalog.
bool Admits(const QSet<QString>& names, const TMetaObject& object) {
    return names.isEmpty() || names.contains(object.GetOldName().toCaseFolded());
}

} // namespace

TQueryInfoList::TQueryInfoList(TMetaObject& object, TRefreshFlags flags)
    : root_(&object), levels_{object.ClassType()}, flags_(flags) {}

TQueryInfoList::TQueryInfoList(const TMetaObjectList& list, TRefreshFlags flags, const TMetadataFilter& filter)
    : root_(list.GetOwnerObject()), rootList_(const_cast<TMetaObjectList*>(&list)), levels_{list.GetItemClass()},
      flags_(flags), filter_(filter), ownerNames_(FoldedNames(filter.Owners)),
      objectNames_(FoldedNames(filter.Objects)) {
    MORVANE_ASSERT(root_ && levels_[0]);
}

// Works on a copy, so one description can serve as the base of several deeper ones.
TQueryInfoList TQueryInfoList::WithLevel(TNvClassRef childClass) const {
    TQueryInfoList deeper = *this;
    deeper.levels_.push_back(childClass);
    return deeper;
}

TNvClassRef TQueryInfoList::GetContainerClass() const {
    // For schemas, tables, fields this gives tables. With a single level the class comes from the
    // tree instead.
    if (levels_.size() > 1)
        return levels_[levels_.size() - 2];
    const TMetaObject* container = IsSingleObject() ? root_->GetContainer() : root_;
    return container ? container->ClassType() : nullptr;
}

bool TQueryInfoList::Covers(const TMetaObject& object) const {
    if (object.InheritsFrom(TMetaNameSpace::StaticClass()))
        return Admits(ownerNames_, object);
    // Names are tested for direct children of a schema, so a field of a table passes even if its
    // table is filtered out.
    return !object.OwnerInheritsFrom(TMetaNameSpace::StaticClass()) || Admits(objectNames_, object);
}

TMetaObjectList* TQueryInfoList::GetChildList(const TMetaObject& item, int level) const {
    if (item.IsNew() || item.IsBeingEdited())
        return nullptr;
    // The very class first: the list of a derived kind may stand before the one that is meant.
    for (TMetaObjectList* list : item.GetChildMetaLists()) {
        if (list->GetItemClass() == levels_[level])
            return list;
    }
    return dynamic_cast<TMetaObjectList*>(item.FindChildList(levels_[level]));
}

void TQueryInfoList::ForEachList(const std::function<void(TMetaObjectList&)>& action) const {
    if (rootList_)
        Walk(*rootList_, 0, action);
}

void TQueryInfoList::Walk(TMetaObjectList& list, int level, const std::function<void(TMetaObjectList&)>& action) const {
    // With three levels, action is called at level 2; with one, on the root list itself.
    if (level + 1 == GetLevelCount())
        return action(list);
    for (const TMetaObject* item : list.Items()) {
        if (TMetaObjectList* childList = Covers(*item) ? GetChildList(*item, level + 1) : nullptr)
            Walk(*childList, level + 1, action);
    }
}

} // namespace morvane
