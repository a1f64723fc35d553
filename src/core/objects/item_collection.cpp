#include "core/objects/item_collection.h"

#include "core/errors.h"

namespace morvane {

TNameGenerationStrategy CustomPrefixNameGenerationStrategy(const QString& prefix) {
    return [prefix](const TNvCollection& collection) {
        for (int number = 1;; ++number) {
            const QString name = prefix + QString::number(number).rightJustified(2, u'0');
            if (!collection.FindByName(name))
                return name;
        }
    };
}

TNvCollection::TNvCollection(const TClass* itemClass, bool indexed, TNameGenerationStrategy strategy)
    : itemClass_(itemClass), strategy_(strategy ? std::move(strategy) : CustomPrefixNameGenerationStrategy("Item")),
      items_(indexed ? Create<TIndexedItemList>() : Create<TNvItemList>()) {
    MORVANE_ASSERT(itemClass != nullptr);
    items_->OnItemAdded = [this](TNvItem& item) {
        if (OnItemAdded)
            OnItemAdded(item);
    };
    items_->OnItemRemoved = [this](TNvItem& item) {
        if (OnItemRemoved)
            OnItemRemoved(item);
    };
}

TNvItem* TNvCollection::Add(const QString& name) {
    return items_->Add(itemClass_->Create<TNvItem>(name.isEmpty() ? strategy_(*this) : name));
}

void TNvCollection::Assign(const TPersistent& source) {
    const auto* collection = dynamic_cast<const TNvCollection*>(&source);
    if (!collection)
        return Inherited::Assign(source);
    if (collection == this)
        return;
    if (collection->itemClass_ != itemClass_)
        throw EError("Cannot assign collection with different item class.");
    TUpdateScope update(*this);
    Clear();
    for (const TNvItem* item : *collection)
        Add(item->Name())->Assign(*item);
}

} // namespace morvane
