#pragma once

#include "core/objects/item_list.h"

namespace morvane {

class TNvCollection;

/// Finds a name that no item of the collection has.
using TNameGenerationStrategy = std::function<QString(const TNvCollection&)>;

/// Names items prefix01, prefix02, ... prefix99, prefix100.
TNameGenerationStrategy CustomPrefixNameGenerationStrategy(const QString& prefix);

/// Owns the items of one class, makes them with unique names and copies itself item by item.
class TNvCollection : public TNvSameItemEnumerator {
public:
    MORVANE_CLASS(TNvCollection, TNvSameItemEnumerator)

    /// Without a strategy, items are named Item01, Item02 and so on.
    explicit TNvCollection(const TClass* itemClass, bool indexed = false, TNameGenerationStrategy strategy = {});

    int GetCount() const override { return items_->GetCount(); }
    TNvItem* GetItem(int index) const override { return items_->GetItem(index); }
    TMultiNotifier& GetNotifier() const override { return items_->GetNotifier(); }
    TNvItem* FindByName(const QString& name) const override { return items_->FindByName(name); }
    const TClass* GetItemClass() const override { return itemClass_; }
    int IndexOf(const TNvItem* item) const { return items_->IndexOf(item); }

    /// Appends a new item; an empty name asks for a generated one.
    TNvItem* Add(const QString& name);
    TNvItem* AddNew() override { return Add({}); }
    void Remove(TCoreObject* item) override { items_->Remove(item); }
    void Move(int currentIndex, int newIndex) { items_->Move(currentIndex, newIndex); }
    void Clear() { items_->Clear(); }

    void BeginUpdate() { items_->BeginUpdate(); }
    void EndUpdate() { items_->EndUpdate(); }

    void Assign(const TPersistent& source) override;

    std::function<void(TNvItem&)> OnItemAdded;
    std::function<void(TNvItem&)> OnItemRemoved;

private:
    const TClass* itemClass_;
    TNameGenerationStrategy strategy_;
    TOwned<TNvItemList> items_;
};

/// A collection of items of class T, which needs MORVANE_CLASS and a constructor that takes the name.
template <class T>
class TNvCollectionOf : public TNvCollection {
public:
    explicit TNvCollectionOf(bool indexed = false, TNameGenerationStrategy strategy = {})
        : TNvCollection(T::StaticClass(), indexed, std::move(strategy)) {}

    T* GetItem(int index) const override { return static_cast<T*>(TNvCollection::GetItem(index)); }
    T* FindByName(const QString& name) const override { return static_cast<T*>(TNvCollection::FindByName(name)); }
    T* Add(const QString& name) { return As<T>(TNvCollection::Add(name)); }
    T* AddNew() override { return Add({}); }
    TIndexIterator<TNvCollectionOf> begin() const { return {*this, 0}; }
    TIndexIterator<TNvCollectionOf> end() const { return {*this, GetCount()}; }
};

} // namespace morvane
