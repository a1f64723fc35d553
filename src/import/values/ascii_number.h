#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace morvane {

/// The number that the whole text spells, whatever the locale. An integer may be given its base.
template <typename TNumber, typename... TBase>
std::optional<TNumber> ParseAsciiNumber(std::string_view text, TBase... base) {
    TNumber number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace morvane
