/// A table, with its keys and checks and the statement that creates it.
#pragma once

#include "metadata/tables/check.h"
#include "metadata/tables/field_container.h"
#include "metadata/tables/foreign_key.h"

namespace morvane {

/// What the script of a table takes in besides its columns.
struct TTableScriptOptions {
    /// The statements of plain indexes, triggers and whatever else is not declared inside CREATE TABLE.
    bool ChildStatements = true;
    bool PrimaryKey = true;
    bool Indexes = true;
    bool Checks = true;
    bool ForeignKeys = true;
};

class TMetaTable : public TMetaFieldContainer,
                   public IIndexContainer,
                   public ITriggerContainer,
                   public ICheckContainer {
public:
    MORVANE_NV_CLASS(TMetaTable, TMetaFieldContainer)

    // Null for a kind that the dialect does not have.
    TMetaForeignKeys* GetForeignKeys() const { return foreignKeys_; }
    /// The foreign keys of other tables that point at this one.
    TMetaForeignKeyReferences* GetReferences() const { return references_; }
    TMetaChecks* GetChecks() const { return checks_; }
    bool HasReferences() const { return references_ && !references_->IsEmpty(); }
    bool SupportsIndexes() const override { return true; }
    virtual bool SupportsForeignKeys() const { return false; }
    virtual bool SupportsChecks() const { return false; }
    virtual bool AllowsDroppingLastField() const { return false; }

    TMetaIndexes* GetIndexes() const override { return Inherited::GetIndexes(); }
    void SetIndexes(const TMetaIndexes& indexes) override;
    void RefreshIndexes(TRefreshFlags flags) override { RefreshIfPresent(GetIndexes(), flags); }
    TMetaTrigger* GetTrigger(int index) override { return GetTriggers() ? GetTriggers()->GetItem(index) : nullptr; }
    int GetTriggerCount() const override { return GetTriggers() ? GetTriggers()->GetCount() : 0; }
    void RefreshTriggers() override { RefreshIfPresent(GetTriggers(), rfNames); }
    TMetaCheck* GetCheck(int index) override { return checks_ ? checks_->GetItem(index) : nullptr; }
    int GetCheckCount() const override { return checks_ ? checks_->GetCount() : 0; }
    void RefreshChecks(TRefreshFlags flags) override { RefreshIfPresent(checks_, flags); }
    QStringList GetFieldNames() const override { return GetFields()->GetNames(); }

    // A primary key shows as marked fields, as an index, or both.
    bool HasPrimaryKeyFields() const { return !GetPrimaryKeyFieldNames().isEmpty(); }
    bool HasCompositePrimaryKey() const { return GetPrimaryKeyFieldNames().size() > 1; }
    TMetaIndex* GetPrimaryKeyIndex() const;
    bool HasPrimaryKeyIndex() const { return GetPrimaryKeyIndex(); }
    bool HasPrimaryKey() const { return HasPrimaryKeyFields() || HasPrimaryKeyIndex(); }
    /// As statements write them.
    QStringList GetPrimaryKeyFieldArray() const { return GetPrimaryKeyNames(TNameForm::Script); }
    QString GetPrimaryKeyFieldsText(bool asInScripts, const QString& separator = ", ") const;
    virtual void MarkPrimaryKeyDropped();
    /// Records the statement that adds the key; nothing when a name is not that of a field.
    virtual void SetPrimaryKeyColumns(const QStringList& names);

    QString GetCreateScriptEx(const TTableScriptOptions& options) const;
    /// Removes all rows at once.
    virtual void EmptyTable(bool cascade = false);

    const TKindFacts& GetKindFacts() const override;
    TRefreshFlags GetRefreshFlags() const override { return rfDetails | rfDeep; }
    QString GenerateScript() const override { return GetCreateScriptEx({}); }
    QString GetEmptyStatement(bool cascade) const override;
    bool IsDataEditable() const override { return true; }
    bool CanUseDataTransactions() const override;
    bool AllowsDataChanges() const override { return !IsSystemObject(); }
    bool CanEmpty() const override { return true; }
    bool IsComplete() const override { return AllowsDroppingLastField() || !GetFields()->IsEmpty(); }
    bool CheckWarnings(QString& message) const override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// Between "CREATE " and "TABLE", with its own trailing blank.
    virtual QString GetCreateModifier() const { return {}; }
    virtual QString GetNameSuffix() const { return {}; }
    /// After the closing parenthesis.
    virtual QString GetTableTail() const { return {}; }
    virtual QString GetTableElements(const TTableScriptOptions& options) const;
    virtual QString GetPrimaryKeyClause() const;
    virtual QString GetChildStatements(const TTableScriptOptions& options) const;
    virtual bool IncludesChildStatement(const TMetaObject& /*child*/) const { return true; }
    virtual bool EmptiesInTransaction() const { return false; }

    void SetUpChildLists() override;
    bool ConservesDefinition() const override { return false; }

private:
    bool IsWanted(const TMetaObjectList* list, const TTableScriptOptions& options) const;

    TMetaForeignKeys* foreignKeys_ = nullptr;
    TMetaForeignKeyReferences* references_ = nullptr;
    TMetaChecks* checks_ = nullptr;
};

class TMetaTables : public TMetaListOf<TMetaTable, kTablesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaTables, TMetaListOf)

    void Accept(TMetaObjectVisitor& visitor) override;
};

/// The create scripts of the objects with their comments, each after the tables that its keys point at and the
/// objects that it uses, as the catalog tells. A table whose keys point at one that comes later (tables that point
/// at each other) is created without its keys, which follow the last object, and then its comments.
QStringList CreateScriptsInDependencyOrder(const std::vector<TMetaObject*>& objects);

} // namespace morvane
