/*
 * Keeps a duplicate-free list of objects it does not own, with a destroy handler on each one,
 * registered under the list's own address. Insert sets up entry and handler together, and Remove
 * and Clear take both away, so an object that dies drops out by itself.
 */
#include "metadata/framework/object_link.h"

#include "core/errors.h"

#include <algorithm>

namespace morvane {

void TNvLinkList::Insert(int index, TNvObject* object) {
    if (!object || IndexOf(object) >= 0)
        return;
    // The end is a valid position too: with 3 objects, 0 to 3 pass.
    CheckListIndex(index, GetCount() + 1);
    objects_.insert(objects_.begin() + index, object);
    object->AddDestroyHandler(this, [this](TNvObject* destroyed) { Remove(destroyed); });
}

void TNvLinkList::Remove(TNvObject* object) {
    if (std::erase(objects_, object) > 0)
        object->RemoveDestroyHandlers(this);
}

void TNvLinkList::Clear() {
    for (TNvObject* object : std::exchange(objects_, {}))
        object->RemoveDestroyHandlers(this);
}

TNvObject* TNvLinkList::GetItem(int index) const {
    CheckListIndex(index, GetCount());
    return objects_[index];
}

int TNvLinkList::IndexOf(const TNvObject* object) const {
    const auto found = std::ranges::find(objects_, object);
    return found == objects_.end() ? -1 : int(found - objects_.begin());
}

TNvClassList TNvLinkList::GetClasses() const {
    TNvClassList classes;
    for (const TNvObject* object : objects_)
        classes.Add(object->ClassType());
    return classes;
}

} // namespace morvane
