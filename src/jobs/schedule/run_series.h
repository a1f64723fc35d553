/// Evenly spaced runs, worked out by their number and never listed.
#pragma once

#include "platform/data/date_time.h"

namespace morvane {

enum TRepeatPeriod { rpMinutes, rpHours, rpDays, rpWeeks, rpMonths };

/// A month counts as 30 days here.
int MinutesPerPeriod(TRepeatPeriod period);
/// Whole periods between two days, in either order; months are those of the calendar.
qint64 PeriodsBetween(TDate first, TDate second, TRepeatPeriod period);
TTimestamp AddSeconds(const TTimestamp& moment, qint64 seconds);

/// Times are those of the wall clock, so a daily run keeps its hour when daylight saving begins.
struct TRunSeries {
    TTimestamp First;
    TRepeatPeriod Period = rpDays;
    /// Periods from one run to the next.
    qint64 Stride = 1;
    qint64 Count = 0;

    /// A day that its month lacks becomes the month's last.
    TTimestamp Run(qint64 index) const;
    /// How many runs lie at or before the moment.
    qint64 CountUntil(const TTimestamp& moment) const;
};

} // namespace morvane
