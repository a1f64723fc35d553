#pragma once

#include "driver/cursor.h"
#include "import/readers/database/table_reader.h"

namespace morvane {

/// Reads the rows of a query on an ODBC source.
class TDocImportODBC : public TTableImport {
public:
    TDocImportODBC(const QString& dataSource, std::unique_ptr<TCursor> cursor)
        : TTableImport(dataSource), cursor_(std::move(cursor)) {
        for (const TFieldDef& column : cursor_->Columns())
            AddColumn(column.Name);
    }

protected:
    bool ReadRecord() override { return cursor_->Fetch(Row()); }

private:
    std::unique_ptr<TCursor> cursor_;
};

} // namespace morvane
