#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/properties/value_properties.h"

namespace morvane {

class TASARemoteLoginProperties : public TCustomMetaObjectProperties {
public:
    MORVANE_NV_CLASS(TASARemoteLoginProperties, TCustomMetaObjectProperties)

    void AfterConstruction() override;

    TStringObjectProperty* RemoteUser = nullptr;
    TMetaPassword* Password = nullptr;

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

/// The login that a local user, whose name it bears, has on a remote server.
class TASARemoteLogin : public TMetaObject, public ISecureObject {
public:
    MORVANE_NV_CLASS(TASARemoteLogin, TMetaObject)

    const TKindFacts& GetKindFacts() const override;

    QString GetRemoteUserName() const { return Properties().RemoteUser->GetValue(); }
    void SetRemoteUserName(const QString& name) { Properties().RemoteUser->SetValue(name); }
    bool CanChangeRemoteUser() const { return IsNew(); }
    TMetaPassword* GetPassword() const override { return Properties().Password; }

    QString GenerateScript() const override;
    QString GetDropStatement(bool cascade) const override;
    bool MustRecreate() const override { return Properties().IsModified(); }
    bool CanRename() const override { return IsNew(); }
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    TNvClassRef GetPropertiesClass() const override { return TASARemoteLoginProperties::StaticClass(); }
    bool ConservesDefinition() const override { return false; }

private:
    TASARemoteLoginProperties& Properties() const { return *As<TASARemoteLoginProperties>(GetProperties()); }
};

class TASARemoteLogins : public TMetaListOf<TASARemoteLogin, kRemoteLoginsDisplay> {
public:
    MORVANE_NV_CLASS(TASARemoteLogins, TMetaListOf)
};

} // namespace morvane
