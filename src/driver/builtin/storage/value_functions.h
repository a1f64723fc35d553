#pragma once

// The functions that translated statements call where SQLite's own are missing or inexact. Table definitions in
// database files name them, so their names and arguments are a file format.

namespace morvane::builtin {

class TSqliteDatabase;

/// A type is passed as three arguments: its id, width and scale.
///   cast_to(value, type[, column])      calculate(left, right, type, operator)
///   exact_sum(value, type)              single_value(value), which refuses a second row
///   not_null(value, column)
///   abs_exact(value, type)
///   upper_text, lower_text, repeat_text, round_exact, local_now, utc_now, new_id, and the collation "decimal"
void AddValueFunctions(TSqliteDatabase& database);
/// Compares names as SQLite's own NOCASE does, A-Z alone without case, for a file whose catalog cannot be ordered
/// otherwise.
void FoldNamesAsOlderBuildsDid(TSqliteDatabase& database);

} // namespace morvane::builtin
