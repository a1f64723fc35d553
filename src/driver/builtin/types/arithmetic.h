#pragma once

// Arithmetic that is exact or fails, where SQLite's would slip into doubles or answer NULL.

#include "driver/builtin/types/cell.h"

namespace morvane::builtin {

/// `operation` is one of + - * / %. Both operands are read as `type`, which is whole, decimal or approximate.
/// A quotient of decimals is rounded to the type's scale. The result may borrow from `buffer`.
TCell Calculate(char operation, const TCell& left, const TCell& right, const TSqlType& type, std::string& buffer);

/// Orders two stored decimals by value, without parsing them.
int CompareDecimalTexts(std::string_view left, std::string_view right);

} // namespace morvane::builtin
