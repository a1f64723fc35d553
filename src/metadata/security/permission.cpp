#include "metadata/security/permission.h"

#include "platform/text/format.h"

namespace morvane {

const TKindFacts& TMetaPermissionInfo::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {.Display = &kPermissionDisplay,
                                          .ListClass = &TMetaAvailablePermissions::StaticClass};
    return kFacts;
}

void TMetaPermissionInfo::SetOptions(const TMetaPermissionOptions& options) {
    SetName(options.Name);
    caption_ = options.Caption;
}

void TMetaPermissionInfo::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaPermissionInfo*>(&source))
        caption_ = other->caption_;
}

const TKindFacts& TMetaPermission::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {.Display = &kPermissionDisplay, .ListClass = &TMetaPermissions::StaticClass};
    return kFacts;
}

QString TMetaPermission::GetStatement() const {
    MORVANE_ASSERT(GetContainer());
    return Terminated(Format(IsGranted() ? GetGrantTemplate() : GetRevokeTemplate(), GetName(),
                             GetContainer()->GetDisplayNameFor(npPlain)));
}

QString TMetaPermission::GenerateScript() const {
    return IsGranted() || (GetContainer() && GetContainer()->IsApplyingExisting()) ? GetStatement() : QString();
}

QString TMetaPermission::GetModificationScript(const TModifyItem& item) {
    return item.Code == mcFlag && IsGrantChanged() ? GetStatement() : QString();
}

TMetaPermissionInfo* TMetaPermissionList::AddPermission(const TMetaPermissionOptions& options) {
    TMetaPermissionInfo* entry = AddNew();
    entry->SetOptions(options);
    entry->SetNew(false);
    return entry;
}

void TMetaPermissionList::EnsureFilled() {
    if (!IsEmpty())
        return;
    TUpdateScope update(*this);
    for (const TMetaPermissionOptions& options : GetPermissions())
        AddPermission(options);
}

void TMetaPermissionList::LoadFromCatalog(TQueryInfoList& query) {
    // The entries come first, or the rows would find nothing to mark as granted.
    EnsureFilled();
    Inherited::LoadFromCatalog(query);
}

void TMetaAvailablePermissions::AfterConstruction() {
    Inherited::AfterConstruction();
    SetEnabled(false);
}

void TMetaPermissions::AfterConstruction() {
    Inherited::AfterConstruction();
    SetRefreshMode(rfDialect | rfChildren);
}

} // namespace morvane
