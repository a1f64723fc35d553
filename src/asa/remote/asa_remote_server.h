#pragma once

#include "asa/remote/asa_remote_login.h"

namespace morvane {

/// Another server whose tables this database can reach through proxy tables.
class TASARemoteServer : public TMetaObject {
public:
    MORVANE_NV_CLASS(TASARemoteServer, TMetaObject)

    void AfterConstruction() override;
    const TKindFacts& GetKindFacts() const override;
    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TASARemoteLogin>(); }
    void Assign(const TPersistent& source) override;

    TASARemoteLogins* GetRemoteLogins() const { return logins_; }
    static QStringList GetServerClassNames();
    const QString& GetServerClass() const { return serverClass_; }
    void SetServerClass(const QString& name) { ChangeValue(serverClass_, name, mcServerClass); }
    const QString& GetConnectionInfo() const { return connectionInfo_; }
    void SetConnectionInfo(const QString& info) { ChangeValue(connectionInfo_, info, mcConnectionInfo); }
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { ChangeValue(readOnly_, on, mcReadOnly); }
    /// Whether an editor offers the class, the connection information and the read-only switch.
    bool CanChangeSettings() const { return IsNew(); }

    QString GenerateScript() const override;
    QString GetAlterScript() override;
    bool MustRecreate() const override { return IsModificationOf(mcReadOnly); }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Inherited::CanRename() && IsNew(); }
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString ClassClause() const;
    QString UsingClause() const;

    TASARemoteLogins* logins_ = nullptr;
    QString serverClass_ = "ODBC";
    QString connectionInfo_;
    bool readOnly_ = false;
};

class TASARemoteServers : public TMetaListOf<TASARemoteServer, kRemoteServersDisplay> {
public:
    MORVANE_NV_CLASS(TASARemoteServers, TMetaListOf)
};

} // namespace morvane
