#pragma once

#include "platform/data/memory_table.h"
#include "sqltext/extract/extract_source.h"

namespace morvane {

/// An extraction source over rows in memory. Columns keep their names, and those that begin with "K" are keys.
struct TTestRows {
    TTestRows(const std::vector<TFieldDef>& fields, std::vector<TRow> rows) : Table(fields, std::move(rows)) {
        for (const TFieldDef& field : fields)
            Source.AddColumn(field.Name, field.DataType, true, field.Name.startsWith(u'K'), field.Name);
    }

    TMemoryTable Table;
    TDatasetExtractSource Source{Table};
};

} // namespace morvane
