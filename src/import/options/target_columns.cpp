/*
 * Builds the column map of an import from the target's fields, connects it to source columns by
 * name or position, and stores it. `Fill` sets up the columns first; mapping and restoring then
 * change those columns and add none. An empty map value means unmapped throughout, which is why a
 * failed lookup can simply assign an empty text.
 */
#include "import/options/target_columns.h"

#include "core/storage/storage_binder.h"
#include "core/storage/xml_storage.h"
#include "import/options/source_columns.h"
#include "platform/data/dataset.h"

namespace morvane {

namespace {

constexpr char kEmptyAsNullKey[] = "empty_values_regard_as_null";

// `item` is a TOptionStorer or a TOptionRestorer. A column is found by its name; those that the target lacks are
// passed over, and noted where they are mapped.
void BindTargetColumns(auto item, auto& columns) {
    const auto bindColumn = [](auto child, auto& column) {
        child.BindName("name", column.Name);
        child.Bind("map", column.MapValue);
        child.BindUnless(kEmptyAsNullKey, column.EmptyAsNull, true, true);
        // An empty list is left out when storing. Restoring looks for the child regardless, since
        // the stored map may have one.
        if (decltype(child)::Restoring || !column.Replacements.isEmpty())
            child.BindChild("replacements", column.Replacements);
    };
    item.Children("column", columns, bindColumn, [](auto& list, auto child) {
        // `TImportReplacements::Restore` appends, so a column that is found drops its old
        // replacements first. Otherwise loading the same map twice would double them.
        TImportTargetColumn* column = list.Find(child.Key("name"));
        if (column)
            column->Replacements.clear();
        else if (!child.Key("map").isEmpty())
            list.Unknown << child.Key("name");
        return column;
    });
}

} // namespace

void TImportTargetColumns::Fill(const TDataSet& fields, const QStringList& columnNames) {
    clear();
    Unknown.clear();
    // Runs only when no names are given; the loop after it then has nothing to do.
    for (int index = 0; columnNames.isEmpty() && index < fields.FieldCount(); ++index)
        append({.Name = fields.Field(index).FieldName(), .DataType = fields.Field(index).DataType()});
    // The order and spelling of the given names are kept, and a name without a field is left out.
    for (const QString& name : columnNames) {
        if (const TField* field = fields.FindField(name))
            append({.Name = name, .DataType = field->DataType()});
    }
}

// The pointer leads into the list itself, so it must not be kept across a change that adds or
// removes columns.
TImportTargetColumn* TImportTargetColumns::Find(const QString& name) {
    const int index = IndexOfName(Names(), name);
    return index < 0 ? nullptr : &(*this)[index];
}

QStringList TImportTargetColumns::Names() const {
    QStringList names;
    for (const TImportTargetColumn& column : *this)
        names << column.Name;
    return names;
}

bool TImportTargetColumns::AnyMapped() const {
    return !Mapped().isEmpty();
}

// Works on a copy: the full map stays as it is, and the mapped columns keep their order.
TImportTargetColumns TImportTargetColumns::Mapped() const {
    TImportTargetColumns mapped = *this;
    mapped.removeIf([](const TImportTargetColumn& column) { return !column.IsMapped(); });
    return mapped;
}

void TImportTargetColumns::MapByName(const QStringList& sourceColumns) {
    QStringList captions;
    for (const QString& entry : sourceColumns)
        captions << SourceColumnCaption(entry);
    // With "A=Id" and "B=Name", the column "name" matches caption 1 and gets the key "B". Without
    // a match the index is -1, for which `value` returns an empty text, and the column is
    // unmapped.
    for (TImportTargetColumn& column : *this)
        column.MapValue = SourceColumnKey(sourceColumns.value(IndexOfName(captions, column.Name)));
}

void TImportTargetColumns::MapByPosition(const QStringList& sourceColumns) {
    // Columns beyond the end of the source list get an empty text, so an old mapping does not
    // survive there.
    for (qsizetype index = 0; index < size(); ++index)
        (*this)[index].MapValue = SourceColumnKey(sourceColumns.value(index));
}

void TImportTargetColumns::ClearMapValues() {
    Unknown.clear();
    // With no source columns, every position comes out empty.
    MapByPosition({});
}

void TImportTargetColumns::Store(TStorageItem& item) const {
    BindTargetColumns(TOptionStorer(item), *this);
}

void TImportTargetColumns::Restore(const TStorageItem& item) {
    BindTargetColumns(TOptionRestorer(item), *this);
}

void TImportTargetColumns::SaveToFile(const QString& fileName) const {
    StoreToXMLFile(*this, fileName, "columns");
}

void TImportTargetColumns::LoadFromFile(const QString& fileName) {
    try {
        // Only malformed XML gets the message below; other errors pass through unchanged.
        RestoreFromXMLFile(*this, fileName);
    } catch (const EInvalidXML&) {
        throw EError("Error load columns map from " + fileName);
    }
}

} // namespace morvane
