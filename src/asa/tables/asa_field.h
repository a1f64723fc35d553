#pragma once

#include "asa/dialect/asa_kinds.h"
#include "asa/types/asa_default_kind.h"
#include "metadata/tables/field.h"

namespace morvane {

/// How a column's long values are stored. It counts when the column is added.
struct TASAColumnStorage {
    bool Compressed = false;
    /// -1 leaves these two to the server.
    int InlineSize = -1;
    int PrefixSize = -1;
};

/// A column. The kind of its default, the default's text and the auto-increment flag are kept in step.
class TASAField : public TMetaField {
public:
    MORVANE_NV_CLASS(TASAField, TMetaField)

    TASADefaultKind GetDefaultKind() const { return defaultKind_; }
    void SetDefaultKind(TASADefaultKind kind);
    void SetDefaultValue(const QString& value) override;
    void SetAutoIncrement(bool on) override;
    /// The number of GLOBAL AUTOINCREMENT; -1 for none.
    int GetPartitionSize() const { return partitionSize_; }
    void SetPartitionSize(int size) { ChangeValue(partitionSize_, size, mcDefault); }
    /// What follows DEFAULT; empty when there is no default.
    QString GetDefaultSQL() const;

    bool IsComputed() const override { return computed_; }
    /// A computed column is in no primary key and has no default.
    void SetComputed(bool computed);
    const QString& GetFormula() const { return formula_; }
    void SetFormula(const QString& formula) { ChangeValue(formula_, formula, mcComputed); }

    bool CanHaveFormula() const { return !IsInPrimaryKey() && !IsForeignKeyColumn(); }
    bool SupportsDefault() const override { return Inherited::SupportsDefault() && !computed_ && !IsCounter(); }
    bool CanChangeNullability() const override { return Inherited::CanChangeNullability() && !computed_; }
    bool CanBePrimaryKey() const override { return Inherited::CanBePrimaryKey() && !computed_; }
    bool CanEdit() const override { return !IsViewColumn(); }
    bool CanRename() const override { return !IsViewColumn(); }

    QString GetTypeNameForField(const TFieldDef& field) const override;
    QString GetAlterScript() override;
    QString GetRenameScript() override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;

    TASAColumnStorage Storage;

protected:
    QString GetDefaultClause() const override { return Prefixed("DEFAULT ", GetDefaultSQL()); }
    QString GetExtraClause() const override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    bool IsCounter() const { return defaultKind_ == dkAutoIncrement || defaultKind_ == dkGlobalAutoIncrement; }
    bool IsViewColumn() const;
    QString ComputeClause() const;
    /// Empty for an empty action.
    QString AlterColumn(const QString& action) const;
    QString GetPrimaryKeyStatement() const;

    TASADefaultKind defaultKind_ = dkNone;
    int partitionSize_ = -1;
    bool computed_ = false;
    QString formula_;
};

} // namespace morvane
