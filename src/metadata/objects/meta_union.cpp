#include "metadata/objects/meta_union.h"

#include "core/tasks/clean_up.h"
#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"

#include <algorithm>

namespace morvane {

std::vector<TMetaObjectList*> TMetaUnion::GetMetaMembers() const {
    std::vector<TMetaObjectList*> lists;
    for (TNvObjectList* member : GetMembers()) {
        if (auto* list = dynamic_cast<TMetaObjectList*>(member))
            lists.push_back(list);
    }
    return lists;
}

void TMetaUnion::Refresh(TRefreshFlags flags, const TMetadataFilter& filter) {
    const bool outermost = !IsRefreshing();
    const auto load = [&] {
        if (!outermost || !GetOwnerObject() || IsOwnerNew() || !GetItemClass())
            return;
        const TNvClassRef itemClass = GetItemClass();
        for (TMetaObjectList* list : GetOwnerObject()->GetChildMetaLists())
            list->RefreshListsOfItems(itemClass, flags, filter);
    };
    BeginRefresh();
    RunThenCleanUp(load, [&] { EndRefresh(flags); });
}

void TMetaUnion::ResetLoadedState() {
    Inherited::ResetLoadedState();
    std::ranges::for_each(GetMetaMembers(), &TMetaObjectList::ResetLoadedState);
}

bool TMetaUnion::AllMembersLoaded() const {
    return std::ranges::all_of(GetMetaMembers(), &TMetaObjectList::IsLoaded);
}

void TMetaUnion::ApplyChanges() {
    std::vector<TMetaObject*> owners;
    for (const TMetaObjectList* member : GetMetaMembers())
        owners.push_back(member->GetOwnerObject());
    if (ApplyTogether(owners, GetDatabase()))
        Refresh(rfDetails | rfChildren);
}

bool ApplyTogether(const std::vector<TMetaObject*>& objects, TMetaDatabase* database) {
    std::vector<TMetaObject*> modified;
    std::ranges::copy_if(objects, std::back_inserter(modified),
                         [](const TMetaObject* object) { return object && object->IsModified(); });
    QStringList scripts;
    for (TMetaObject* object : modified)
        scripts << object->GetChangeScript();
    const QString script = JoinParagraphs(scripts);
    if (script.isEmpty() || !database)
        return false;
    database->ExecScriptOnHost(script);
    std::ranges::for_each(modified, &TMetaObject::MarkApplied);
    return true;
}

} // namespace morvane
