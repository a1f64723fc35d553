/*
 * Models a dbspace whose file name is the one property that can be altered after creation.
 * SetFileName tags a change with mcDbspaceFile, and GetAlterScript tests for that same code, so
 * the two must stay in step.
 */
#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/schema/plain_kinds.h"

namespace morvane {

/// A dbspace: one of the files of a database.
class TASATablespace : public TMetaTableSpace {
public:
    MORVANE_NV_CLASS(TASATablespace, TMetaTableSpace)

    void Assign(const TPersistent& source) override;

    const QString& GetFileName() const { return fileName_; }
    /// A name that differs only in case is no change.
    void SetFileName(const QString& name);
    // The comparison ignores case, so "system" is barred from a file change just as "SYSTEM" is.
    bool CanChangeFileName() const { return !SameText(GetName(), u"SYSTEM"); }

    QString GetTypeKeyword(int = kpScript) const override { return "DBSPACE"; }
    QString GenerateScript() const override { return GetStatement("CREATE", "AS"); }
    // Empty unless the file name was changed.
    QString GetAlterScript() override {
        return IsModificationOf(mcDbspaceFile) ? GetStatement("ALTER", "RENAME") : QString();
    }
    // The ALTER script covers the file alone, so a name can be chosen only before the dbspace
    // exists.
    bool CanRename() const override { return IsNew(); }
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString GetStatement(const QString& verb, const QString& beforeFile) const;

    QString fileName_;
};

} // namespace morvane
