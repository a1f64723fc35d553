#include "metadata/security/member.h"

#include "core/localization/localizer.h"
#include "metadata/database/database.h"

#include <QScopeGuard>

namespace morvane {

const TKindFacts& TCustomMember::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {.ListClass = &TCustomMemberList::StaticClass};
    return kFacts;
}

QString TCustomMember::GetGrantedCaption() const {
    return LookupLangString("langGranted", "Granted");
}

void TCustomMember::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TCustomMember*>(&source))
        SetWrappedObject(other->GetWrappedObject());
}

void TCustomMember::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    const auto* list = dynamic_cast<const TCustomMemberList*>(GetOwnerList());
    const TMetaObjectList* source = list ? list->GetSourceList() : nullptr;
    if (GetWrappedObject() || !source)
        return;
    const bool byId = list->IsKeyedByObjectId() && HasLoadedObjectId();
    SetWrappedObject(byId ? source->FindByObjectId(GetObjectId()) : source->FindObject(GetName()));
}

void TCustomMemberList::AfterConstruction() {
    Inherited::AfterConstruction();
    SetRefreshMode(rfDialect | rfChildren);
}

void TCustomMemberList::BeforeDestruction() {
    FollowSource(nullptr);
    Inherited::BeforeDestruction();
}

bool TCustomMemberList::IsKeyedByObjectId() const {
    return GetSourceList() && GetDatabase() && GetDatabase()->UsesObjectIds(GetSourceList()->GetItemClass());
}

void TCustomMemberList::FollowSource(TMetaObjectList* source) {
    if (TMetaObjectList* former = followedSource_.GetObject())
        former->RemoveListChangeHandlers(this);
    followedSource_.SetObject(source);
    if (!source)
        return;
    source->AddListChangeHandler(this, [this](TNvObjectList*, TNvObject* item) {
        const auto* candidate = dynamic_cast<const TMetaObject*>(item);
        if (!candidate || candidate->IsDestroying() || candidate->IsNew() || candidate->IsRenamed())
            RebuildMembers();
    });
}

TCustomMember* TCustomMemberList::FindMemberFor(const TMetaObject& candidate) const {
    if (!IsKeyedByObjectId() || !candidate.HasObjectId())
        return FindObject(candidate.GetName());
    return As<TCustomMember>(FindItem([&](const TNvObject& item) {
        const auto& member = *As<const TCustomMember>(&item);
        return member.GetWrappedObject() == &candidate || member.GetObjectId() == candidate.GetObjectId();
    }));
}

void TCustomMemberList::RebuildMembers() {
    // As a refresh, so that following a renamed candidate is not recorded as a change.
    BeginRefresh();
    const auto end = qScopeGuard([this] { EndRefresh(0); });
    QHash<const TNvObject*, int> positions;
    for (TMetaObject* candidate : GetSourceList() ? GetSourceList()->Items() : std::vector<TMetaObject*>()) {
        if (!AcceptsSourceItem(*candidate))
            continue;
        TCustomMember* member = FindMemberFor(*candidate);
        if (!member)
            member = AddNew();
        member->SetName(candidate->GetName());
        member->SetObjectId(candidate->GetObjectId());
        member->SetWrappedObject(candidate);
        member->SetNew(false);
        positions.insert(member, int(positions.size()));
    }
    DeleteIf([&](const TNvObject& member) { return !positions.contains(&member); });
    Sort([&](const TNvObject& first, const TNvObject& second) { return positions[&first] - positions[&second]; });
}

void TCustomMemberList::LoadFromCatalog(TQueryInfoList& query) {
    FollowSource(GetSourceList());
    RebuildMembers();
    if (LoadsFromCatalog())
        Inherited::LoadFromCatalog(query);
}

} // namespace morvane
