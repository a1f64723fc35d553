/*
 * Runs a statement to its end and hands back its fields and rows as a memory table that outlives
 * the query.
 */
#include "tools/designer/data_rows.h"

#include "metadata/connection/eng_dataset.h"
#include "platform/data/memory_table.h"

namespace morvane {

std::unique_ptr<TMemoryTable> ReadAllRows(TEngConnection& connection, const QString& statement) {
    TEngDataset query(&connection);
    query.SetSQL(statement);
    query.Open();
    // Raised before the fields are read, so that a failed statement does not pass for an empty
    // table.
    query.RaiseError();
    std::vector<TFieldDef> fields;
    for (int index = 0; index < query.GetFieldCount(); ++index)
        fields.push_back(query.GetField(index).Def());
    std::vector<TRow> rows;
    for (TDataSet& data = query.DataSet(); !data.Eof(); data.Next()) {
        TRow row;
        for (int index = 0; index < data.FieldCount(); ++index)
            row.push_back(data.Value(index));
        rows.push_back(std::move(row));
    }
    return std::make_unique<TMemoryTable>(fields, std::move(rows));
}

} // namespace morvane
