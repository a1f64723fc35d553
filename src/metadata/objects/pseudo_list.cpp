#include "metadata/objects/pseudo_list.h"

#include "core/tasks/clean_up.h"
#include "metadata/database/database.h"
#include "metadata/objects/meta_union.h"

namespace morvane {

void TSilentPseudoObjectList::SetDatabase(TMetaDatabase* database) {
    database_.SetObject(database);
}

TMetaDatabase* TSilentPseudoObjectList::GetDatabase() const {
    const TMetaObject* database = database_.GetObject();
    return database ? database->GetDatabase() : Inherited::GetDatabase();
}

void TSilentPseudoObjectList::ApplyPendingDrops() {
    TNvLinkList owners;
    TNvLinkList lists;
    for (const TMetaObject* item : Items()) {
        if (item->IsDropping()) {
            owners.Add(item->GetContainer());
            lists.Add(item->GetOwnerMetaList());
        }
    }
    std::vector<TMetaObject*> containers;
    for (TNvObject* owner : owners.Items())
        containers.push_back(As<TMetaObject>(owner));
    // A refresh may destroy one of the other lists, which then leaves the links by itself.
    const auto refreshLists = [&] {
        while (lists.GetCount() > 0) {
            auto* list = As<TMetaObjectList>(lists.GetItem(0));
            lists.Remove(list);
            list->RefreshNames();
        }
    };
    RunThenCleanUp([&] { ApplyTogether(containers, GetDatabase()); }, refreshLists);
}

void TPseudoObjectList::ItemAdded(TNvObject& item) {
    As<TMetaObject>(&item)->GetRefreshEvents().Add(this,
                                                   [this](TNvObject* refreshed, TRefreshFlags) { Changed(refreshed); });
}

void TPseudoObjectList::ItemRemoved(TNvObject& item) {
    if (auto* object = dynamic_cast<TMetaObject*>(&item))
        object->GetRefreshEvents().Remove(this);
}

} // namespace morvane
