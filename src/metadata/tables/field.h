/// A column of a table or view.
#pragma once

#include "metadata/objects/meta_object_list.h"
#include "metadata/properties/typed_object.h"
#include "platform/data/field.h"

namespace morvane {

class TMetaTable;

/// A column's settings in terms that any dialect understands.
struct TNvFieldSerializationInfo {
    bool NotNull = false;
    bool InPrimaryKey = false;
    bool AutoIncrement = false;
    bool HasDefault = false;
    QString DefaultText;
    /// The default is one of the type's own words, and means nothing to a type that does not list it.
    bool DefaultMustBeListed = false;
};

class TMetaField : public TTypedObject<TMetaObject> {
public:
    MORVANE_NV_CLASS(TMetaField, TTypedObject)

    /// Null for a column of a view.
    TMetaTable* GetTable() const;
    bool IsTableColumn() const { return GetTable(); }

    virtual bool IsNotNull() const { return notNull_; }
    virtual void SetNotNull(bool notNull);
    virtual bool IsInPrimaryKey() const { return inPrimaryKey_; }
    /// A key column is NOT NULL too.
    virtual void SetInPrimaryKey(bool inKey);
    virtual bool IsAutoIncrement() const { return autoIncrement_; }
    virtual void SetAutoIncrement(bool on) { ChangeValue(autoIncrement_, on, mcFlag); }
    /// Makes the column the table's identity.
    virtual void MakeAutoIncrement();
    /// kNoDefault when there is none.
    virtual QString GetDefaultValue() const { return default_; }
    virtual void SetDefaultValue(const QString& value);
    bool HasDefault() const { return GetDefaultValue() != kNoDefault; }
    bool IsNotNullChanged() const { return notNullChanged_; }
    bool IsPrimaryKeyChanged() const { return primaryKeyChanged_; }
    virtual bool IsComputed() const { return false; }

    bool IsCharacterType() const { return GetDataType()->IsCharacterType(); }
    bool IsBinaryType() const { return GetDataType()->IsBinaryType(); }
    bool IsNumericType() const { return GetDataType()->IsNumericType(); }
    bool IsForeignKeyColumn() const;
    /// Whether the table's primary-key index names the column.
    bool IsInPrimaryKeyIndex(bool singleOnly = false) const;
    virtual bool CanBePrimaryKey() const;
    virtual bool CanChangeNullability() const { return IsTableColumn() && GetDataType()->AllowsNotNull(); }
    virtual bool SupportsDefault() const { return IsTableColumn() && GetDataType()->AllowsDefault(); }
    /// The values that a column with a fixed list of them may hold.
    virtual QStringList GetValueList() const { return {}; }
    bool IsValueListed(const QString& value) const;

    /// In characters, between 5 and 25.
    virtual int GetDisplayWidth() const;
    /// -1 derives it from the type.
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    QString GetAlignment() const;
    void SetAlignment(const QString& alignment) { alignment_ = alignment; }

    /// Everything after the name in CREATE TABLE.
    virtual QString GetColumnDefinition() const;
    /// Takes the name, and the column type that holds the dataset field's values.
    virtual void AssignFromDatasetField(const TFieldDef& field);
    /// A class operation.
    virtual QString GetTypeNameForField(const TFieldDef& field) const;
    virtual void AssignDataType(const TMetaField& source) { GetDataType()->Assign(*source.GetDataType()); }
    virtual TNvFieldSerializationInfo GetSerializationInfo() const;
    virtual void ApplySerializationInfo(const TNvFieldSerializationInfo& info);

    const TKindFacts& GetKindFacts() const override;
    int GetImageIndex() const override;
    QString GetPropertiesText() const override;
    QString GenerateScript() const override;
    QString GetDropStatement(bool cascade) const override;
    void CancelModifications(bool keep = false) override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;
    void Accept(TMetaObjectVisitor& visitor) override;
    bool AllowsObjectAction() const override { return false; }
    bool CanDrop() const override;
    bool CanDuplicate() const override { return IsTableColumn(); }

protected:
    /// ADD and DROP say "COLUMN" before the name.
    virtual bool UsesColumnKeyword() const { return false; }
    virtual QString GetTypeDefinition() const { return GetDataType()->GetScriptText(); }
    virtual QString GetNullClause() const { return IsNotNull() ? "NOT NULL" : ""; }
    virtual QString GetDefaultClause() const { return MakeDefaultClause(GetDefaultValue()); }
    virtual QString GetPrimaryKeyClause() const;
    virtual QString GetExtraClause() const { return {}; }

private:
    QString GetAlterStatement(const QString& action, const QString& tail) const;
    QString TranslateDefault(const TNvFieldSerializationInfo& info) const;

    QString default_ = kNoDefault;
    QString alignment_;
    int displayWidth_ = -1;
    bool notNull_ = false;
    bool inPrimaryKey_ = false;
    bool autoIncrement_ = false;
    bool notNullChanged_ = false;
    bool primaryKeyChanged_ = false;
};

class TMetaFields : public TMetaListOf<TMetaField, kFieldsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaFields, TMetaListOf)

    bool AllowsReorder() const override { return IsOwnerNew(); }
    bool IsPartOfOwnerDefinition() const override { return IsOwnerNew(); }
    bool AllowsItemChanges() const override;
    /// A schema's union of fields is that of its tables.
    bool IncludesInUnion() const override { return AllowsItemChanges(); }
};

} // namespace morvane
