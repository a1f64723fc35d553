#pragma once

#include "platform/data/field.h"

#include <string>
#include <string_view>

namespace morvane {

/// A fetch in two steps of about the same cost, which may run on two threads, the second a row behind the first:
/// keeping the engine's row as it holds it, and making its values.
class TSplitFetch {
public:
    virtual ~TSplitFetch() = default;

    /// Keeps the next row in `stored`, in the cursor's own form, reusing its room. False after the last row.
    virtual bool Keep(std::string& stored) = 0;
    /// Makes a row that Keep gave into values, reusing those of `row`. It touches nothing of the connection, so that it
    /// may run beside Keep.
    virtual void Make(std::string_view stored, TRow& row) const = 0;
};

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
    /// The fetch of the current result set in two steps, where the cursor has them; good until NextResult. A caller
    /// that takes them fetches with them alone.
    virtual TSplitFetch* SplitFetch() { return nullptr; }
};

} // namespace morvane
