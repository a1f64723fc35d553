/// Properties of a database object that know whether they were changed, and can load and script themselves.
#pragma once

#include "metadata/objects/meta_object.h"

namespace morvane {

class TCustomObjectProperties : public TNvObject {
public:
    MORVANE_NV_CLASS(TCustomObjectProperties, TNvObject)

    /// Sets the defaults, which does not count as a change.
    void AfterConstruction() override;

    TMetaObject* GetOwnerObject() const { return FindOwnerOfClass<TMetaObject>(); }
    TMetaDatabase* GetDatabase() const { return GetDatabaseOf(GetOwnerObject()); }
    bool IsOwnerNew() const { return GetOwnerObject() && GetOwnerObject()->IsNew(); }
    bool IsOwnerApplying() const { return GetOwnerObject() && GetOwnerObject()->IsApplying(); }
    bool IsOwnerAltered() const { return IsOwnerApplying() && !IsOwnerNew(); }

    virtual bool IsModified() const { return modified_; }
    virtual void ResetModified() { modified_ = false; }
    /// Call it before the value changes: the first call takes the snapshot.
    void MarkModified();
    /// Records a modification with that code on the owner object.
    void RecordChange(int code);
    /// Remembers the present value as the applied one.
    virtual void Snapshot() {}
    virtual void SetDefaults() {}
    /// A load never counts as a change.
    void LoadFromRow(const TEngQuery& row, TRefreshFlags flags);

    virtual QString GetValueText() const { return GetName(); }
    virtual QString GetScriptText() const { return {}; }
    virtual bool TakesPartInScripts() const { return true; }

protected:
    virtual void LoadFromQuery(const TEngQuery& /*row*/, TRefreshFlags /*flags*/) {}

private:
    bool modified_ = false;
    bool loading_ = false;
};

/// The general property set of every object, which a dialect extends with what all its kinds share.
class TMetaObjectProperties : public TCustomObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaObjectProperties, TCustomObjectProperties)

    bool GetFlag() const { return flag_; }
    void SetFlag(bool flag) { flag_ = flag; }

private:
    bool flag_ = true;
};

/// A group of properties.
class TComplexObjectProperty : public TCustomObjectProperties {
public:
    MORVANE_NV_CLASS(TComplexObjectProperty, TCustomObjectProperties)

    template <class T>
    T* Add(TNvClassRef propertyClass = T::StaticClass()) {
        return As<T>(properties_.emplace_back(propertyClass->Create<TCustomObjectProperties>(this)).get());
    }
    int GetCount() const { return int(properties_.size()); }
    TCustomObjectProperties* GetItem(int index) const { return properties_.at(index).get(); }

    bool IsModified() const override;
    void ResetModified() override;
    void Snapshot() override;
    void SetDefaults() override;
    /// While the owner is being altered, only the changed properties take part.
    QString GetScriptText() const override;
    void Assign(const TPersistent& source) override;

protected:
    virtual QString GetScriptSeparator() const { return "\r\n\r\n"; }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    std::vector<TOwned<TCustomObjectProperties>> properties_;
};

/// The property set that belongs to one kind of object.
class TCustomMetaObjectProperties : public TComplexObjectProperty {
public:
    MORVANE_NV_CLASS(TCustomMetaObjectProperties, TComplexObjectProperty)
};

} // namespace morvane
