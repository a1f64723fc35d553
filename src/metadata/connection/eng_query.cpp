/*
 * Reads catalog rows and single values through a read-only driver dataset, with the link check of
 * BeginRun before each run. A lookup by name turns a missing column into the index -1, and
 * FieldValue turns that into a null value, so the typed getters fall back on their defaults
 * instead of raising.
 */
#include "metadata/connection/eng_query.h"

namespace morvane {

TEngQuery::TEngQuery(TEngConnection* connection) : TEngResultObject(connection) {
    SetParamCheck(false);
    DataSet().SetReadOnly(true);
}

void TEngQuery::Open() {
    BeginRun();
    DataSet().Open();
}

qint64 TEngQuery::Execute() {
    BeginRun();
    DataSet().ExecSQL();
    return DataSet().RowsAffected();
}

int TEngQuery::FieldIndex(const QString& name) const {
    const TField* field = DataSet().FindField(name);
    return field ? field->Index() : -1;
}

const TValue& TEngQuery::FieldValue(int index) const {
    // Static because a reference to it is returned and must outlive the call.
    static const TValue null;
    return index >= 0 && index < FieldCount() ? DataSet().Value(index) : null;
}

qint64 TEngQuery::FieldByNameAsInt64(const QString& name, qint64 defaultValue) const {
    const TValue& value = FieldByName(name);
    if (value.IsNumber() || value.Kind() == TValueKind::Boolean)
        return value.ToInteger();
    bool isNumber = false;
    // The text must be a number as a whole: "42" gives 42, while "42 rows" and an empty text give
    // the default.
    const qint64 number = value.ToText().toLongLong(&isNumber);
    return isNumber ? number : defaultValue;
}

int TEngQuery::FieldByNameAsInteger(const QString& name, int defaultValue) const {
    return static_cast<int>(FieldByNameAsInt64(name, defaultValue));
}

bool TEngQuery::FieldByNameAsBoolean(const QString& name, bool defaultValue) const {
    const TValue& value = FieldByName(name);
    if (value.IsNull())
        return defaultValue;
    return (value.IsNumber() || value.Kind() == TValueKind::Boolean) && value.ToBoolean();
}

} // namespace morvane
