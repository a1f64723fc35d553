#pragma once

namespace morvane {

class TCoreObject;
class TMultiNotifier;

/// A list of core objects as controllers and selectors see it, whatever its class.
class IObjectCollection {
public:
    virtual ~IObjectCollection() = default;

    virtual TCoreObject* GetItem(int index) const = 0;
    /// Fires after the list has changed.
    virtual TMultiNotifier& GetNotifier() const = 0;
    virtual int GetCount() const = 0;
    virtual TCoreObject* AddNew() = 0;
    virtual void Remove(TCoreObject* object) = 0;
};

bool CollectionContains(const IObjectCollection& collection, const TCoreObject* object);

/// The shared collection that is empty and refuses every change.
IObjectCollection& GetNullObjectCollection();

/// Walks anything that has GetItem(index), for range-based for loops.
template <class List>
class TIndexIterator {
public:
    TIndexIterator(const List& list, int index) : list_(&list), index_(index) {}

    decltype(auto) operator*() const { return list_->GetItem(index_); }
    TIndexIterator& operator++() {
        ++index_;
        return *this;
    }
    bool operator==(const TIndexIterator&) const = default;

private:
    const List* list_;
    int index_;
};

} // namespace morvane
