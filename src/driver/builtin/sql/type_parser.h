#pragma once

#include "driver/builtin/catalog/catalog.h"

namespace morvane::builtin {

struct TDeclaredType {
    TSqlType Type;
    /// The row of SYSUSERTYPE, when a domain was named.
    std::optional<TCatalogRow> Domain = {};

    TValue DomainId() const { return Domain ? (*Domain)["type_id"] : TValue(); }
};

/// Reads a data type. A text or binary type without a size gets `defaultLength`.
TDeclaredType ParseType(TTokenStream& tokens, TCatalog& catalog, int defaultLength = 1);

} // namespace morvane::builtin
