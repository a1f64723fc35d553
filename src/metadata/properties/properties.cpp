#include "metadata/properties/properties.h"

#include "core/text/strings.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace morvane {

void TCustomObjectProperties::AfterConstruction() {
    Inherited::AfterConstruction();
    const QScopedValueRollback loading(loading_, true);
    SetDefaults();
}

void TCustomObjectProperties::MarkModified() {
    TMetaObject* owner = GetOwnerObject();
    if (modified_ || loading_ || !owner || owner->IsRefreshing())
        return;
    if (owner->IsFullyLoaded() && !owner->IsChanged())
        owner->RememberApplied();
    Snapshot();
    modified_ = true;
}

void TCustomObjectProperties::RecordChange(int code) {
    if (TMetaObject* owner = loading_ ? nullptr : GetOwnerObject())
        owner->AddModification(code);
}

void TCustomObjectProperties::LoadFromRow(const TEngQuery& row, TRefreshFlags flags) {
    const QScopedValueRollback loading(loading_, true);
    modified_ = false;
    LoadFromQuery(row, flags);
}

bool TComplexObjectProperty::IsModified() const {
    return Inherited::IsModified() || std::ranges::any_of(properties_, &TCustomObjectProperties::IsModified);
}

void TComplexObjectProperty::ResetModified() {
    Inherited::ResetModified();
    std::ranges::for_each(properties_, &TCustomObjectProperties::ResetModified);
}

void TComplexObjectProperty::Snapshot() {
    std::ranges::for_each(properties_, &TCustomObjectProperties::Snapshot);
}

void TComplexObjectProperty::SetDefaults() {
    std::ranges::for_each(properties_, &TCustomObjectProperties::SetDefaults);
}

void TComplexObjectProperty::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    for (const auto& property : properties_)
        property->LoadFromRow(row, flags);
}

QString TComplexObjectProperty::GetScriptText() const {
    QString script;
    for (const auto& property : properties_) {
        if (property->TakesPartInScripts() && (!IsOwnerAltered() || property->IsModified()))
            AddWithDelimiter(script, property->GetScriptText(), GetScriptSeparator());
    }
    return script;
}

void TComplexObjectProperty::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TComplexObjectProperty*>(&source);
    if (!other || other->GetCount() != GetCount())
        return;
    for (int index = 0; index < GetCount(); ++index)
        GetItem(index)->Assign(*other->GetItem(index));
}

} // namespace morvane
