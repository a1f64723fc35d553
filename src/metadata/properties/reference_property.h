/// A property that names another database object. Its name is that object's.
#pragma once

#include "metadata/loading/object_reference.h"
#include "metadata/properties/properties.h"

namespace morvane {

class TMetaObjectReferenceProperty : public TCustomObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaObjectReferenceProperty, TCustomObjectProperties)

    void AfterConstruction() override;

    /// Null while the name stands for no object that is loaded.
    TMetaObject* GetObject() const { return reference_->GetMetaObject(); }
    void SetObject(TMetaObject* object);
    QString GetName() const override { return reference_->GetObjectName(); }
    void SetName(const QString& name) override;
    QString GetDisplayNameFor(int purpose) const override;

protected:
    /// Here, any object of the database.
    virtual TMetaObject* ResolveObject(const QString& name) const;
    virtual void ReferenceChanged() {}

private:
    TOwned<TMetaObjectReference> reference_;
};

} // namespace morvane
