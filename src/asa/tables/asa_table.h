#pragma once

#include "metadata/tables/table.h"

namespace morvane {

class TASAForeignKeyTriggers;

/// A base table.
class TASATable : public TMetaTable {
public:
    MORVANE_NV_CLASS(TASATable, TMetaTable)

    void AddChildClasses(TNvClassList& classes, int serverVersion) const override;
    /// The triggers by which the server carries out the referential actions of keys that reference the table.
    TASAForeignKeyTriggers* GetForeignKeyTriggers() const { return foreignKeyTriggers_; }
    void Assign(const TPersistent& source) override;

    bool SupportsTriggers() const override { return true; }
    bool SupportsForeignKeys() const override { return true; }
    bool SupportsChecks() const override { return true; }
    bool CanChangeOwner() const override { return IsServerVersionAtLeast(16); }
    bool CanChangeTablespace() const { return IsNew(); }

    QString GetTypeKeyword(int purpose = kpScript) const override { return purpose == kpGrant ? "" : "TABLE"; }
    TPrivilegeSet GetPrivilegeSet() const override;
    QString GetRenameScript() override;

    // These count when the table is created; changing them alters nothing.
    QString Tablespace;
    bool Encrypted = false;
    /// Of a global temporary table, as positions in the editor's lists.
    int ShareType = 0;
    int CommitAction = 0;

protected:
    void SetUpChildLists() override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
    QString GetTableTail() const override;
    bool IncludesChildStatement(const TMetaObject& child) const override;
    bool EmptiesInTransaction() const override { return true; }

private:
    TASAForeignKeyTriggers* foreignKeyTriggers_ = nullptr;
};

} // namespace morvane
