/*
 * Collects the classes of object reachable from a source object as rows with two ticks, and
 * carries those ticks to and from two class lists. SetSourceObject rebuilds the rows with both
 * ticks on, so LoadChecks has to come after it, and StoreChecks once the user is done.
 */
#include "tools/reports/report_kind_list.h"

#include "metadata/database/saved_query.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/framework/union.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/tables/constraint.h"

namespace morvane {
namespace {

bool RefusedByDefault(TNvClassRef kind) {
    return kind->InheritsFrom(TMetaQuery::StaticClass()) || kind->InheritsFrom(TFieldBasedItem::StaticClass());
}

/// Takes out the class and every ancestor of it, which would otherwise still catch it.
void RemoveCatching(TNvClassList& list, TNvClassRef kind) {
    // Backwards, so that a deletion does not shift entries still to be tested.
    for (int index = list.GetCount() - 1; index >= 0; --index) {
        if (kind->InheritsFrom(list.GetItem(index)))
            list.Delete(index);
    }
}

/// A database just connected knows its schemas at most, and neither their lists nor the first items of those, which
/// name the kinds that the grid offers; their names are enough.
void LoadListedKinds(TNvObject& source) {
    auto* object = dynamic_cast<TMetaObject*>(&source);
    if (!object)
        return;
    for (TMetaObjectList* list : object->GetChildMetaLists()) {
        // Lists already loaded are left as they are.
        if (!list->IsLoaded())
            list->Refresh(rfNames | rfChildren);
    }
    object->RefreshUnions();
}

} // namespace

void TReportKindList::SetSourceObject(TNvObject* source) {
    source_ = source;
    rows_.clear();
    if (!source)
        return;
    LoadListedKinds(*source);
    source->CollectGrandChildren();
    TNvClassList classes;
    classes.Add(source->ClassType());
    rows_.push_back({source->GetClassLocalizedCaption(), source->ClassType(), source->GetClassImageIndex()});
    const auto addKind = [&](const TNvObjectList& list) {
        TNvClassRef kind = list.GetItemClass();
        // The first list of a class supplies the caption and image; later ones are dropped.
        if (!kind || classes.Contains(kind))
            return;
        // A filter that is set replaces the default refusal altogether, and must be set before
        // SetSourceObject. The source's own row is not filtered.
        if (OnFilterClass ? !OnFilterClass(kind) : RefusedByDefault(kind))
            return;
        classes.Add(kind);
        rows_.push_back({list.GetDescription(), kind, list.GetClassImageIndex()});
    };
    for (const TNvObjectList* list : source->GetChildLists())
        addKind(*list);
    const std::vector<TNvUnion*> unions = source->GetUnionList().Items();
    for (const TNvUnion* list : unions)
        addKind(*list);
    // A second pass, so that the unions' own classes come before those found inside them. The
    // first item stands for the rest, and an empty union has none to ask.
    for (const TNvUnion* list : unions) {
        if (list->IsEmpty())
            continue;
        for (const TNvObjectList* child : list->GetItem(0)->GetChildLists())
            addKind(*child);
    }
}

// Unticking a kind also takes its pages away.
void TReportKindList::SetSelected(int row, bool selected) {
    TReportKindRow& kind = rows_.at(row);
    if (kind.Selected && !selected)
        kind.IndivPage = false;
    kind.Selected = selected;
}

// Asking for pages brings the kind into the report; giving them up leaves it there.
void TReportKindList::SetIndivPage(int row, bool indivPage) {
    TReportKindRow& kind = rows_.at(row);
    if (!kind.IndivPage && indivPage)
        kind.Selected = true;
    kind.IndivPage = indivPage;
}

void TReportKindList::SetAll(bool value) {
    for (TReportKindRow& row : rows_)
        row.IndivPage = row.Selected = value;
}

void TReportKindList::LoadChecks(const TNvClassList& noPageKinds, const TNvClassList& excludedKinds) {
    for (TReportKindRow& row : rows_) {
        // An entry also covers the classes derived from it.
        row.IndivPage = !noPageKinds.ContainsAncestorOf(row.Class);
        row.Selected = !excludedKinds.ContainsAncestorOf(row.Class);
    }
}

// With ancestor A listed and its sibling descendants B ticked and C unticked, the list ends up
// with C and without A.
void TReportKindList::StoreChecks(TNvClassList& noPageKinds, TNvClassList& excludedKinds) const {
    for (const TReportKindRow& row : rows_) {
        if (row.IndivPage)
            RemoveCatching(noPageKinds, row.Class);
        else
            noPageKinds.Add(row.Class);
        if (row.Selected)
            RemoveCatching(excludedKinds, row.Class);
        else
            excludedKinds.Add(row.Class);
    }
}

} // namespace morvane
