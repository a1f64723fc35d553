#pragma once

#include "core/objects/core_object.h"
#include "core/objects/object_collection.h"
#include "core/objects/update_scope.h"

namespace morvane {

/// An ordered list of core objects that drops an object when it is destroyed elsewhere and signals every change.
/// It owns the objects handed over as TOwned and borrows those handed over as plain pointers.
class TCoreObjectList : public TPersistent, public IObjectCollection {
public:
    MORVANE_CLASS(TCoreObjectList, TPersistent)

    /// The item class serves AddNew alone.
    explicit TCoreObjectList(const TClass* itemClass = nullptr) : itemClass_(itemClass) {}
    ~TCoreObjectList() override;

    int GetCount() const override { return static_cast<int>(entries_.size()); }
    TCoreObject* GetItem(int index) const override;
    TMultiNotifier& GetNotifier() const override { return notifier_; }
    int IndexOf(const TCoreObject* object) const;
    bool Contains(const TCoreObject* object) const { return IndexOf(object) >= 0; }
    TIndexIterator<TCoreObjectList> begin() const { return {*this, 0}; }
    TIndexIterator<TCoreObjectList> end() const { return {*this, GetCount()}; }

    void Add(TCoreObject* object) { Insert(GetCount(), object); }
    template <class T, class Deleter>
    T* Add(std::unique_ptr<T, Deleter> object) {
        return Insert(GetCount(), std::move(object));
    }
    void Insert(int index, TCoreObject* object) { InsertEntry(index, object, nullptr); }
    template <class T, class Deleter>
    T* Insert(int index, std::unique_ptr<T, Deleter> object) {
        T* const inserted = object.get();
        InsertEntry(index, inserted, std::move(object));
        return inserted;
    }
    TCoreObject* AddNew() override;

    /// Takes the object out and destroys it when the list owns it.
    void Remove(TCoreObject* object) override;
    /// Takes the object out and hands over the list's ownership, if it had any.
    TOwned<TCoreObject> Extract(TCoreObject* object);
    void Clear();

    void Move(int currentIndex, int newIndex);
    /// Moves the object by delta places, stopping at either end.
    void MoveBy(TCoreObject* object, int delta);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool IsUpdating() const { return updateCount_ > 0; }

private:
    struct TEntry {
        TCoreObject* Object;
        TOwned<TCoreObject> Ownership;
        TSubscription Destruction;
    };

    void InsertEntry(int index, TCoreObject* object, TOwned<TCoreObject> ownership);
    TOwned<TCoreObject> TakeAt(int index);
    void ObjectDestroyed(TCoreObject* object);
    void Changed();

    const TClass* itemClass_;
    int updateCount_ = 0;
    mutable TMultiNotifier notifier_{this};
    std::vector<TEntry> entries_;
};

/// A core object list whose objects are all of class T.
template <class T>
class TObjectListOf : public TCoreObjectList {
public:
    using TCoreObjectList::TCoreObjectList;

    T* GetItem(int index) const override { return static_cast<T*>(TCoreObjectList::GetItem(index)); }
    T* AddNew() override { return As<T>(TCoreObjectList::AddNew()); }
    TIndexIterator<TObjectListOf> begin() const { return {*this, 0}; }
    TIndexIterator<TObjectListOf> end() const { return {*this, GetCount()}; }
};

} // namespace morvane
