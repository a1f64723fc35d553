/*
 * Presents several lists as one by asking the members in the order in which they were added,
 * without copying their items. Each member is watched through handlers registered under the
 * union's address, so its changes are passed on and its destruction removes it. The vector keeps
 * the order and the set answers membership, so both must change together. TUnionList sorts lists
 * into such unions, making them on demand.
 */
#include "metadata/framework/union.h"

#include <algorithm>

namespace morvane {

TNvUnion::~TNvUnion() {
    // The handlers capture this union, and the members may live on after it.
    for (TNvObjectList* member : members_)
        Unwatch(*member);
}

void TNvUnion::AddMember(TNvObjectList* list) {
    if (!list || !list->InheritsFrom(GetListClass()) || memberSet_.contains(list))
        return;
    members_.push_back(list);
    memberSet_.insert(list);
    list->AddDestroyHandler(this, [this, list](TNvObject*) { RemoveMember(list); });
    list->AddListChangeHandler(this, [this](TNvObjectList*, TNvObject* item) { Changed(item); });
    Changed(list);
}

void TNvUnion::RemoveMember(TNvObjectList* list) {
    // A list that is not in the set ends here, so the search below is sure to find its entry. The
    // base of a reverse iterator lies one past the element: in A, B, C a match on B has its base
    // at C, hence the step back.
    if (!memberSet_.remove(list))
        return;
    // From the end, as that is the order in which a tree is torn down.
    members_.erase(std::find(members_.rbegin(), members_.rend(), list).base() - 1);
    Unwatch(*list);
    Changed();
}

void TNvUnion::Unwatch(TNvObjectList& member) {
    member.RemoveDestroyHandlers(this);
    member.RemoveListChangeHandlers(this);
}

int TNvUnion::GetCount() const {
    int count = 0;
    for (const TNvObjectList* member : members_)
        count += member->GetCount();
    return count;
}

TNvObject* TNvUnion::GetItem(int index) const {
    for (const TNvObjectList* member : members_) {
        if (index < member->GetCount())
            return member->GetItem(index);
        // Turns the index into one relative to the next member. With members of 3 and 2 items,
        // index 4 becomes 1 and gives the second item of the second member.
        index -= member->GetCount();
    }
    return nullptr;
}

TNvObject* TNvUnion::FindByName(const QString& name) const {
    for (const TNvObjectList* member : members_) {
        if (TNvObject* item = member->FindByName(name))
            return item;
    }
    return nullptr;
}

void TNvUnion::VisitItems(const std::function<void(TNvObject*)>& visit) const {
    for (const TNvObjectList* member : members_)
        std::ranges::for_each(member->Items(), visit);
}

void TNvUnion::Clear() {
    TUpdateScope update(*this);
    // Only the membership ends; the lists and their items stay as they are.
    while (!members_.empty())
        RemoveMember(members_.back());
}

void TNvUnion::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TNvUnion*>(&source);
    // Assigning a union to itself must stop here, as Clear would empty the very members that are
    // to be copied.
    if (!other || other == this)
        return;
    TUpdateScope update(*this);
    // The class comes before the members, because AddMember refuses lists that do not inherit from
    // it.
    memberClass_ = other->memberClass_;
    Clear();
    for (TNvObjectList* member : other->members_)
        AddMember(member);
}

int TNvUnion::GetImageIndex() const {
    return members_.empty() ? Inherited::GetImageIndex() : members_[0]->GetImageIndex();
}

QString TNvUnion::GetDescriptionText(int kind) const {
    return members_.empty() ? Inherited::GetDescriptionText(kind) : members_[0]->GetDescriptionText(kind);
}

std::vector<TNvUnion*> TUnionList::Items() const {
    std::vector<TNvUnion*> items;
    for (const TOwned<TNvUnion>& item : unions_)
        items.push_back(item.get());
    return items;
}

void TUnionList::AddList(TNvObjectList& list) {
    if (!list.IncludesInUnion())
        return;
    // Exact classes, lest a list of views join the union of a kind derived from views.
    TNvUnion* target = Find([&](const TNvUnion& candidate) {
        return candidate.GetListClass() == list.ClassType() &&
               (candidate.GetMembers().empty() || candidate.GetItemClass() == list.GetItemClass());
    });
    if (!target) {
        target = unions_.emplace_back(unionClass_->Create<TNvUnion>(owner_)).get();
        // Must precede AddMember: without a member class, GetListClass falls back to the union's
        // own class and the list would be measured against that.
        target->SetListClass(list.ClassType());
    }
    target->AddMember(&list);
}

void TUnionList::Prune() {
    std::erase_if(unions_, [](const TOwned<TNvUnion>& item) { return item->GetMembers().empty(); });
}

TNvUnion* TUnionList::FindByListClass(TNvClassRef listClass) const {
    // Unlike AddList, this accepts derived classes too, and the earliest matching union wins.
    return Find([&](const TNvUnion& item) { return item.GetListClass()->InheritsFrom(listClass); });
}

TNvUnion* TUnionList::FindByItemClass(TNvClassRef itemClass) const {
    return Find([&](const TNvUnion& item) { return item.HoldsKind(itemClass); });
}

TNvUnion* TUnionList::Find(const std::function<bool(const TNvUnion&)>& test) const {
    const auto found = std::ranges::find_if(unions_, [&](const TOwned<TNvUnion>& item) { return test(*item); });
    return found == unions_.end() ? nullptr : found->get();
}

} // namespace morvane
