/*
 * Links class descriptors into one ancestry chain and searches ordered lists of them by identity
 * or by inheritance.
 */
#include "metadata/framework/nv_class.h"

#include "core/errors.h"
#include "core/objects/core_object.h"

#include <algorithm>

namespace morvane {

// A root passes no parent and is hung under TCoreObject. Only the getter is stored, so the
// prototype is not built until first asked for.
TNvClass::TNvClass(const char* name, const TNvClass* parent, TFactory factory, TPrototypeGetter prototype)
    : TClass(name, parent ? parent : TCoreObject::StaticClass(), factory), prototype_(prototype) {}

void TNvClassList::Add(TNvClassRef objectClass) {
    if (!Contains(objectClass))
        classes_.push_back(objectClass);
}

void TNvClassList::Delete(int index) {
    // The check must come first, since erasing outside the vector is undefined.
    CheckListIndex(index, GetCount());
    classes_.erase(classes_.begin() + index);
}

bool TNvClassList::Contains(TNvClassRef objectClass) const {
    return std::ranges::find(classes_, objectClass) != classes_.end();
}

bool TNvClassList::ContainsAncestorOf(TNvClassRef objectClass) const {
    // A null class has no ancestors, so the answer is false.
    return objectClass &&
           std::ranges::any_of(classes_, [&](TNvClassRef listed) { return objectClass->InheritsFrom(listed); });
}

bool TNvClassList::ContainsDescendantOf(TNvClassRef objectClass) const {
    return std::ranges::any_of(classes_, [&](TNvClassRef listed) { return listed->InheritsFrom(objectClass); });
}

} // namespace morvane
