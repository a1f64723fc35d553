/*
 * Leads from a field of a result to its column in the object model, and answers questions, builds
 * lookups and drafts tables from there. FindTableColumn takes the field's origin from the dataset
 * and has LoadedContainer supply the table, reading it from the catalog when needed. Ask, AskType
 * and the lookup methods build on that, and treat a null column as "not known" rather than as an
 * error. The set read_ is the state they share; it keeps a table from being read again for its
 * next field.
 */
#include "metadata/data/dataset_metadata.h"

#include "metadata/connection/eng_dataset.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"

#include <algorithm>

namespace morvane {

namespace {

using TShownColumns = QHash<const TMetaField*, TField*>;

/// Nothing unless every column of the key is shown.
std::optional<TDatasetLookupInfo> MakeLookup(const TMetaForeignKey& key, const TShownColumns& shown) {
    TDatasetLookupInfo info = {"SELECT * FROM " + key.GetReferencedTableScriptName(),
                               key.GetReferencedTableName(),
                               key.GetReferencedTableName(),
                               {},
                               {}};
    // A column that is not shown yields a null field here, which the check after the loop rejects.
    // For a key on (a, b) with only a shown, DatasetFields becomes {a, null} and there is no
    // lookup. A key without loaded parts is rejected too, by the test for empty.
    for (const TMetaForeignKeyPart* part : key.GetParts()->Items()) {
        info.DatasetFields.push_back(shown.value(part->GetField()));
        info.KeyFields << part->GetPairedColumnName();
    }
    if (info.DatasetFields.empty() || std::ranges::count(info.DatasetFields, nullptr) > 0)
        return std::nullopt;
    return info;
}

// A null column, or a table without a key list, gives an empty vector, so callers can loop without
// checks of their own.
std::vector<TMetaForeignKey*> ForeignKeysBeside(const TMetaField* column) {
    const TMetaTable* table = column ? column->GetTable() : nullptr;
    return table && table->GetForeignKeys() ? table->GetForeignKeys()->Items() : std::vector<TMetaForeignKey*>();
}

} // namespace

TMetaDatabase* TEngDatasetMetadata::GetDatabase() const {
    return As<TMetaDatabase>(database_.GetObject());
}

void TEngDatasetMetadata::SetDatabase(TMetaDatabase* database) {
    database_.SetObject(database);
}

TMetaField* TEngDatasetMetadata::FindTableColumn(const TField& field) const {
    const TNvFieldInfo origin = TEngDataset::GetFieldInfo(field);
    TMetaDatabase* database = origin.IsAssigned() ? GetDatabase() : nullptr;
    const TMetaFieldContainer* container = database ? LoadedContainer(*database, origin.TableName) : nullptr;
    return container ? container->FindField(origin.ColumnName) : nullptr;
}

TMetaFieldContainer* TEngDatasetMetadata::LoadedContainer(TMetaDatabase& database, const QString& name) const {
    TMetaFieldContainer* container = database.AsFieldContainer(name);
    // Without a connection the name is not recorded, so the table can still be read once the
    // database is connected.
    if (!database.IsConnected() || read_.contains(name))
        return container;
    // Recorded before the attempt, so that a read that fails is not repeated for the other fields
    // of the same table.
    read_.insert(name);
    // A query may name a table before anyone opened its node in the tree: the grid still wants its keys and types.
    try {
        // Loading the names may bring up the table; if not, container stays null, the loop below
        // has nothing to visit and null is returned.
        if (!container) {
            database.LoadTablesAndViews(rfNames);
            container = database.AsFieldContainer(name);
        }
        for (TMetaObjectList* list : container ? container->GetChildMetaLists() : std::vector<TMetaObjectList*>()) {
            const bool wanted = list->HoldsKind(TMetaField::StaticClass()) ||
                                list->HoldsKind(TMetaForeignKey::StaticClass()) ||
                                list->HoldsKind(TMetaIndex::StaticClass());
            if (!wanted || list->IsFullyLoaded())
                continue;
            // The columns of a key or an index are the items' own children.
            list->Refresh(rfDetails);
            list->LoadChildrenOfItems(rfDetails | rfChildren);
        }
    } catch (const EError&) {
        // The rows show all the same, without the marks, lookups and editors that the catalog would have given.
    }
    return container;
}

// False also means that the column is not known, so a false IsNotNull does not prove that the
// column takes nulls.
bool TEngDatasetMetadata::Ask(const TField& field, bool (TMetaField::*question)() const) const {
    const TMetaField* column = FindTableColumn(field);
    return column && (column->*question)();
}

bool TEngDatasetMetadata::AskType(const TField& field, bool (TMetaDataType::*question)() const) const {
    const TMetaField* column = FindTableColumn(field);
    return column && (column->GetDataType()->*question)();
}

bool TEngDatasetMetadata::IsBinaryField(const TField& field) const {
    // Once a database is set, the catalog's type decides alone: a blob field whose column is not
    // found is then not binary. The field's own type counts only without a database.
    return GetDatabase() ? AskType(field, &TMetaDataType::IsBinaryType) : field.IsBlob();
}

bool TEngDatasetMetadata::IsXMLField(const TField& field) const {
    return GetDatabase() ? AskType(field, &TMetaDataType::IsXMLType) : field.IsBlob();
}

QStringList TEngDatasetMetadata::GetValueList(const TField& field) const {
    // Either question is true only when the column was found, which is why the result is used
    // without a null check.
    return HasValueList(field) || HasValueSet(field) ? FindTableColumn(field)->GetValueList() : QStringList();
}

std::optional<TDatasetLookupInfo> TEngDatasetMetadata::GetLookupQuery(TField& field) const {
    const TMetaField* column = FindTableColumn(field);
    for (const TMetaForeignKey* key : ForeignKeysBeside(column)) {
        // The map holds this one column, so a key on (a, b) fails in MakeLookup and only a key on
        // the column alone can match. The first match is taken.
        if (auto lookup = MakeLookup(*key, {{column, &field}}))
            return lookup;
    }
    return std::nullopt;
}

TDatasetLookupInfos TEngDatasetMetadata::GetLookupInfos(const TDataSet& dataSet) const {
    TShownColumns unused;
    std::vector<TMetaForeignKey*> keys;
    QSet<const TMetaTable*> tables;
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        const TMetaField* column = FindTableColumn(dataSet.Field(index));
        // When two fields show the same column, the first one stands for it.
        if (!column || unused.contains(column))
            continue;
        unused.insert(column, &dataSet.Field(index));
        // The keys of a table are collected at its first shown column; collecting them again at
        // the next would list them twice.
        if (!tables.contains(column->GetTable()))
            std::ranges::copy(ForeignKeysBeside(column), std::back_inserter(keys));
        tables << column->GetTable();
    }
    // Longest keys first, and keys of equal length stay in the order collected. With keys on (a)
    // and (a, b) and both columns shown, (a, b) goes first and uses up a and b, so the key on (a)
    // finds its column gone and gives no lookup.
    std::ranges::stable_sort(keys, std::greater(),
                             [](const TMetaForeignKey* key) { return key->GetParts()->GetCount(); });

    TDatasetLookupInfos lookups;
    for (const TMetaForeignKey* key : keys) {
        if (auto lookup = MakeLookup(*key, unused)) {
            lookups.push_back(std::move(*lookup));
            for (const TMetaForeignKeyPart* part : key->GetParts()->Items())
                unused.remove(part->GetField());
        }
    }
    return lookups;
}

TOwned<TMetaTable> TEngDatasetMetadata::CreateTableFromDataset(const TDataSet& dataSet, const QString& tableName,
                                                               const QStringList& fieldNames,
                                                               const std::function<bool(const TField&)>& filter) const {
    TOwned<TMetaTable> table = GetDBACoreClassManager().CreateObject<TMetaTable>(GetDatabase());
    table->SetName(tableName);
    const qsizetype count = fieldNames.isEmpty() ? dataSet.FieldCount() : fieldNames.size();
    for (int index = 0; index < count; ++index) {
        // A name that matches no field gives null and is skipped, so the table may end up with
        // fewer columns than names.
        const TField* field = fieldNames.isEmpty() ? &dataSet.Field(index) : dataSet.FindField(fieldNames[index]);
        if (field && (!filter || filter(*field)))
            table->GetFields()->AddNew()->AssignFromDatasetField(field->Def());
    }
    return table;
}

} // namespace morvane
