/// Tells grids and data editors what the object model knows about the table column behind a field of a result.
#pragma once

#include "metadata/tables/table.h"

namespace morvane {

class TDataSet;

/// A foreign key whose columns are all in a result, so that their values can be picked from the referenced table.
struct TDatasetLookupInfo {
    QString SelectText;
    QString ReferencedTableName;
    QString Caption;
    /// These two go in pairs, in the order of the key's columns.
    std::vector<TField*> DatasetFields;
    QStringList KeyFields;
};

using TDatasetLookupInfos = std::vector<TDatasetLookupInfo>;

/// Without a database, only the field's own type tells anything.
class TEngDatasetMetadata {
public:
    explicit TEngDatasetMetadata(TMetaDatabase* database = nullptr) { SetDatabase(database); }
    virtual ~TEngDatasetMetadata() = default;

    TMetaDatabase* GetDatabase() const;
    void SetDatabase(TMetaDatabase* database);
    /// Null for an expression, and for a column of a table that the catalog does not list. A table that the object
    /// model has not read yet is read here, once: its columns, keys and indexes.
    virtual TMetaField* FindTableColumn(const TField& field) const;

    bool IsBinaryField(const TField& field) const;
    bool IsXMLField(const TField& field) const;
    bool IsCurrencyField(const TField& field) const { return field.DataType() == ftCurrency; }
    bool IsInPrimaryKey(const TField& field) const { return Ask(field, &TMetaField::IsInPrimaryKey); }
    bool IsAutoIncrement(const TField& field) const { return Ask(field, &TMetaField::IsAutoIncrement); }
    bool IsForeignKeyColumn(const TField& field) const { return Ask(field, &TMetaField::IsForeignKeyColumn); }
    bool IsComputed(const TField& field) const { return Ask(field, &TMetaField::IsComputed); }
    bool IsNotNull(const TField& field) const { return Ask(field, &TMetaField::IsNotNull); }
    bool HasValueList(const TField& field) const { return AskType(field, &TMetaDataType::HasValueList); }
    bool HasValueSet(const TField& field) const { return AskType(field, &TMetaDataType::HasValueSet); }
    /// Empty unless the column has a value list or a value set.
    QStringList GetValueList(const TField& field) const;

    /// The lookup through a foreign key that has this column alone.
    std::optional<TDatasetLookupInfo> GetLookupQuery(TField& field) const;
    /// A column serves one lookup; keys with more columns win.
    TDatasetLookupInfos GetLookupInfos(const TDataSet& dataSet) const;

    /// A new table with a column for each of the named fields that the filter takes; no names mean all fields.
    TOwned<TMetaTable> CreateTableFromDataset(const TDataSet& dataSet, const QString& tableName,
                                              const QStringList& fieldNames = {},
                                              const std::function<bool(const TField&)>& filter = {}) const;

private:
    bool Ask(const TField& field, bool (TMetaField::*question)() const) const;
    bool AskType(const TField& field, bool (TMetaDataType::*question)() const) const;
    TMetaFieldContainer* LoadedContainer(TMetaDatabase& database, const QString& name) const;

    TMetaObjectLink database_;
    /// The tables that were read for this metadata, or looked for in vain; each is asked of the catalog once.
    mutable QSet<QString> read_;
};

} // namespace morvane
