#pragma once

#include "platform/data/dataset.h"

#include <QStringList>

namespace morvane {

/// Small routines over datasets and their fields.

/// True when it had to put the dataset into edit mode.
bool EnsureEditMode(TDataSet& dataSet);

bool IsBlobField(const TField* field);
bool IsStringField(const TField* field);
TField* FindFirstBlobField(const TDataSet& dataSet);
bool HasBlobField(const TDataSet& dataSet);
QStringList GetFieldNames(const TDataSet& dataSet);
TRow GetFieldValues(const QList<TField*>& fields);

TField& CreateDataSetField(TDataSet& dataSet, TFieldDef def, const QString& displayLabel = {}, bool visible = true);
TField& AddIntegerField(TDataSet& dataSet, const QString& name, const QString& displayLabel = {}, bool visible = true);
TField& AddBooleanField(TDataSet& dataSet, const QString& name, const QString& displayLabel = {}, bool visible = true);
TField& AddStringField(TDataSet& dataSet, const QString& name, const QString& displayLabel, bool visible, int size);

/// Begins a new record with the values of the current one, and leaves it unposted.
void DuplicateCurrentRecord(TDataSet& dataSet);

} // namespace morvane
