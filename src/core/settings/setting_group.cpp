#include "core/settings/setting_group.h"

#include "core/objects/move_item.h"
#include "core/settings/published_property.h"

namespace morvane {
namespace {

void AssignHeldObject(QObject* target, const QObject* source) {
    if (!target || !source)
        return;
    auto* persistentTarget = dynamic_cast<TPersistent*>(target);
    const auto* persistentSource = dynamic_cast<const TPersistent*>(source);
    if (persistentTarget && persistentSource)
        persistentTarget->Assign(*persistentSource);
    else
        AssignProperties(*target, *source);
}

} // namespace

void AssignProperties(QObject& target, const QObject& source) {
    if (&target == &source)
        return;
    for (const TPublishedProperty& property : PublishedProperties(target)) {
        const QVariant value = source.property(property.Name().toLatin1().constData());
        if (property.Kind() == TPropertyKind::Object)
            AssignHeldObject(property.HeldObject(), value.value<QObject*>());
        else if (value.isValid())
            property.SetValue(target, value);
    }
    auto* targetList = dynamic_cast<IStoredCollection*>(&target);
    const auto* sourceList = dynamic_cast<const IStoredCollection*>(&source);
    if (targetList && sourceList) {
        const QList<QObject*> items = sourceList->StoredItems();
        targetList->ReplaceStoredItems(static_cast<int>(items.size()),
                                       [&](QObject& item, int index) { AssignHeldObject(&item, items[index]); });
    }
}

void TSettingGroup::SetDefaults() {
    for (const TPublishedProperty& property : PublishedProperties(*this)) {
        if (property.Kind() != TPropertyKind::Object)
            continue;
        if (auto* group = dynamic_cast<TSettingGroup*>(property.HeldObject()))
            group->SetDefaults();
    }
}

void TSettingGroup::Assign(const TPersistent& source) {
    if (dynamic_cast<const TSettingGroup*>(&source))
        AssignProperties(*this, source);
    else
        Inherited::Assign(source);
}

void TSettingGroup::AfterConstruction() {
    Inherited::AfterConstruction();
    SetDefaults();
}

int TCustomCollection::IndexOf(const TPersistent* item) const {
    const auto found = std::ranges::find(items_, item, &TOwned<TPersistent>::get);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TCustomCollection::Delete(int index) {
    CheckListIndex(index, GetCount());
    items_.erase(items_.begin() + index);
}

void TCustomCollection::Move(int currentIndex, int newIndex) {
    MoveListItem(items_, currentIndex, newIndex);
}

void TCustomCollection::Assign(const TPersistent& source) {
    if (dynamic_cast<const TCustomCollection*>(&source))
        AssignProperties(*this, source);
    else
        TPersistent::Assign(source);
}

QList<QObject*> TCustomCollection::StoredItems() const {
    QList<QObject*> items;
    for (const auto& item : items_)
        items.append(item.get());
    return items;
}

void TCustomCollection::ReplaceStoredItems(int count, const std::function<void(QObject&, int)>& fill) {
    Clear();
    for (int index = 0; index < count; ++index)
        fill(*InsertItem(index), index);
}

TPersistent* TCustomCollection::ItemAt(int index) const {
    CheckListIndex(index, GetCount());
    return items_[index].get();
}

TPersistent* TCustomCollection::InsertItem(int index) {
    CheckListIndex(index, GetCount() + 1);
    return items_.insert(items_.begin() + index, CreateItem())->get();
}

} // namespace morvane
