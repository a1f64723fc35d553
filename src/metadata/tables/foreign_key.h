/// A foreign key with its column pairs, and the list of the keys that point at a table.
#pragma once

#include "metadata/objects/pseudo_list.h"
#include "metadata/properties/reference_property.h"
#include "metadata/tables/constraint.h"

namespace morvane {

class TMetaTable;

enum TForeignKeyRule { frNoAction, frRestrict, frCascade, frSetNull, frSetDefault };

enum TForeignKeyEvent { feDelete, feUpdate };

/// A column of the key, paired with one of the referenced table.
class TMetaForeignKeyPart : public TFieldBasedItem {
public:
    MORVANE_NV_CLASS(TMetaForeignKeyPart, TFieldBasedItem)

    const QString& GetPairedColumnName() const { return pairedName_; }
    void SetPairedColumnName(const QString& name) { ChangeValue(pairedName_, name); }
    TMetaField* GetReferencedColumn() const;

    QString GetFullName(int mode = npPlain, bool force = false) const override;
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

private:
    QString pairedName_;
};

class TMetaForeignKeyParts : public TMetaListOf<TMetaForeignKeyPart, kObjectsDisplay, TFieldBasedItems> {
public:
    MORVANE_NV_CLASS(TMetaForeignKeyParts, TMetaListOf)

    QStringList GetPairedNames(bool asInScripts = false) const;
    bool HasPairedColumn(const QString& name) const { return GetPairedNames().contains(name, GetNameSensitivity()); }
};

class TMetaForeignTableProperty : public TMetaObjectReferenceProperty {
public:
    MORVANE_NV_CLASS(TMetaForeignTableProperty, TMetaObjectReferenceProperty)

protected:
    TMetaObject* ResolveObject(const QString& name) const override;
};

class TMetaForeignKeyProperties : public TCustomMetaObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaForeignKeyProperties, TCustomMetaObjectProperties)

    void AfterConstruction() override;
    TMetaForeignTableProperty* GetForeignTable() const { return foreignTable_; }

private:
    TMetaForeignTableProperty* foreignTable_ = nullptr;
};

/// Every change of a foreign key is made by dropping and creating it.
class TMetaForeignKey : public TMetaConstraintObject {
public:
    MORVANE_NV_CLASS(TMetaForeignKey, TMetaConstraintObject)

    void AfterConstruction() override;
    TMetaTable* GetTable() const;

    TMetaForeignKeyParts* GetParts() const { return parts_; }
    bool HasColumn(const QString& name) const { return parts_->FindByName(name); }
    bool HasReferencedColumn(const QString& name) const { return parts_->HasPairedColumn(name); }
    QString GetColumnsText(bool asInScripts = false) const { return parts_->GetItemNamesText(asInScripts); }
    QString GetReferencedColumnsText(bool asInScripts = false) const {
        return parts_->GetPairedNames(asInScripts).join(", ");
    }

    /// Null while the table is not loaded.
    TMetaTable* GetReferencedTable() const;
    void SetReferencedTable(TMetaTable* table);
    /// Its display name, such as DBA.orders.
    QString GetReferencedTableName() const { return ForeignTable().GetName(); }
    void SetReferencedTableName(const QString& name) { ForeignTable().SetName(name); }
    QString GetReferencedTableScriptName() const { return ForeignTable().GetDisplayNameFor(npQualified); }

    TForeignKeyRule GetDeleteRule() const { return deleteRule_; }
    void SetDeleteRule(TForeignKeyRule rule) { ChangeValue(deleteRule_, rule); }
    TForeignKeyRule GetUpdateRule() const { return updateRule_; }
    void SetUpdateRule(TForeignKeyRule rule) { ChangeValue(updateRule_, rule); }
    QString GetDeleteRuleText() const { return GetRuleText(deleteRule_); }
    QString GetUpdateRuleText() const { return GetRuleText(updateRule_); }
    static QString GetRuleText(int rule);
    /// Any text that names no other rule gives frRestrict.
    static TForeignKeyRule RuleFromText(const QString& text);
    /// The rules on offer for the event; none when the dialect has no such clause.
    virtual std::vector<TForeignKeyRule> GetSupportedRules(TForeignKeyEvent /*event*/) const { return {}; }
    bool SupportsRule(TForeignKeyEvent event) const { return !GetSupportedRules(event).empty(); }
    /// The rule that holds when the statement names none.
    virtual TForeignKeyRule GetDefaultRule(TForeignKeyEvent /*event*/) const { return frNoAction; }

    const TKindFacts& GetKindFacts() const override;
    QString GetQualifiedName(int mode = npPlain, bool force = false) const override;
    QString GetPropertiesText() const override;
    bool MustRecreate() const override { return IsModificationOf(mcDefinition) || parts_->HasModifiedItems(); }
    bool RecreatesOnRename() const override { return true; }
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// The words before FOREIGN KEY.
    virtual QString GetKeyPrefix() const { return {}; }
    /// The lines after REFERENCES.
    virtual QString GetRulesClause() const;

    TNvClassRef GetPropertiesClass() const override { return TMetaForeignKeyProperties::StaticClass(); }
    QString GetConstraintClause() const override;

private:
    TMetaForeignTableProperty& ForeignTable() const;

    TMetaForeignKeyParts* parts_ = nullptr;
    TForeignKeyRule deleteRule_ = frNoAction;
    TForeignKeyRule updateRule_ = frNoAction;
};

class TMetaForeignKeys : public TMetaListOf<TMetaForeignKey, kForeignKeysDisplay> {
public:
    MORVANE_NV_CLASS(TMetaForeignKeys, TMetaListOf)

    TMetaForeignKey* FindKeyWithColumn(const QString& name) const;
};

/// Stands, below a table, for a foreign key that points at it. It goes when the key does.
class TMetaForeignKeyReference : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaForeignKeyReference, TMetaObject)

    TMetaForeignKey* GetForeignKey() const { return key_.GetObject(); }
    void SetForeignKey(TMetaForeignKey& key);

    const TKindFacts& GetKindFacts() const override;
    /// From the foreign keys that are loaded, without a query.
    void LoadObjects(TQueryInfoList& query, TMetaDatabase& database) const override;
    QString GetName() const override;
    QString GetFullName(int mode = npPlain, bool force = false) const override;
    QString GetComment() const override;
    QString GenerateScript() const override;
    bool IsRenameLocked() const override { return true; }
    bool IsCommentable() const override { return false; }
    bool IsIdentifiedByObjectId() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

private:
    TLinkTo<TMetaForeignKey> key_;
    TSubscription keyDestruction_;
};

class TMetaForeignKeyReferences : public TMetaListOf<TMetaForeignKeyReference, kReferencesDisplay, TPseudoObjectList> {
public:
    MORVANE_NV_CLASS(TMetaForeignKeyReferences, TMetaListOf)

protected:
    void LoadFromCatalog(TQueryInfoList& query) override { TMetaObjectList::LoadFromCatalog(query); }
};

/// Finds what the server would refuse in a foreign key. Here every key passes.
class TForeignKeyChecker {
public:
    explicit TForeignKeyChecker(const TMetaForeignKey& key) : key_(key) {}
    virtual ~TForeignKeyChecker() = default;

    virtual bool Check() const { return true; }

    std::function<void(const TMetaForeignKeyPart& pair, const QString& message)> OnError;

protected:
    const TMetaForeignKey& GetKey() const { return key_; }

private:
    const TMetaForeignKey& key_;
};

} // namespace morvane
