/// An index, a primary key or a unique constraint, with its columns.
#pragma once

#include "metadata/tables/constraint.h"

namespace morvane {

class TMetaTable;

enum TIndexSortOrder { soAscending, soDescending };

enum TIndexKind { ikPlain, ikPrimaryKey, ikUnique, ikUniqueConstraint };

/// A column, or an expression, of an index.
class TMetaIndexPart : public TFieldBasedItem {
public:
    MORVANE_NV_CLASS(TMetaIndexPart, TFieldBasedItem)

    TIndexSortOrder GetSortOrder() const { return sortOrder_; }
    void SetSortOrder(TIndexSortOrder order) { ChangeValue(sortOrder_, order); }
    /// "Ascending" or "Descending".
    QString GetSortOrderText() const;
    /// Takes that text or the SQL keyword, in any case.
    void SetSortOrderText(const QString& text);
    virtual bool SupportsDescending() const { return false; }
    bool IsExpression() const { return expression_; }
    void SetExpression(bool expression) { ChangeValue(expression_, expression); }

    int GetImageIndex() const override;
    QString GenerateScript() const override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// Stands between the name and the sort order.
    virtual QString GetExtraText() const { return {}; }

private:
    TIndexSortOrder sortOrder_ = soAscending;
    bool expression_ = false;
};

class TMetaIndexParts : public TMetaListOf<TMetaIndexPart, kObjectsDisplay, TFieldBasedItems> {
public:
    MORVANE_NV_CLASS(TMetaIndexParts, TMetaListOf)

    bool IsLeafNode() const override { return true; }
};

/// A column that an index carries without its being part of the key.
class TMetaIncludedIndexColumn : public TFieldBasedItem {
public:
    MORVANE_NV_CLASS(TMetaIncludedIndexColumn, TFieldBasedItem)
};

class TMetaIncludedIndexColumns
    : public TMetaListOf<TMetaIncludedIndexColumn, kIncludedColumnsDisplay, TFieldBasedItems> {
public:
    MORVANE_NV_CLASS(TMetaIncludedIndexColumns, TMetaListOf)
};

class TMetaIndex : public TMetaConstraintObject {
public:
    MORVANE_NV_CLASS(TMetaIndex, TMetaConstraintObject)

    void AfterConstruction() override;
    TMetaTable* GetTable() const;

    TIndexKind GetKind() const { return kind_; }
    /// Raises EIntegrityViolation for a key kind that the dialect lacks, and for a second primary key of the table
    /// while the catalog is not being read.
    void SetKind(TIndexKind kind);
    /// Of several flags, a unique constraint comes before a unique index, and that before a primary key.
    void SetKindFlags(bool primaryKey, bool unique, bool uniqueConstraint);
    bool IsPrimaryKey() const { return kind_ == ikPrimaryKey; }
    void SetPrimaryKey(bool on) { SwitchKind(ikPrimaryKey, on); }
    bool IsUnique() const { return kind_ == ikUnique; }
    void SetUnique(bool on) { SwitchKind(ikUnique, on); }
    bool IsUniqueConstraint() const { return kind_ == ikUniqueConstraint; }
    void SetUniqueConstraint(bool on) { SwitchKind(ikUniqueConstraint, on); }
    /// A unique index is not a constraint.
    bool IsConstraint() const { return IsPrimaryKey() || IsUniqueConstraint(); }
    bool IsClustered() const { return clustered_; }
    virtual void SetClustered(bool clustered) { ChangeValue(clustered_, clustered); }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { ChangeValue(active_, active, mcActive); }

    TMetaIndexParts* GetParts() const { return parts_; }
    /// Null unless the dialect has them.
    TMetaIncludedIndexColumns* GetIncludedColumns() const { return includedColumns_; }
    int IndexOfColumn(const QString& name) const { return parts_->IndexOfName(name); }
    bool ContainsColumn(const QString& name) const { return parts_->FindByName(name); }
    QString GetColumnsText(bool asInScripts = false) const { return parts_->GetItemNamesText(asInScripts); }

    virtual bool CanBePrimaryKey() const;
    virtual bool CanBeUnique() const { return !(IsPrimaryKey() && CanBePrimaryKey()); }
    virtual bool CanBeUniqueConstraint() const { return SupportsKeyKinds() && CanBeUnique(); }
    virtual bool SupportsKeyKinds() const { return true; }
    virtual bool SupportsIncludedColumns() const { return false; }
    virtual bool AllowsColumnOrder() const { return false; }
    virtual bool AllowsExpressions() const { return false; }

    const TKindFacts& GetKindFacts() const override;
    int GetImageIndex() const override;
    QString GenerateScript() const override;
    QString GetInlineDefinition() const override {
        return IsConstraint() ? Inherited::GetInlineDefinition() : QString();
    }
    /// As what the database has, which a pending change of kind does not alter.
    QString GetDropStatement(bool cascade) const override;
    void RememberApplied() override;
    void CancelModifications(bool keep = false) override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// The words before INDEX.
    virtual QString GetUniqueKeyword() const { return IsUnique() ? "UNIQUE" : ""; }
    virtual QString GetKeyKeyword() const { return IsPrimaryKey() ? "PRIMARY KEY" : "UNIQUE"; }
    /// The words before and after the table's name.
    virtual QString GetIndexOptions() const { return {}; }
    virtual QString GetTableOptions() const { return {}; }
    virtual QString GetConstraintSuffix() const { return {}; }
    /// The lines after the columns.
    virtual QString GetIncludeClause() const;
    /// The kind that the database has.
    TIndexKind GetAppliedKind() const { return appliedKind_.value_or(kind_); }

    QString GetConstraintClause() const override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    void SwitchKind(TIndexKind kind, bool on);
    void CheckKind(TIndexKind kind) const;
    /// Another index of the table that is its primary key.
    const TMetaIndex* FindOtherPrimaryKey() const;
    /// The columns in their parentheses, and the lines after them.
    QString GetColumnsClause(int indentLevel) const;

    TMetaIndexParts* parts_ = nullptr;
    TMetaIncludedIndexColumns* includedColumns_ = nullptr;
    TIndexKind kind_ = ikPlain;
    std::optional<TIndexKind> appliedKind_;
    bool clustered_ = false;
    bool active_ = true;
};

class TMetaIndexes : public TMetaListOf<TMetaIndex, kIndexesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaIndexes, TMetaListOf)

    QString GetListCaption() const override;
    bool IsPartOfOwnerDefinition() const override { return IsOwnerNew(); }

protected:
    bool PrefixesNamesWithOwner() const override { return true; }
};

} // namespace morvane
