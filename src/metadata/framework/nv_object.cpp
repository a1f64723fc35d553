/*
 * Keeps the tree of named objects consistent while they are renamed, moved, copied and destroyed.
 * An object owns some lists and merely registers others as children; a destroy handler on each
 * registered list takes it out when it dies. Lookups try the registered lists first and then, on
 * request, the unions that gather grandchildren by kind. The owner may be stored or taken from the
 * holding list, so walks up the tree go through GetOwner.
 */
#include "metadata/framework/nv_object.h"

#include "metadata/framework/keeper.h"
#include "metadata/framework/union.h"

#include <algorithm>

namespace morvane {

TNvObject::TNvObject(TNvObject* owner) : owner_(owner) {}

TNvObject::~TNvObject() {
    // Does nothing when BeforeDestruction has already run; otherwise the cleanup happens here.
    Dispose();
}

TNvClassRef TNvObject::StaticClass() {
    static const TNvClass descriptor("TNvObject", nullptr, &TClass::Factory<TNvObject>,
                                     &TNvClass::PrototypeOf<TNvObject>);
    return &descriptor;
}

void TNvObject::BeforeDestruction() {
    Dispose();
}

void TNvObject::Dispose() {
    if (std::exchange(destroying_, true))
        return;
    // The flag is already set, so a handler that asks IsDestroying gets true, while the child
    // lists are still registered for it to look at.
    destroyHandlers_.Fire(this);
    TCoreObject::BeforeDestruction();
    unions_.reset();
    // Each call erases the last entry and withdraws its destroy handler, so lists discarded below
    // no longer call back into this object through it.
    while (!childLists_.empty())
        RemoveChildList(childLists_.back());
    // Items go first and lists after them, so that whoever hears of an item's end still finds every list in place.
    for (auto list = ownedLists_.rbegin(); list != ownedLists_.rend(); ++list)
        (*list)->Discard();
    ownedLists_.clear();
}

void TNvObject::AddDestroyHandler(const void* subscriber, TNotifyEventList::THandler handler) {
    destroyHandlers_.Add(subscriber, std::move(handler));
}

void TNvObject::SetName(const QString& name) {
    // Names compare without case, but a new letter case is still a rename that the user asked for.
    if (name_ == name)
        return;
    QString newName = name;
    // The test above saw the name as given. One that normalises to the current name therefore
    // still goes through all the notices below.
    NormalizeName(newName);
    const QString oldName = std::exchange(name_, newName);
    // The list is told first and gets the old name too, so by the time the observers run it has
    // already heard of the rename.
    if (ownerList_)
        ownerList_->ItemRenamed(*this, oldName);
    NameAssigned();
    observers_.Notify();
}

bool TNvObject::IsSameName(const QString& name) const {
    // The list sets the rules for comparing names; outside a list only an exact match counts.
    return ownerList_ ? ownerList_->CompareNames(name_, name) == 0 : name_ == name;
}

void TNvObject::AssignDefaultName() {
    if (const QStringList suggestions = GetNameSuggestions(); !suggestions.isEmpty()) {
        SetName(suggestions.first());
        return;
    }
    // A caption such as "Foreign Key" gives the base "Foreign_Key", and a list is asked for a
    // unique form numbered from 1. Suggested names above are taken as they are.
    const QString base = GetClassCaption().replace(u' ', u'_');
    SetName(ownerList_ ? ownerList_->MakeUniqueName(base, 1) : base);
}

void TNvObject::MakeNameUnique(bool acrossKind) {
    const QString wanted = GetName();
    // Gives up the current name first, so that the object does not stand in its own way when the
    // wanted name is looked for.
    AssignDefaultName();
    if (acrossKind && GetOwner()) {
        // The owner's siblings hang one level above the owner. From there, the list or union of
        // this kind can also hold the items that belong to those siblings.
        const TNvObject* scope = GetOwner()->GetOwner();
        if (const TNvObjectList* kindList = scope ? scope->FindChildList(ClassType(), true) : nullptr)
            SetName(kindList->MakeUniqueName(wanted, -1, true));
    } else if (ownerList_) {
        SetName(ownerList_->MakeUniqueName(wanted));
    }
}

TNvObject* TNvObject::GetOwner() const {
    // An object that follows its list but is in none falls back on the stored owner.
    return ownerFollowsList_ && ownerList_ ? ownerList_->GetOwner() : owner_;
}

void TNvObject::SetOwner(TNvObject* owner) {
    if (owner == owner_)
        return;
    // Runs while the old owner is still stored; OwnerChanged runs once the new one is in place.
    OwnerChanging(owner);
    owner_ = owner;
    OwnerChanged();
}

void TNvObject::SetOwnerFollowsList(bool follows) {
    // Stores the list's owner before following stops, or GetOwner would suddenly answer null.
    if (!follows && ownerList_ && !owner_)
        owner_ = ownerList_->GetOwner();
    ownerFollowsList_ = follows;
}

TNvObject* TNvObject::GetParentItem() const {
    return GetOwnerList();
}

bool TNvObject::OwnerInheritsFrom(TNvClassRef ownerClass) const {
    return GetOwner() && GetOwner()->InheritsFrom(ownerClass);
}

bool TNvObject::OwnerListInheritsFrom(TNvClassRef listClass) const {
    return GetOwnerList() && GetOwnerList()->InheritsFrom(listClass);
}

bool TNvObject::IsInside(const TNvObject* object) const {
    const TNvObject* owner = GetOwner();
    // Climbs owner by owner. An object is not inside itself, and nothing is inside null.
    return owner && object && (owner == object || owner->IsInside(object));
}

int TNvObject::GetIndex() const {
    return GetOwnerList() ? GetOwnerList()->IndexOf(this) : -1;
}

void TNvObject::MoveTo(int index) {
    TNvObjectList* list = GetOwnerList();
    // Out-of-range targets are ignored, so MoveForward on the last item and MoveBack on the first
    // do nothing.
    if (list && index >= 0 && index < list->GetCount() && list->GetItem(index) != this)
        list->Move(GetIndex(), index);
}

TNvObjectList* TNvObject::GetChildList(int index) const {
    return index >= 0 && index < GetChildListCount() ? childLists_[index] : nullptr;
}

int TNvObject::IndexOfChildList(const TNvObjectList* list) const {
    const auto found = std::ranges::find(childLists_, list);
    return found == childLists_.end() ? -1 : int(found - childLists_.begin());
}

void TNvObject::InsertChildList(int index, TNvObjectList* list) {
    if (!list || index < 0 || index > GetChildListCount() || HasChildList(list))
        return;
    childLists_.insert(childLists_.begin() + index, list);
    // The address of the member serves as the subscriber key, so withdrawing this handler leaves
    // alone any that this object added to the list under another key.
    list->AddDestroyHandler(&childLists_, [this, list](TNvObject*) { RemoveChildList(list); });
}

void TNvObject::RemoveChildList(TNvObjectList* list) {
    if (std::erase(childLists_, list) > 0)
        list->RemoveDestroyHandlers(&childLists_);
}

void TNvObject::MoveChildList(int from, int to) {
    TNvObjectList* list = GetChildList(from);
    if (!list || !GetChildList(to))
        return;
    childLists_.erase(childLists_.begin() + from);
    // The target counts positions after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    childLists_.insert(childLists_.begin() + to, list);
}

void TNvObject::MoveChildListToEnd(TNvObjectList* list) {
    MoveChildList(IndexOfChildList(list), GetChildListCount() - 1);
}

TNvObjectList* TNvObject::CreateOwnedList(TNvClassRef listClass, TNvClassRef itemClass) {
    TNvObjectList* list = ownedLists_.emplace_back(listClass->Create<TNvObjectList>(this)).get();
    if (itemClass)
        list->SetItemClass(itemClass);
    return list;
}

TNvObjectList* TNvObject::CreateChildList(TNvClassRef listClass, TNvClassRef itemClass, int position) {
    TNvObjectList* list = CreateOwnedList(listClass, itemClass);
    // A position past the end is cut to the count: 9 with three lists registered becomes 3,
    // because InsertChildList would ignore 9 and leave the list unregistered.
    InsertChildList(position < 0 ? GetChildListCount() : std::min(position, GetChildListCount()), list);
    return list;
}

void TNvObject::FreeOwnedList(TNvObjectList* list) {
    const auto found = std::ranges::find(ownedLists_, list, &TOwned<TNvObjectList>::get);
    if (found == ownedLists_.end())
        return;
    // Moved out first, so the list dies at the end of the method, when its entry is already gone
    // from ownedLists_.
    const TOwned<TNvObjectList> doomed = std::move(*found);
    ownedLists_.erase(found);
}

TNvObjectList* TNvObject::FindChildList(TNvClassRef itemClass, bool withUnions) const {
    for (TNvObjectList* list : childLists_) {
        if (list->HoldsKind(itemClass))
            return list;
    }
    return withUnions ? GetUnionList().FindByItemClass(itemClass) : nullptr;
}

TNvObjectList* TNvObject::FindChildListOfListClass(TNvClassRef listClass, bool withUnions) const {
    for (TNvObjectList* list : childLists_) {
        if (list->InheritsFrom(listClass))
            return list;
    }
    return withUnions ? GetUnionList().FindByListClass(listClass) : nullptr;
}

TNvObject* TNvObject::FindChildByName(const QString& name, TNvClassRef itemClass) const {
    const TNvObjectList* list = FindChildList(itemClass, true);
    return list ? list->FindByName(name) : nullptr;
}

TNvObject* TNvObject::FindChildByDisplayName(const QString& displayName, TNvClassRef itemClass) const {
    const TNvObjectList* list = FindChildList(itemClass, true);
    return list ? list->FindByDisplayName(displayName) : nullptr;
}

TNvObject* TNvObject::FindFirstChildItem(TNvClassRef itemClass, bool withUnions, bool onlyEnabled) const {
    const TNvObjectList* list = FindChildList(itemClass, withUnions);
    return list ? list->GetFirstItem(onlyEnabled) : nullptr;
}

bool TNvObject::HasChildrenOfClasses(const TNvClassList& classes) const {
    return std::ranges::any_of(classes, [this](TNvClassRef itemClass) {
        const TNvObjectList* list = FindChildList(itemClass);
        return list && list->IsBrowsable();
    });
}

bool TNvObject::HasNoChildItems() const {
    // True also for an object without any child lists.
    return std::ranges::all_of(childLists_, &TNvObjectList::IsEmpty);
}

TNvObject* TNvObject::GetChildNode(int index) const {
    return GetChildList(index);
}

TNvClassRef TNvObject::GetUnionClass() const {
    return TNvUnion::StaticClass();
}

TUnionList& TNvObject::GetUnionList() const {
    // Built on first use, even from const lookups, which is why the member is mutable.
    // GetUnionClass is asked only at that moment.
    if (!unions_)
        unions_ = std::make_unique<TUnionList>(const_cast<TNvObject*>(this), GetUnionClass());
    return *unions_;
}

void TNvObject::CollectGrandChildren() {
    TUnionList& unions = GetUnionList();
    for (const TNvObjectList* list : GetChildLists()) {
        for (const TNvObject* item : list->Items()) {
            // Goes from child list to item to that item's own child lists, and hands each of these
            // to the unions.
            for (TNvObjectList* grandChildren : item->GetChildLists())
                unions.AddList(*grandChildren);
        }
    }
    unions.Prune();
}

void TNvObject::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TNvObject*>(&source);
    if (!other)
        return Inherited::Assign(source);
    SetName(other->GetName());
    // An owner already set is kept, so a clone stays under the owner that CloneFor gave it; a
    // clone made with null takes over the source's owner.
    if (!owner_)
        SetOwner(other->GetOwner());
    enabled_ = other->enabled_;
}

TOwned<TNvObject> TNvObject::CloneFor(TNvObject* owner) const {
    TOwned<TNvObject> clone = ClassType()->Create<TNvObject>(owner);
    clone->Assign(*this);
    return clone;
}

TNvObjectList* TNvObject::InsertObject(TOwned<TNvObject> object, bool makeUnique, int index) {
    // An object of exactly this class becomes a sibling, so the request goes up to the owner. A
    // descendant class does not count as the same and is matched against the child lists.
    if (object->ClassType() == ClassType())
        return GetOwner() ? GetOwner()->InsertObject(std::move(object), makeUnique, index) : nullptr;
    for (TNvObjectList* list : childLists_) {
        if (list->GetItemClass() && object->InheritsFrom(list->GetItemClass()))
            return list->InsertObject(std::move(object), makeUnique, index);
    }
    return nullptr;
}

void TNvObject::SaveToKeeper(TNvObjectKeeper& keeper) const {
    keeper.Name = GetName();
}

void TNvObject::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    // Goes through SetName, so the list and the observers hear of an undone rename as well.
    SetName(keeper.Name);
}

int TNvObject::ApplyNameFilter(const TNameFilter& filter) {
    int count = 0;
    for (TNvObjectList* list : GetChildLists())
        count += list->ApplyNameFilter(filter);
    return count;
}

void TNvObject::ResetNameFilter() {
    matchesFilter_ = true;
    for (TNvObjectList* list : GetChildLists()) {
        if (list->IsFilterable())
            list->ResetNameFilter();
    }
}

bool TNvObject::IsLockedByEditor() const {
    // A lock counts for everything below it: locking an owner also locks the items in its lists,
    // at any depth.
    return editorLocks_ > 0 || (GetOwner() && GetOwner()->IsLockedByEditor());
}

} // namespace morvane
