/// Users and groups.
#pragma once

#include "metadata/objects/pseudo_list.h"
#include "metadata/properties/value_properties.h"

namespace morvane {

class TMetaPermissions;

class TMetaCommonUser : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaCommonUser, TMetaObject)

    void AfterConstruction() override;

    /// Null unless the dialect has authorities.
    TMetaPermissions* GetAuthorities() const { return authorities_; }
    virtual bool SupportsAuthorities() const { return false; }
    /// Without an object, whether it can own any.
    virtual bool CanOwn(const TMetaObject* object) const {
        return !IsRenameLocked() && (!object || object->HasOwner());
    }

    bool SupportsUserGrants() const override { return true; }
    void Assign(const TPersistent& source) override;

private:
    TMetaPermissions* authorities_ = nullptr;
};

/// The loaded objects whose owner is the user that owns the list.
class TOwnObjectList : public TMetaListOf<TMetaObject, kOwnObjectsDisplay, TPseudoObjectList> {
public:
    MORVANE_NV_CLASS(TOwnObjectList, TMetaListOf)

protected:
    void LoadFromCatalog(TQueryInfoList& query) override;

private:
    void AddOwnedBelow(const TMetaObject& container);
};

class TMetaUserProperties : public TCustomMetaObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaUserProperties, TCustomMetaObjectProperties)

    void AfterConstruction() override;
    TMetaPassword* GetPassword() const { return password_; }

protected:
    virtual TNvClassRef GetPasswordClass() const { return TMetaPassword::StaticClass(); }

private:
    TMetaPassword* password_ = nullptr;
};

class TMetaUser : public TMetaCommonUser, public ISecureObject {
public:
    MORVANE_NV_CLASS(TMetaUser, TMetaCommonUser)

    void AfterConstruction() override;

    TMetaPassword* GetPassword() const override { return As<TMetaUserProperties>(GetProperties())->GetPassword(); }
    /// Hidden from trees, and null for a user that is rename-locked.
    TOwnObjectList* GetOwnObjects() const { return ownObjects_; }
    bool IsCurrentUser() const;

    const TKindFacts& GetKindFacts() const override;
    QString GetTypeKeyword(int purpose = kpScript) const override;
    TNvObjectList* FindChildList(TNvClassRef itemClass, bool withUnions = false) const override;
    bool CanHoldGrantOption(const TMetaObject*) const override { return true; }
    bool CanRename() const override { return IsNew(); }

protected:
    TNvClassRef GetPropertiesClass() const override { return TMetaUserProperties::StaticClass(); }

private:
    TOwnObjectList* ownObjects_ = nullptr;
};

class TMetaUsers : public TMetaListOf<TMetaUser, kUsersDisplay> {
public:
    MORVANE_NV_CLASS(TMetaUsers, TMetaListOf)
};

class TMetaGroup : public TMetaCommonUser {
public:
    MORVANE_NV_CLASS(TMetaGroup, TMetaCommonUser)

    const TKindFacts& GetKindFacts() const override;
};

class TMetaGroups : public TMetaListOf<TMetaGroup, kGroupsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaGroups, TMetaListOf)
};

} // namespace morvane
