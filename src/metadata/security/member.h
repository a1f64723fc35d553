/// Memberships: one entry for each candidate of a source list, such as each group that a user can belong to.
#pragma once

#include "metadata/objects/simple_object.h"
#include "metadata/security/grant_switch.h"

namespace morvane {

/// Wraps its candidate and bears its name.
class TCustomMember : public TGrantSwitch<TCustomObjectWrapper> {
public:
    MORVANE_NV_CLASS(TCustomMember, TGrantSwitch)

    virtual QString GetGrantedCaption() const;

    const TKindFacts& GetKindFacts() const override;
    bool IsAuxiliaryObject() const override { return !GetWrappedObject(); }
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

/// Follows its source list, and keeps the entries of the candidates that stay.
class TCustomMemberList : public TMetaListOf<TCustomMember, kObjectsDisplay> {
public:
    MORVANE_NV_CLASS(TCustomMemberList, TMetaListOf)

    void AfterConstruction() override;
    void BeforeDestruction() override;

    virtual TMetaObjectList* GetSourceList() const { return nullptr; }
    /// Candidates are told apart by identifier, so that a renamed one keeps its entry.
    bool IsKeyedByObjectId() const;
    void RebuildMembers();

    /// A new owner can be given memberships too. The editor's lock keeps what the user switched, and a list that was
    /// never read holds nothing of that.
    bool CanBeRefreshed() const override { return IsOwnerNew() || !IsLockedByEditor() || !IsLoaded(); }
    bool IncludesInUnion() const override { return false; }
    bool IsBrowsable() const override { return false; }
    bool IsPartOfOwnerDefinition() const override { return true; }
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    virtual bool AcceptsSourceItem(const TMetaObject& candidate) const { return candidate.IsEnabled(); }
    virtual bool LoadsFromCatalog() const { return !IsOwnerNew(); }
    void LoadFromCatalog(TQueryInfoList& query) override;

private:
    void FollowSource(TMetaObjectList* source);
    TCustomMember* FindMemberFor(const TMetaObject& candidate) const;

    TLinkTo<TMetaObjectList> followedSource_;
};

} // namespace morvane
