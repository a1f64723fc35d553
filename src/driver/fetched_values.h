#pragma once

// Conversions that both back ends apply to what they fetch.

#include <QString>

#include <string_view>

namespace morvane {

/// Decodes into the buffer that `text` already has, sized to the bytes of `utf8` or not. A byte order mark is kept, as
/// it is data here.
void AssignUtf8(QString& text, std::string_view utf8);

/// The double with the float's shortest digits, so that a stored 0.1 is not read as 0.10000000149.
double WidenFloat(float value);

} // namespace morvane
