#pragma once

#include "core/storage/storage_item.h"
#include "import/options/replacements.h"
#include "platform/data/field.h"

#include <QStringList>

namespace morvane {

/// A column of the target table, and what feeds it.
struct TImportTargetColumn {
    /// Without quotes.
    QString Name;
    TFieldType DataType = ftUnknown;
    /// The key of the source column; empty when there is none.
    QString MapValue;
    /// Whether it is part of what identifies a row in an upsert.
    bool KeyColumn = false;
    bool EmptyAsNull = true;
    TImportReplacements Replacements;

    bool IsMapped() const { return !MapValue.isEmpty(); }
    /// Only a text column can take an empty value as anything but NULL.
    bool IsText() const { return IsStringType(DataType) || IsMemoType(DataType); }
    bool operator==(const TImportTargetColumn&) const = default;
};

/// The column map of an import: every column of the target, in the table's order.
class TImportTargetColumns : public QList<TImportTargetColumn>, public IStorable {
public:
    using QList::QList;

    /// Starts anew with the named columns, typed as the dataset's fields; with all of its fields when no name is given.
    void Fill(const TDataSet& fields, const QStringList& columnNames = {});

    /// Finds the name as it is spelled, else ignoring case; null when the target has no such column.
    TImportTargetColumn* Find(const QString& name);
    QStringList Names() const;
    bool AnyMapped() const;
    TImportTargetColumns Mapped() const;

    /// Both take a list of plain names or key=caption entries, and unmap the columns that find no partner.
    void MapByName(const QStringList& sourceColumns);
    void MapByPosition(const QStringList& sourceColumns);
    void ClearMapValues();

    /// One child "column" each.
    void Store(TStorageItem& item) const override;
    /// Changes only the columns that both the item and the target have, and notes the others that are mapped.
    void Restore(const TStorageItem& item) override;

    /// Column map files (.cmf).
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

    /// The columns that a restored map gave a source and the target lacks: their values would be lost.
    QStringList Unknown;
};

} // namespace morvane
