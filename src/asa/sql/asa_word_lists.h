#pragma once

// The words that the editor colours and that need quotes as identifiers, each list separated by commas.

namespace morvane {

extern const char* const kASADataTypeNames;
extern const char* const kASAFunctionNames;
extern const char* const kASAKeywords;

} // namespace morvane
