/// Which way the parameters of a CALL go, from the routine that it calls.
#pragma once

#include "driver/query_dataset.h"

#include <QHash>

namespace morvane {

class TMetaDatabase;

/// The directions of the parameters that stand alone as arguments of a CALL, by their names without regard to case:
/// `CALL p(:a, :b)` or `CALL p(x = :a)`. Empty for other statements and for a routine that the database does not
/// know. The routine's parameters are read when they are not yet.
QHash<QString, TParamDirection> CallParameterDirections(const QString& sql, TMetaDatabase& database);

} // namespace morvane
