/// Lists that show objects which belong to other lists.
#pragma once

#include "metadata/objects/meta_object_list.h"

namespace morvane {

/// Refers to objects without following their refreshes.
class TSilentPseudoObjectList : public TMetaObjectList {
public:
    MORVANE_NV_CLASS(TSilentPseudoObjectList, TMetaObjectList)

    void AfterConstruction() override { SetItemClass(TMetaObject::StaticClass()); }
    /// For a list without an owner.
    void SetDatabase(TMetaDatabase* database);
    TMetaDatabase* GetDatabase() const override;
    bool IsPseudoList() const override { return true; }
    bool IncludesInUnion() const override { return false; }
    TRefreshFlags GetRefreshMode() const override { return 0; }
    /// Drops the items that are marked for it, through the change scripts of their owners.
    void ApplyPendingDrops();

protected:
    bool OwnsItems() const override { return false; }
    void LoadFromCatalog(TQueryInfoList&) override {}

private:
    TMetaObjectLink database_;
};

/// Reports a change whenever one of its items was refreshed.
class TPseudoObjectList : public TSilentPseudoObjectList {
public:
    MORVANE_NV_CLASS(TPseudoObjectList, TSilentPseudoObjectList)

protected:
    void ItemAdded(TNvObject& item) override;
    void ItemRemoved(TNvObject& item) override;
};

} // namespace morvane
