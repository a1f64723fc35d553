#pragma once

#include "platform/text/date_mask.h"

namespace morvane {

/// Dates and times from texts, from Unix time, and in the forms that logs and file names use.

/// A mask for reading, in which "AM", "AMP" and "AP" also stand for the half of the day.
TDateMask CompileInputMask(const QString& mask, const TLocale& locale);

/// The value that the start of the text spells by a mask such as "DD.MM.YYYY HH:NN"; nothing when it spells none.
/// For a column of values, compile the mask once instead.
std::optional<TTimestamp> StrToDateTimeByMask(const QString& mask, const QString& text,
                                              const TLocale& locale = TLocale::System());

TTimestamp UnixTimeToLocalDateTime(qint64 seconds);
qint64 LocalDateTimeToUnixTime(const TTimestamp& value);

/// The present local time by a date mask.
QString FormatNow(const QString& mask);
/// The present local time in the user's short date and long time formats.
QString NowText();

} // namespace morvane
