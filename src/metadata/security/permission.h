/// Authorities that a user or group holds, and the catalogue of those that can be granted at all.
#pragma once

#include "metadata/objects/simple_object.h"
#include "metadata/security/grant_switch.h"

namespace morvane {

struct TMetaPermissionOptions {
    QString Caption;
    /// The keyword that statements write.
    QString Name;
};

/// An authority that can be granted. Its name is its keyword.
class TMetaPermissionInfo : public TSimpleMetaObject {
public:
    MORVANE_NV_CLASS(TMetaPermissionInfo, TSimpleMetaObject)

    const QString& GetCaption() const { return caption_; }
    void SetOptions(const TMetaPermissionOptions& options);

    const TKindFacts& GetKindFacts() const override;
    QString GetFullName(int = npPlain, bool = false) const override { return caption_; }
    bool IsLoadable() const override { return false; }
    bool IsRenameLocked() const override { return true; }
    /// One that the catalog names and the dialect does not know.
    bool IsAuxiliaryObject() const override { return caption_.isEmpty(); }
    void Assign(const TPersistent& source) override;

private:
    QString caption_;
};

/// An authority of the user or group that owns it.
class TMetaPermission : public TGrantSwitch<TMetaPermissionInfo> {
public:
    MORVANE_NV_CLASS(TMetaPermission, TGrantSwitch)

    const TKindFacts& GetKindFacts() const override;
    /// The grant; or, while the holder is being altered, the revoke.
    QString GenerateScript() const override;

protected:
    /// Both take the keyword and the holder's name.
    virtual QString GetGrantTemplate() const { return "GRANT %s TO %s"; }
    virtual QString GetRevokeTemplate() const { return "REVOKE %s FROM %s"; }
    QString GetModificationScript(const TModifyItem& item) override;

private:
    QString GetStatement() const;
};

/// Fills itself with the dialect's authorities on its first refresh.
class TMetaPermissionList : public TMetaListOf<TMetaPermissionInfo, kPermissionsDisplay, TSimpleMetaObjectList> {
public:
    MORVANE_NV_CLASS(TMetaPermissionList, TMetaListOf)

    TMetaPermissionInfo* AddPermission(const TMetaPermissionOptions& options);
    void EnsureFilled();

protected:
    virtual std::vector<TMetaPermissionOptions> GetPermissions() const { return {}; }
    void LoadFromCatalog(TQueryInfoList& query) override;
};

class TMetaAvailablePermissions : public TMetaPermissionList {
public:
    MORVANE_NV_CLASS(TMetaAvailablePermissions, TMetaPermissionList)

    void AfterConstruction() override;
};

class TMetaPermissions : public TMetaListOf<TMetaPermission, kPermissionsDisplay, TMetaPermissionList> {
public:
    MORVANE_NV_CLASS(TMetaPermissions, TMetaListOf)

    void AfterConstruction() override;
    bool IsPartOfOwnerDefinition() const override { return true; }
};

} // namespace morvane
