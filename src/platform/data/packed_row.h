/// A row's values packed into one block of bytes, for tables that hold many rows.
#pragma once

#include "platform/data/value.h"

#include <cstddef>
#include <memory>

namespace morvane {

/// Holds every value exactly as it was, in a fraction of the memory of a row of values: small integers take a few
/// bytes and a text of Latin-1 characters one byte a character.
class TPackedRow {
public:
    TPackedRow() = default;
    explicit TPackedRow(const TRow& row);

    /// The values, as many as were packed.
    TRow Unpack() const;
    void UnpackInto(TRow& row) const;

private:
    std::unique_ptr<std::byte[]> data_;
};

} // namespace morvane
