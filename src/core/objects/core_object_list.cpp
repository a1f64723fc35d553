/*
 * Each entry joins an object with its ownership, which may be null for a borrowed object, and a
 * subscription to its destruction. An object destroyed elsewhere thus leaves the list by itself
 * through ObjectDestroyed. Listeners are told through Changed, which keeps silent during an
 * update.
 */
#include "core/objects/core_object_list.h"

#include "core/objects/move_item.h"

#include <algorithm>

namespace morvane {

TCoreObjectList::~TCoreObjectList() {
    Clear();
}

TCoreObject* TCoreObjectList::GetItem(int index) const {
    CheckListIndex(index, GetCount());
    return entries_[index].Object;
}

int TCoreObjectList::IndexOf(const TCoreObject* object) const {
    const auto found = std::ranges::find(entries_, object, &TEntry::Object);
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

TCoreObject* TCoreObjectList::AddNew() {
    if (!itemClass_)
        RaiseOperationNotSupported();
    return Add(itemClass_->Create<TCoreObject>());
}

void TCoreObjectList::Remove(TCoreObject* object) {
    MORVANE_ASSERT(object != nullptr);
    // The ownership returned by TakeAt is dropped at once, which destroys an owned object; a
    // borrowed one just leaves the list.
    if (const int index = IndexOf(object); index >= 0)
        TakeAt(index);
    Changed();
}

TOwned<TCoreObject> TCoreObjectList::Extract(TCoreObject* object) {
    MORVANE_ASSERT(object != nullptr);
    const int index = IndexOf(object);
    // The result is null both for an object that is not in the list and for a borrowed one.
    TOwned<TCoreObject> ownership = index >= 0 ? TakeAt(index) : nullptr;
    Changed();
    return ownership;
}

void TCoreObjectList::Clear() {
    TUpdateScope update(*this);
    while (!entries_.empty())
        TakeAt(GetCount() - 1);
}

void TCoreObjectList::Move(int currentIndex, int newIndex) {
    MoveListItem(entries_, currentIndex, newIndex);
    Changed();
}

void TCoreObjectList::MoveBy(TCoreObject* object, int delta) {
    const int index = IndexOf(object);
    CheckListIndex(index, GetCount());
    // The step is cut to fit the list: from index 1 of 4, a delta of 5 is clamped to 2 and the
    // object lands at 3.
    Move(index, index + std::clamp(delta, -index, GetCount() - 1 - index));
}

void TCoreObjectList::EndUpdate() {
    --updateCount_;
    Changed();
}

void TCoreObjectList::InsertEntry(int index, TCoreObject* object, TOwned<TCoreObject> ownership) {
    MORVANE_ASSERT(object != nullptr);
    // One past the last index is allowed, which appends.
    CheckListIndex(index, GetCount() + 1);
    TSubscription destruction = object->GetNotifier().Subscribe([this, object] { ObjectDestroyed(object); });
    entries_.insert(entries_.begin() + index, TEntry{object, std::move(ownership), std::move(destruction)});
    Changed();
}

TOwned<TCoreObject> TCoreObjectList::TakeAt(int index) {
    // The entry leaves the list before its object can be destroyed, so code that runs during the
    // destruction no longer finds it at this place.
    TEntry entry = std::move(entries_[index]);
    entries_.erase(entries_.begin() + index);
    return std::move(entry.Ownership);
}

// The object is already being destroyed, so ownership is released without deleting; otherwise it
// would be destroyed twice.
void TCoreObjectList::ObjectDestroyed(TCoreObject* object) {
    // An object that stands in the list twice has two subscriptions, and the first call takes out both places.
    for (int index = IndexOf(object); index >= 0; index = IndexOf(object))
        std::ignore = TakeAt(index).release();
    Changed();
}

void TCoreObjectList::Changed() {
    if (!IsUpdating())
        notifier_.Notify();
}

} // namespace morvane
