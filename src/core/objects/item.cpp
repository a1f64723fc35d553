#include "core/objects/item.h"

#include "core/errors.h"

namespace morvane {

void TNvItem::SetName(const QString& name) {
    if (name == name_)
        return;
    if (OnNameChanging)
        OnNameChanging(*this);
    name_ = name;
    changeNotifier_.Notify();
    if (OnNameChanged)
        OnNameChanged(*this);
}

void TNvItem::Assign(const TPersistent& source) {
    if (const auto* item = dynamic_cast<const TNvItem*>(&source))
        SetName(item->Name());
    else
        Inherited::Assign(source);
}

TOwned<TNvItem> TNvItem::Clone() const {
    RaiseOperationNotImplemented();
}

} // namespace morvane
