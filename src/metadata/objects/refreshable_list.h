/// What lists and unions of database objects share: the bracket around a refresh, and the way to the database.
#pragma once

#include "metadata/framework/nv_object_list.h"
#include "metadata/objects/meta_object.h"

namespace morvane {

template <class Base>
class TRefreshableList : public Base, public IRefreshable, public IDatabaseObject {
public:
    using Base::Base;

    TMetaObject* GetOwnerObject() const { return dynamic_cast<TMetaObject*>(this->GetOwner()); }
    bool IsOwnerNew() const { return GetOwnerObject() && GetOwnerObject()->IsNew(); }
    TMetaDatabase* GetDatabase() const override;
    Qt::CaseSensitivity GetNameSensitivity() const override;

    bool IsLoaded() const override { return loaded_ != 0; }
    bool IsFullyLoaded() const override { return loaded_ & rfDetails; }
    bool IsTreeLoaded() const override;
    bool IsRefreshing() const override { return refreshDepth_ > 0; }
    void MarkLoaded(TRefreshFlags flags) { loaded_ |= flags & rfRows; }
    virtual void ResetLoadedState() { loaded_ = 0; }

    /// Brackets nest. The outermost end notes what was loaded and makes the one report.
    void BeginRefresh();
    void EndRefresh(TRefreshFlags flags);

    void RefreshNames() { Refresh(rfNames); }
    void RefreshDefault() { RefreshWithDefaultFlags(); }
    void RefreshWithDefaultFlags() override;
    void RefreshWithKindFlags() override;
    void RefreshChildren() override { RefreshDefault(); }
    void RefreshNamesOfChildren() override { RefreshNames(); }

protected:
    /// Null when the items are not database objects.
    const TMetaObject* GetItemPrototype() const;

private:
    int refreshDepth_ = 0;
    TRefreshFlags loaded_ = 0;
};

extern template class TRefreshableList<TNvObjectList>;

} // namespace morvane
