#pragma once

#include "core/errors.h"

#include <vector>

namespace morvane {

/// Takes an element out at one index and puts it back in at another.
template <class T>
void MoveListItem(std::vector<T>& items, int currentIndex, int newIndex) {
    CheckListIndex(currentIndex, std::ssize(items));
    CheckListIndex(newIndex, std::ssize(items));
    T item = std::move(items[currentIndex]);
    items.erase(items.begin() + currentIndex);
    items.insert(items.begin() + newIndex, std::move(item));
}

} // namespace morvane
