#include "metadata/security/user.h"

#include "metadata/database/server.h"
#include "metadata/security/permission.h"

namespace morvane {

void TMetaCommonUser::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(authorities_, SupportsAuthorities());
    if (authorities_)
        authorities_->EnsureFilled();
}

void TMetaCommonUser::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TMetaCommonUser*>(&source);
    if (!other || !authorities_ || !other->authorities_)
        return;
    for (TMetaPermission* authority : authorities_->Items()) {
        const TMetaPermission* held = other->authorities_->FindObject(authority->GetName());
        authority->SetGranted(held && held->IsGranted());
    }
}

void TOwnObjectList::LoadFromCatalog(TQueryInfoList& /*query*/) {
    Clear();
    if (const TMetaServer* server = GetOwnerObject()->GetServer())
        AddOwnedBelow(*server);
}

void TOwnObjectList::AddOwnedBelow(const TMetaObject& container) {
    container.ForEachChild([this](TMetaObject& object) {
        if (object.HasOwner() && object.GetOwnerName() == GetOwner()->GetName())
            Add(&object);
        AddOwnedBelow(object);
    });
}

void TMetaUserProperties::AfterConstruction() {
    Inherited::AfterConstruction();
    password_ = Add<TMetaPassword>(GetPasswordClass());
}

const TKindFacts& TMetaUser::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {
        &kUserDisplay, okUser, 14, "USER", &TMetaUsers::StaticClass, rfDetails | rfChildren, {.HasOwner = false}};
    return kFacts;
}

void TMetaUser::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(ownObjects_, !IsRenameLocked());
    if (!ownObjects_)
        return;
    // Filled only on request: it walks the whole tree.
    RemoveChildList(ownObjects_);
    ownObjects_->SetEnabled(false);
}

bool TMetaUser::IsCurrentUser() const {
    return GetDatabase() && IsSameName(GetDatabase()->GetLogin());
}

QString TMetaUser::GetTypeKeyword(int purpose) const {
    return purpose == kpGrant ? QString() : Inherited::GetTypeKeyword(purpose);
}

TNvObjectList* TMetaUser::FindChildList(TNvClassRef itemClass, bool withUnions) const {
    return itemClass == TMetaObject::StaticClass() ? ownObjects_ : Inherited::FindChildList(itemClass, withUnions);
}

const TKindFacts& TMetaGroup::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kGroupDisplay,        okGroup, 19, "GROUP", &TMetaGroups::StaticClass,
                                          rfDetails | rfChildren};
    return kFacts;
}

} // namespace morvane
