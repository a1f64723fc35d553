/*
 * Looks through the fields of a dataset, adds fields to it and copies its current record. Fields
 * are visited by index, in the dataset's own order. The helpers that add a typed field all go
 * through CreateDataSetField, which sets the label and the visibility.
 */
#include "core/data/dataset_routines.h"

namespace morvane {

bool EnsureEditMode(TDataSet& dataSet) {
    // False tells the caller that editing was already under way, so that it can leave ending the
    // edit to whoever began it.
    if (dataSet.IsEditing())
        return false;
    dataSet.Edit();
    return true;
}

bool IsBlobField(const TField* field) {
    // A null field is accepted and counts as no blob.
    return field && field->IsBlob();
}

bool IsStringField(const TField* field) {
    return field && IsStringType(field->DataType());
}

TField* FindFirstBlobField(const TDataSet& dataSet) {
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        if (dataSet.Field(index).IsBlob())
            return &dataSet.Field(index);
    }
    // Null means that no field is a blob; HasBlobField relies on this.
    return nullptr;
}

bool HasBlobField(const TDataSet& dataSet) {
    return FindFirstBlobField(dataSet) != nullptr;
}

QStringList GetFieldNames(const TDataSet& dataSet) {
    QStringList names;
    for (int index = 0; index < dataSet.FieldCount(); ++index)
        names.append(dataSet.Field(index).FieldName());
    return names;
}

// The values keep the order of the list. Its pointers are followed unchecked, so none may be null.
TRow GetFieldValues(const QList<TField*>& fields) {
    TRow values;
    for (const TField* field : fields)
        values.push_back(field->Value());
    return values;
}

TField& CreateDataSetField(TDataSet& dataSet, TFieldDef def, const QString& displayLabel, bool visible) {
    // The definition is moved into the dataset, and the returned reference is to the field made
    // there, so callers can go on setting it up.
    TField& field = dataSet.AddField(std::move(def));
    field.SetDisplayLabel(displayLabel);
    field.SetVisible(visible);
    return field;
}

TField& AddIntegerField(TDataSet& dataSet, const QString& name, const QString& displayLabel, bool visible) {
    return CreateDataSetField(dataSet, {name, ftInteger}, displayLabel, visible);
}

TField& AddBooleanField(TDataSet& dataSet, const QString& name, const QString& displayLabel, bool visible) {
    return CreateDataSetField(dataSet, {name, ftBoolean}, displayLabel, visible);
}

TField& AddStringField(TDataSet& dataSet, const QString& name, const QString& displayLabel, bool visible, int size) {
    return CreateDataSetField(dataSet, {name, ftWideString, size}, displayLabel, visible);
}

void DuplicateCurrentRecord(TDataSet& dataSet) {
    // All values are taken before Insert, because afterwards the current record is the new one and
    // the old values could not be read from it.
    TRow values;
    for (int index = 0; index < dataSet.FieldCount(); ++index)
        values.push_back(dataSet.Value(index));
    dataSet.Insert();
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        // Read-only fields keep what Insert gave them. The index still counts them, so values and
        // fields stay in step.
        if (!dataSet.Field(index).Def().ReadOnly)
            dataSet.SetValue(index, std::move(values[index]));
    }
}

} // namespace morvane
