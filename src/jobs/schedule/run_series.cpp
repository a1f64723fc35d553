#include "jobs/schedule/run_series.h"

#include <algorithm>
#include <numeric>

namespace morvane {
namespace {

constexpr qint64 kSecondsPerDay = 86'400;
constexpr TDate kFirstDay{1, 1, 1};
constexpr TDate kLastDay{9999, 12, 31};

} // namespace

int MinutesPerPeriod(TRepeatPeriod period) {
    constexpr int kMinutes[] = {1, 60, 1440, 10080, 43200};
    return kMinutes[std::clamp(period, rpMinutes, rpMonths)];
}

qint64 PeriodsBetween(TDate first, TDate second, TRepeatPeriod period) {
    if (second < first)
        std::swap(first, second);
    if (period != rpMonths)
        return qint64(second.Serial() - first.Serial()) * MinutesPerPeriod(rpDays) / MinutesPerPeriod(period);
    const int months = (second.Year - first.Year) * 12 + second.Month - first.Month;
    return first.ToQt().addMonths(months) > second.ToQt() ? months - 1 : months;
}

TTimestamp AddSeconds(const TTimestamp& moment, qint64 seconds) {
    const qint64 origin = kFirstDay.Serial();
    const qint64 total =
        (moment.Date.Serial() - origin) * kSecondsPerDay + moment.Time.MicrosecondsOfDay() / 1'000'000 + seconds;
    const qint64 kept = std::clamp<qint64>(total, 0, (kLastDay.Serial() - origin + 1) * kSecondsPerDay - 1);
    return {TDate::FromSerial(int(origin + kept / kSecondsPerDay)),
            TTime::FromMicrosecondsOfDay(kept % kSecondsPerDay * 1'000'000 + moment.Time.Microsecond)};
}

TTimestamp TRunSeries::Run(qint64 index) const {
    if (Period != rpMonths)
        return AddSeconds(First, index * Stride * MinutesPerPeriod(Period) * 60);
    const qint64 months = std::min(index * Stride, PeriodsBetween(First.Date, kLastDay, rpMonths));
    return {TDate::FromQt(First.Date.ToQt().addMonths(int(months))), First.Time};
}

qint64 TRunSeries::CountUntil(const TTimestamp& moment) const {
    qint64 low = 0;
    for (qint64 high = Count; low < high;) {
        const qint64 middle = std::midpoint(low, high);
        if (Run(middle) <= moment)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace morvane
