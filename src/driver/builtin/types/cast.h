#pragma once

// The one way in which a value becomes a value of a type: for INSERT, UPDATE, LOAD TABLE, parameters and CAST.

#include "driver/builtin/types/cell.h"

namespace morvane::builtin {

/// Rounds to the type's scale, and raises for what is no such value, is out of range or is too long.
/// The result borrows from `cell` or from `buffer`.
TCell Cast(const TCell& cell, const TSqlType& type, std::string& buffer);
/// The same, naming the column in its failures.
TCell CastForColumn(const TCell& cell, const TSqlType& type, std::string& buffer, QStringView column);
/// The cast of the value's cell, which is spelled into `spelled` where the value's kind is not the type's own.
TCell CastValue(const TValue& value, const TSqlType& type, std::string& spelled, std::string& buffer);
TCell CastValueForColumn(const TValue& value, const TSqlType& type, std::string& spelled, std::string& buffer,
                         QStringView column);

// The steps of a cast, for a cell that is not NULL. `type` only words the failure.
qint64 IntegerOf(const TCell& cell, const TSqlType& type);
double DoubleOf(const TCell& cell, const TSqlType& type);
TDecimal DecimalOf(const TCell& cell, const TSqlType& type);
TTimestamp TimestampOf(const TCell& cell, const TSqlType& type);
TTime TimeOf(const TCell& cell, const TSqlType& type);

} // namespace morvane::builtin
