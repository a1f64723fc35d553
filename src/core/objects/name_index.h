#pragma once

#include <functional>
#include <set>

namespace morvane {

/// A search tree of borrowed objects in the order that its owner's comparison gives. Of equal objects it keeps the
/// first.
template <class T>
class TBTree {
public:
    using TSortsBefore = std::function<bool(const T* left, const T* right)>;

    explicit TBTree(TSortsBefore sortsBefore) : objects_(std::move(sortsBefore)) {}

    void Insert(T* object) {
        if (object)
            objects_.insert(object);
    }

    /// The stored object that compares equal to the key, or null.
    T* Find(T* key) const {
        const auto found = key ? objects_.find(key) : objects_.end();
        return found == objects_.end() ? nullptr : *found;
    }

    void Remove(T* key) {
        if (key)
            objects_.erase(key);
    }

    void Clear() { objects_.clear(); }

private:
    std::set<T*, TSortsBefore> objects_;
};

} // namespace morvane
