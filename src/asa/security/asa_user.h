#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/security/grant.h"
#include "metadata/security/member.h"
#include "metadata/security/permission.h"
#include "metadata/security/user.h"

namespace morvane {

/// A group that the owning user belongs to, or could.
class TASAMemberOf : public TCustomMember {
public:
    MORVANE_NV_CLASS(TASAMemberOf, TCustomMember)

    QString GenerateScript() const override { return IsGranted() ? GetStatement() : QString(); }
    QString GetAlterScript() override { return IsGrantChanged() ? GetStatement() : QString(); }

private:
    QString GetStatement() const;
};

class TASAMemberOfList : public TMetaListOf<TASAMemberOf, kMemberOfDisplay, TCustomMemberList> {
public:
    MORVANE_NV_CLASS(TASAMemberOfList, TMetaListOf)

    TMetaObjectList* GetSourceList() const override {
        return GetOwnerObject() ? GetOwnerObject()->GetUsersList() : nullptr;
    }
    /// The groups of a user, as the user's kind names them.
    QString GetClassLocalizedCaption() const override;

protected:
    bool AcceptsSourceItem(const TMetaObject& candidate) const override;
};

class TASAAuthority : public TMetaPermission {
public:
    MORVANE_NV_CLASS(TASAAuthority, TMetaPermission)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kAuthorityDisplay; }
};

class TASAAuthorities : public TMetaPermissions {
public:
    MORVANE_NV_CLASS(TASAAuthorities, TMetaPermissions)

protected:
    std::vector<TMetaPermissionOptions> GetPermissions() const override;
};

class TASAAvailableAuthoruties : public TMetaAvailablePermissions {
public:
    MORVANE_NV_CLASS(TASAAvailableAuthoruties, TMetaAvailablePermissions)

protected:
    std::vector<TMetaPermissionOptions> GetPermissions() const override;
};

/// A user or, when it holds the GROUP authority, a group. Both are made and dropped by GRANT and REVOKE.
class TASAUser : public TMetaUser {
public:
    MORVANE_NV_CLASS(TASAUser, TMetaUser)

    void AfterConstruction() override;
    void Assign(const TPersistent& source) override;

    bool IsGroup() const { return isGroup_; }
    /// Refresh it to be offered the groups, also for a new user.
    TASAMemberOfList* GetMemberships() const { return memberships_; }
    bool SupportsAuthorities() const override { return true; }
    /// SYS keeps the system's own objects: the server takes no other into its schema.
    bool CanOwn(const TMetaObject* object) const override;

    int GetImageIndex() const override {
        return isGroup_ ? kGroupDisplay.Images[disNormal] : Inherited::GetImageIndex();
    }
    QString GenerateScript() const override;
    QString GetCreateScript() const override { return GenerateScript(); }
    QString GetAlterScript() override;
    QString GetDropStatement(bool) const override {
        return Terminated("REVOKE CONNECT FROM " + GetDisplayNameFor(npPlain));
    }
    TPrivilegeSet GetGrantOptionSet() const override;
    bool CanHoldGrantOption(const TMetaObject* object) const override;

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
    bool ConservesDefinition() const override { return false; }

private:
    QString GetConnectStatement() const;

    TASAMemberOfList* memberships_ = nullptr;
    bool isGroup_ = false;
};

class TASAGroup : public TMetaGroup {
public:
    MORVANE_NV_CLASS(TASAGroup, TMetaGroup)
};

class TASAGrant : public TMetaGrant {
public:
    MORVANE_NV_CLASS(TASAGrant, TMetaGrant)

protected:
    bool SupportsRevokeGrantOption() const override { return false; }
};

} // namespace morvane
