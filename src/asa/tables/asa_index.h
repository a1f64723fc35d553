#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/tables/index.h"

namespace morvane {

class TASAIndexPart : public TMetaIndexPart {
public:
    MORVANE_NV_CLASS(TASAIndexPart, TMetaIndexPart)

    bool SupportsDescending() const override { return true; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

/// The constraint behind a primary key or a unique constraint. Its name may differ from that of the index.
class TASAConstraint : public TCommonConstraint {
public:
    MORVANE_NV_CLASS(TASAConstraint, TCommonConstraint)

    QString GetConstraintName() const override { return GetName(); }
    QString GetConstraintText() const override;

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

/// An index or key. A change of its definition is applied by making it anew.
class TASAIndex : public TMetaIndex {
public:
    MORVANE_NV_CLASS(TASAIndex, TMetaIndex)

    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TASAIndexPart>(); }
    void Assign(const TPersistent& source) override;

    const QString& GetTablespace() const { return tablespace_; }
    void SetTablespace(const QString& name) { ChangeValue(tablespace_, name, mcIndexTablespace); }
    bool CanChangeTablespace() const { return IsNew(); }
    /// From version 16 on, a unique index can take two NULLs for equal.
    bool GetNullsNotDistinct() const { return nullsNotDistinct_; }
    void SetNullsNotDistinct(bool on) { ChangeValue(nullsNotDistinct_, on, mcNullsNotDistinct); }

    bool MustRecreate() const override;
    QString GetRenameScript() override;
    bool AllowsColumnOrder() const override { return true; }
    bool AllowsObjectAction() const override { return false; }

protected:
    QString GetUniqueKeyword() const override;
    QString GetIncludeClause() const override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    bool SupportsNullsNotDistinct() const { return IsServerVersionAtLeast(16); }

    QString tablespace_;
    bool nullsNotDistinct_ = false;
};

} // namespace morvane
