#include "metadata/properties/reference_property.h"

#include "metadata/database/database.h"

namespace morvane {

void TMetaObjectReferenceProperty::AfterConstruction() {
    reference_ = Create<TMetaObjectReference>([this](const QString& name) { return ResolveObject(name); });
    Inherited::AfterConstruction();
}

void TMetaObjectReferenceProperty::SetObject(TMetaObject* object) {
    if (object == GetObject())
        return;
    RecordChange(mcDefinition);
    MarkModified();
    reference_->SetObject(object);
    ReferenceChanged();
}

void TMetaObjectReferenceProperty::SetName(const QString& name) {
    if (name == GetName())
        return;
    RecordChange(mcDefinition);
    MarkModified();
    reference_->SetObjectName(name);
}

QString TMetaObjectReferenceProperty::GetDisplayNameFor(int purpose) const {
    if (const TMetaObject* object = GetObject())
        return object->GetDisplayNameFor(purpose);
    return GetDatabase() ? GetDatabase()->QuoteIdentifier(GetName()) : GetName();
}

TMetaObject* TMetaObjectReferenceProperty::ResolveObject(const QString& name) const {
    return GetDatabase() ? GetDatabase()->FindObjectOfClass(name, TMetaObject::StaticClass()) : nullptr;
}

} // namespace morvane
