#pragma once

#include "asa/dialect/asa_kinds.h"

namespace morvane {

/// A proxy table: a local name for a table of a remote server.
class TASARemoteTable : public TMetaObject, public IDataContainer {
public:
    MORVANE_NV_CLASS(TASARemoteTable, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

    /// Such as "server;database;owner;table".
    const QString& GetLocation() const { return location_; }
    void SetLocation(const QString& location) { ChangeValue(location_, location); }

    QString GetTypeKeyword(int purpose = kpScript) const override;
    /// A proxy table takes the privileges of a table; they are read so that re-creating it grants them again.
    TPrivilegeSet GetPrivilegeSet() const override;
    QString GenerateScript() const override;
    bool MustRecreate() const override { return IsModificationOf(mcDefinition); }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }

    bool HasData() const override { return !IsNew(); }
    QString GetSelectAllStatement() const override { return "SELECT * FROM " + GetDisplayNameFor(npQualified); }
    QString GetEmptySelectStatement() const override { return GetSelectAllStatement() + " WHERE 1 = 0"; }
    QString GetRowCountStatement() const override { return "SELECT COUNT(*) FROM " + GetDisplayNameFor(npQualified); }
    QString GetEmptyStatement(bool) const override { return "DELETE FROM " + GetDisplayNameFor(npQualified); }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString location_;
};

class TASARemoteTables : public TMetaListOf<TASARemoteTable, kRemoteTablesDisplay> {
public:
    MORVANE_NV_CLASS(TASARemoteTables, TMetaListOf)
};

} // namespace morvane
