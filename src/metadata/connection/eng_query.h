#pragma once

#include "metadata/connection/eng_result_object.h"

namespace morvane {

/// A read-only query for catalog rows and single values. Its failures are raised. Column names ignore case, and a
/// column that the result lacks reads as NULL.
class TEngQuery : public TEngResultObject {
public:
    explicit TEngQuery(TEngConnection* connection);

    void Open();
    /// Runs the text without reading a result; answers the rows that it changed.
    qint64 Execute();

    bool Bof() const { return DataSet().Bof(); }
    bool Eof() const { return DataSet().Eof(); }
    void First() { DataSet().First(); }
    void Last() { DataSet().Last(); }
    void Prior() { DataSet().Prior(); }
    void Next() { DataSet().Next(); }
    /// From 1.
    qint64 RecNo() const { return DataSet().RecordIndex() + 1; }
    qint64 RecordCount() { return DataSet().RecordCount(); }

    int FieldCount() const { return DataSet().FieldCount(); }
    QString FieldName(int index) const { return DataSet().Field(index).FieldName(); }
    /// -1 when there is no such column.
    int FieldIndex(const QString& name) const;
    bool FieldExists(const QString& name) const { return FieldIndex(name) >= 0; }

    const TValue& FieldValue(int index) const;
    QString FieldAsString(int index) const { return FieldValue(index).ToText(); }
    bool FieldIsNull(int index) const { return FieldValue(index).IsNull(); }

    const TValue& FieldByName(const QString& name) const { return FieldValue(FieldIndex(name)); }
    bool FieldByNameIsNull(const QString& name) const { return FieldByName(name).IsNull(); }
    QString FieldByNameAsString(const QString& name) const { return FieldByName(name).ToText(); }
    /// The default stands for NULL and for what is not a number.
    qint64 FieldByNameAsInt64(const QString& name, qint64 defaultValue = 0) const;
    int FieldByNameAsInteger(const QString& name, int defaultValue = 0) const;
    /// The default stands for NULL. A number is true unless it is 0; a text is false.
    bool FieldByNameAsBoolean(const QString& name, bool defaultValue = false) const;
};

} // namespace morvane
