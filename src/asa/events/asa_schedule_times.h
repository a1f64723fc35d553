#pragma once

#include "platform/data/date_time.h"

#include <QStringList>

namespace morvane {

class TEngQuery;

enum class TASAIntervalUnit { Hours, Minutes, Seconds };

/// When an event's schedule fires. Each switch says whether the values after it count.
struct TASAScheduleTimes {
    /// The bit of DaysOfMonth that stands for the last day; bit n-1 stands for day n.
    static constexpr quint32 kLastDayOfMonth = 1U << 31;

    /// In the order of the enumeration.
    static QStringList GetIntervalUnitNames() { return {"Hour", "Minute", "Second"}; }

    void LoadFromQuery(const TEngQuery& row);
    QStringList GetClauses() const;
    bool operator==(const TASAScheduleTimes&) const = default;

    bool Recurring = false;
    TTime StartTime = {};
    bool Between = false;
    TTime EndTime = {};
    bool HasStartDate = false;
    TDate StartDate = {};
    bool OnDaysOfWeek = false;
    /// Bit 0 is Sunday.
    quint8 DaysOfWeek = 0;
    bool OnDaysOfMonth = false;
    quint32 DaysOfMonth = 0;
    bool Repeats = false;
    TASAIntervalUnit IntervalUnit = TASAIntervalUnit::Hours;
    int RepeatAmount = 0;
};

} // namespace morvane
