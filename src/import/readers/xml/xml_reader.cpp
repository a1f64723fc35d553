/*
 * Goes through the rows twice: first to learn the column names, only as far as the lookups need,
 * then from the start again for the values. A column is the place of its name in `names_`, and
 * `values_` uses the same numbers. Columns must be looked up before the first record is read,
 * because `values_` gets its size then.
 */
#include "import/readers/xml/xml_reader.h"

#include "import/readers/xml/xml_parser.h"

namespace morvane {

TDocImportXML::TDocImportXML(const QString& fileName, const QString& xpath, TXMLDataLocation location)
    : TDocImport(fileName), rows_(OpenXmlRows(fileName, xpath, location)) {}

QStringList TDocImportXML::ListColumns(bool) {
    while (LearnNamesOfNextRow()) {
    }
    return names_;
}

// Rows may leave values out, so a name is only known to be missing once every row has been seen.
int TDocImportXML::FindColumn(const QString& key) {
    const std::string name = key.toStdString();
    while (!columnOfName_.contains(name) && LearnNamesOfNextRow()) {
    }
    // Without any row no name can be called missing, so every key gets column 0.
    return hasRows_ ? IndexOfName(names_, key) : 0;
}

bool TDocImportXML::LearnNamesOfNextRow() {
    const bool found = rows_->ReadRow([this](const std::string& name, std::string_view) {
        if (columnOfName_.try_emplace(name, names_.size()).second)
            names_ << ToQString(name);
    });
    hasRows_ |= found;
    return found;
}

bool TDocImportXML::ReadRecord() {
    if (!std::exchange(rewound_, true)) {
        rows_->Rewind();
        // The extra place keeps column 0 valid when no names were found.
        values_.resize(names_.size() + 1);
    }
    // Otherwise a value that this row leaves out would still show the previous row's.
    for (const int column : BoundColumns())
        values_[column].clear();
    return rows_->ReadRow([this](const std::string& name, std::string_view text) {
        // If a name repeats within a row, its last value stays.
        if (const auto column = columnOfName_.find(name); column != columnOfName_.end())
            values_[column->second] = ToQString(text);
    });
}

TSourceValue TDocImportXML::ColumnValue(int column) const {
    return {.Text = values_[column]};
}

} // namespace morvane
