#pragma once

// The values that literals spell, in statements and in load files.

#include "driver/builtin/sql/lexer.h"
#include "driver/builtin/types/cell.h"

namespace morvane::builtin {

/// Resolves `\\`, `\n` and `\xHH`. Any other backslash stands for itself.
void ResolveEscapes(std::string& utf8);
/// Turns "0x" and hexadecimal digits into their bytes; false, with the text unchanged, when it is no such text.
bool ResolveHexadecimal(std::string& text);

/// A string, number or binary token as a cell that may borrow from `buffer`. A decimal is a text, to stay exact.
TCell LiteralCell(const TToken& token, bool negated, std::string& buffer);
TValue LiteralValue(const TToken& token, bool negated = false);

} // namespace morvane::builtin
