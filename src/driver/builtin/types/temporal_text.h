#pragma once

// Dates and times as text. The stored form is ISO with a fraction of six digits or none, so it sorts as it stands.

#include "platform/data/date_time.h"

#include <string>
#include <string_view>

namespace morvane::builtin {

/// Year, month and day, separated by "-" or "/" or not at all, and an optional time.
std::optional<TTimestamp> ParseTimestamp(std::string_view text);
/// A time, or the time of a timestamp.
std::optional<TTime> ParseTime(std::string_view text);
/// Only the one form that the engine stores, "2024-03-18 05:16:51.250000" or a head of it up to the date or the
/// seconds, and a valid value: the general parser, which takes every other form, costs more, and imports and fetches
/// read such values row by row.
std::optional<TTimestamp> ParseStoredTimestamp(std::string_view text);
/// The same for a time: "05:16:51.250000" or "05:16:51".
std::optional<TTime> ParseStoredTime(std::string_view text);

void AppendStored(std::string& out, const TDate& date);
void AppendStored(std::string& out, const TTime& time);
void AppendStored(std::string& out, const TTimestamp& moment);

} // namespace morvane::builtin
