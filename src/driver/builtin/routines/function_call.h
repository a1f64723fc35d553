#pragma once

#include "driver/builtin/sql/expression.h"

namespace morvane::builtin {

class TCatalog;
struct TCatalogRow;

/// The type of a row of SYSPROCPARM.
TSqlType ParameterType(const TCatalogRow& parameter);
/// The user must own the routine, hold DBA authority, or have been granted EXECUTE on it.
void RequireExecute(TCatalog& catalog, const TUser& user, const TCatalogRow& routine);

/// A user's function in an expression: SQLite calls back into the engine, which runs its body.
TExpression UserFunctionCall(TCatalog& catalog, const TUser& user, const TCatalogRow& routine,
                             const std::vector<TExpression>& arguments);

} // namespace morvane::builtin
