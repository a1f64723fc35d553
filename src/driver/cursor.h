#pragma once

#include "platform/data/field.h"

namespace morvane {

/// Reads the results of one statement or batch forward, a row at a time, in constant memory.
/// Once its connection has closed, fetching raises EDriverError.
class TCursor {
public:
    virtual ~TCursor() = default;

    /// The columns of the current result set with their origins, also when it has no rows.
    virtual const std::vector<TFieldDef>& Columns() const = 0;
    /// Puts the next row into `row`, reusing its values. False after the last row.
    virtual bool Fetch(TRow& row) = 0;
    /// Skips to the next result set; false when there is none.
    virtual bool NextResult() = 0;
};

} // namespace morvane
