#include "core/objects/item_list.h"

#include "core/errors.h"

namespace morvane {
namespace {

class TNvItemIterator : public IItemIterator {
public:
    TNvItemIterator(const TNvItemEnumerator& items, int first, int step) : items_(items), next_(first), step_(step) {}

    bool Next(TNvItem*& item) override {
        item = next_ >= 0 && next_ < items_.GetCount() ? items_.GetItem(next_) : nullptr;
        if (item)
            next_ += step_;
        return item != nullptr;
    }

private:
    const TNvItemEnumerator& items_;
    int next_;
    int step_;
};

} // namespace

TMultiNotifier& TNvItemEnumerator::GetNotifier() const {
    return GetNullObjectCollection().GetNotifier();
}

TNvItem* TNvItemEnumerator::AddNew() {
    RaiseOperationNotSupported();
}

void TNvItemEnumerator::Remove(TCoreObject*) {
    RaiseOperationNotSupported();
}

bool TNvItemEnumerator::Contains(const TNvItem* item) const {
    return CollectionContains(*this, item);
}

std::unique_ptr<IItemIterator> TNvItemEnumerator::GetIterator() const {
    return std::make_unique<TNvItemIterator>(*this, 0, 1);
}

std::unique_ptr<IItemIterator> TNvItemEnumerator::GetReverseIterator() const {
    return std::make_unique<TNvItemIterator>(*this, GetCount() - 1, -1);
}

TNvItem* TNvItemList::FindByName(const QString& name) const {
    for (TNvItem* item : items_) {
        if (item->Name() == name)
            return item;
    }
    return nullptr;
}

void TNvItemList::Delete(TNvItem* item) {
    AnnounceRemoval(item);
    items_.Remove(item);
}

TOwned<TNvItem> TNvItemList::Extract(TNvItem* item) {
    AnnounceRemoval(item);
    return As<TNvItem>(items_.Extract(item));
}

void TNvItemList::Remove(TCoreObject* object) {
    Delete(As<TNvItem>(object));
}

void TNvItemList::Clear() {
    TUpdateScope update(*this);
    while (GetCount() > 0)
        Delete(GetItem(GetCount() - 1));
}

void TNvItemList::Assign(const TPersistent& source) {
    const auto* list = dynamic_cast<const TNvItemList*>(&source);
    if (!list)
        return Inherited::Assign(source);
    if (list == this)
        return;
    TUpdateScope update(*this);
    Clear();
    for (const TNvItem* item : *list)
        Add(item->Clone());
}

void TNvItemList::Append(TNvItem* item, TOwned<TNvItem> ownership) {
    MORVANE_ASSERT(item != nullptr);
    ItemEntering(*item);
    if (ownership)
        items_.Add(std::move(ownership));
    else
        items_.Add(item);
    if (OnItemAdded)
        OnItemAdded(*item);
}

void TNvItemList::AnnounceRemoval(TNvItem* item) {
    MORVANE_ASSERT(item != nullptr);
    ItemLeaving(*item);
    if (OnItemRemoved)
        OnItemRemoved(*item);
}

TIndexedItemList::~TIndexedItemList() {
    // Borrowed items live on, and must not call back into a list that is gone.
    for (TNvItem* item : *this)
        TIndexedItemList::ItemLeaving(*item);
}

void TIndexedItemList::ItemEntering(TNvItem& item) {
    if (!AddToIndex(item))
        throw EError("Failed to insert to RBTree");
    item.OnNameChanging = [this](TNvItem& renamed) { RemoveFromIndex(&renamed); };
    item.OnNameChanged = [this](TNvItem& renamed) { AddToIndex(renamed); };
    item.GetNotifier().Add(this, [this, destroyed = &item] { RemoveFromIndex(destroyed); });
}

void TIndexedItemList::ItemLeaving(TNvItem& item) {
    RemoveFromIndex(&item);
    item.OnNameChanging = nullptr;
    item.OnNameChanged = nullptr;
    item.GetNotifier().Remove(this);
}

bool TIndexedItemList::AddToIndex(TNvItem& item) {
    if (index_.contains(item.Name()))
        return false;
    index_.insert(item.Name(), &item);
    indexedNames_.insert(&item, item.Name());
    return true;
}

void TIndexedItemList::RemoveFromIndex(const TNvItem* item) {
    // An item renamed to a taken name is not in the index, and must not take its namesake out.
    if (indexedNames_.contains(item))
        index_.remove(indexedNames_.take(item));
}

} // namespace morvane
