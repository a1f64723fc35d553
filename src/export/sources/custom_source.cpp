/*
 * Keeps the columns of a custom source and a record counter, and leaves the values and the end of
 * the data to the two handlers. First resets the counter, Next asks for the end, and GetValue
 * reads the current record.
 */
#include "export/sources/custom_source.h"

namespace morvane {

TExportCustomColumn& TExportCustomSource::AddColumn() {
    TExportCustomColumn& column = columns_.emplace_back();
    // SetColumnName leaves the name empty when it is taken, so the loop runs on: with "column0"
    // present, the result is "Column1".
    for (int number = 0; column.name_.isEmpty(); ++number)
        SetColumnName(column, "Column" + QString::number(number));
    column.Caption = column.name_;
    return column;
}

void TExportCustomSource::SetColumnName(TExportCustomColumn& column, const QString& name) {
    if (!name.isEmpty() && !FindColumn(name))
        column.name_ = name;
}

TExportCustomColumn* TExportCustomSource::FindColumn(const QString& name) {
    for (TExportCustomColumn& column : columns_) {
        if (column.name_.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

void TExportCustomSource::First() {
    recNo_ = 1;
    eof_ = false;
}

void TExportCustomSource::Next() {
    if (!eof_ && OnGetNextRecord)
        OnGetNextRecord(recNo_, eof_);
    if (!eof_)
        ++recNo_;
}

QString TExportCustomSource::GetValue(int column) const {
    TValue value;
    if (OnGetColumnValue)
        OnGetColumnValue(recNo_, columns_.at(column), value);
    return value.ToText();
}

} // namespace morvane
