#pragma once

#include "core/objects/core_object_list.h"
#include "core/objects/item.h"

#include <QHash>

namespace morvane {

class IItemIterator {
public:
    virtual ~IItemIterator() = default;
    /// False, with a null item, when the items are used up.
    virtual bool Next(TNvItem*& item) = 0;
};

/// The base of everything that holds named items in order. Names are case-sensitive.
class TNvItemEnumerator : public TPersistent, public IObjectCollection {
public:
    MORVANE_CLASS(TNvItemEnumerator, TPersistent)

    TNvItem* GetItem(int index) const override = 0;
    /// Never fires here.
    TMultiNotifier& GetNotifier() const override;
    TNvItem* AddNew() override;
    void Remove(TCoreObject* object) override;

    virtual bool Contains(const TNvItem* item) const;
    virtual TNvItem* FindByName(const QString& name) const = 0;

    std::unique_ptr<IItemIterator> GetIterator() const;
    std::unique_ptr<IItemIterator> GetReverseIterator() const;
    TIndexIterator<TNvItemEnumerator> begin() const { return {*this, 0}; }
    TIndexIterator<TNvItemEnumerator> end() const { return {*this, GetCount()}; }
};

/// A container whose items all share one class.
class TNvSameItemEnumerator : public TNvItemEnumerator {
public:
    MORVANE_CLASS(TNvSameItemEnumerator, TNvItemEnumerator)

    virtual const TClass* GetItemClass() const = 0;
};

/// An ordered list of items. It owns those handed over as TOwned and borrows those handed over as plain pointers.
class TNvItemList : public TNvItemEnumerator {
public:
    MORVANE_CLASS(TNvItemList, TNvItemEnumerator)

    int GetCount() const override { return items_.GetCount(); }
    TNvItem* GetItem(int index) const override { return items_.GetItem(index); }
    TMultiNotifier& GetNotifier() const override { return items_.GetNotifier(); }
    TNvItem* FindByName(const QString& name) const override;
    int IndexOf(const TNvItem* item) const { return items_.IndexOf(item); }

    void Add(TNvItem* item) { Append(item, nullptr); }
    template <class T, class Deleter>
    T* Add(std::unique_ptr<T, Deleter> item) {
        T* const added = item.get();
        Append(added, std::move(item));
        return added;
    }
    void Delete(TNvItem* item);
    TOwned<TNvItem> Extract(TNvItem* item);
    void Remove(TCoreObject* object) override;
    void Move(int currentIndex, int newIndex) { items_.Move(currentIndex, newIndex); }
    void Clear();

    void BeginUpdate() { items_.BeginUpdate(); }
    void EndUpdate() { items_.EndUpdate(); }

    /// Takes a clone of every item of another list.
    void Assign(const TPersistent& source) override;

    std::function<void(TNvItem&)> OnItemAdded;
    /// Called while the item is still in the list.
    std::function<void(TNvItem&)> OnItemRemoved;

protected:
    /// Called before an item enters the list; raising keeps it out.
    virtual void ItemEntering(TNvItem&) {}
    virtual void ItemLeaving(TNvItem&) {}

private:
    void Append(TNvItem* item, TOwned<TNvItem> ownership);
    void AnnounceRemoval(TNvItem* item);

    TObjectListOf<TNvItem> items_;
};

/// An item list with unique names, which it finds without a scan.
class TIndexedItemList : public TNvItemList {
public:
    MORVANE_CLASS(TIndexedItemList, TNvItemList)

    ~TIndexedItemList() override;

    TNvItem* FindByName(const QString& name) const override { return index_.value(name); }
    bool Contains(const TNvItem* item) const override { return item && index_.contains(item->Name()); }

protected:
    void ItemEntering(TNvItem& item) override;
    void ItemLeaving(TNvItem& item) override;

private:
    bool AddToIndex(TNvItem& item);
    void RemoveFromIndex(const TNvItem* item);

    QHash<QString, TNvItem*> index_;
    QHash<const TNvItem*, QString> indexedNames_;
};

} // namespace morvane
