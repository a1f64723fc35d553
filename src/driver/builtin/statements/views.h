#pragma once

#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {

/// Makes a change to a table or view, then compiles again the views that stood on it and those that are invalid.
/// A view that no longer compiles becomes invalid, until a later change mends it.
void ChangeUnderViews(TStatement& statement, const TTableDef& table, const std::function<void()>& change);

/// Removes a table or view of any kind, with its rows and the foreign keys that point at it.
void DropTable(TStatement& statement, const TTableDef& table);

} // namespace morvane::builtin
