#pragma once

#include "core/objects/object_collection.h"
#include "core/objects/persistent.h"

#include <vector>

namespace morvane {

/// A list whose items the property storages keep in numbered subkeys.
class IStoredCollection {
public:
    virtual ~IStoredCollection() = default;

    virtual QList<QObject*> StoredItems() const = 0;
    /// Empties the list, then appends `count` new items, handing each with its index to `fill`.
    virtual void ReplaceStoredItems(int count, const std::function<void(QObject& item, int index)>& fill) = 0;
};

/// Copies every Q_PROPERTY that both objects have, going down into held objects and stored collections.
void AssignProperties(QObject& target, const QObject& source);

/// A group of options that is stored by its Q_PROPERTY list. The storages know these property types: bool, 32-bit
/// integers, enumerations, QChar, double, QString, QStringList, Q_FLAG sets, and pointers to held objects.
///
/// Create<T> applies the defaults. A group held by value gets them when its holder's SetDefaults runs.
class TSettingGroup : public TPersistent {
    Q_OBJECT
public:
    MORVANE_CLASS(TSettingGroup, TPersistent)

    /// Sets the defaults of every group held in a property. Descendants call it first, then set their own.
    virtual void SetDefaults();
    /// Copies the properties of another group of the same family.
    void Assign(const TPersistent& source) override;
    void AfterConstruction() override;
};

/// The part of TCollection that does not depend on the item class.
class TCustomCollection : public TPersistent, public IStoredCollection {
    Q_OBJECT

public:
    int GetCount() const { return static_cast<int>(items_.size()); }
    int IndexOf(const TPersistent* item) const;
    void Delete(int index);
    void Move(int currentIndex, int newIndex);
    void Clear() { items_.clear(); }

    void Assign(const TPersistent& source) override;
    QList<QObject*> StoredItems() const override;
    void ReplaceStoredItems(int count, const std::function<void(QObject&, int)>& fill) override;

protected:
    virtual TOwned<TPersistent> CreateItem() const = 0;
    TPersistent* ItemAt(int index) const;
    TPersistent* InsertItem(int index);

private:
    std::vector<TOwned<TPersistent>> items_;
};

/// An owning list of items with stored properties. Publish it as `Q_PROPERTY(morvane::TCustomCollection* ...)`.
template <class T>
class TCollection : public TCustomCollection {
public:
    T* GetItem(int index) const { return static_cast<T*>(ItemAt(index)); }
    T* Add() { return Insert(GetCount()); }
    T* Insert(int index) { return static_cast<T*>(InsertItem(index)); }
    TIndexIterator<TCollection> begin() const { return {*this, 0}; }
    TIndexIterator<TCollection> end() const { return {*this, GetCount()}; }

protected:
    TOwned<TPersistent> CreateItem() const override { return Create<T>(); }
};

} // namespace morvane
