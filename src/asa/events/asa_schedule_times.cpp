#include "asa/events/asa_schedule_times.h"

#include "metadata/connection/eng_query.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr const char* kUnitKeywords[] = {"HOURS", "MINUTES", "SECONDS"};
constexpr const char* kWeekdays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr int kLongestMonth = 31;

TASAIntervalUnit UnitFromCode(const QString& code) {
    const qsizetype index = QStringList{"HH", "NN", "SS"}.indexOf(code.toUpper());
    return static_cast<TASAIntervalUnit>(std::max<qsizetype>(index, 0));
}

QStringList Weekdays(quint8 mask) {
    QStringList days;
    for (size_t day = 0; day < std::size(kWeekdays); ++day) {
        if (mask >> day & 1)
            days.append(Format("'%s'", kWeekdays[day]));
    }
    return days;
}

QStringList MonthDays(quint32 mask) {
    QStringList days;
    if (mask & TASAScheduleTimes::kLastDayOfMonth)
        days.append("0");
    for (int day = 1; day <= kLongestMonth; ++day) {
        if (mask >> (day - 1) & 1)
            days.append(QString::number(day));
    }
    return days;
}

} // namespace

void TASAScheduleTimes::LoadFromQuery(const TEngQuery& row) {
    Recurring = row.FieldByNameAsBoolean("recurring");
    StartTime = row.FieldByName("start_time").ToTime();
    Between = !row.FieldByNameIsNull("stop_time");
    EndTime = row.FieldByName("stop_time").ToTime();
    HasStartDate = !row.FieldByNameIsNull("start_date");
    StartDate = row.FieldByName("start_date").ToDate();
    OnDaysOfWeek = !row.FieldByNameIsNull("days_of_week");
    DaysOfWeek = static_cast<quint8>(row.FieldByNameAsInteger("days_of_week"));
    OnDaysOfMonth = !row.FieldByNameIsNull("days_of_month");
    DaysOfMonth = static_cast<quint32>(row.FieldByNameAsInt64("days_of_month"));
    Repeats = !row.FieldByNameIsNull("interval_units");
    IntervalUnit = UnitFromCode(row.FieldByNameAsString("interval_units"));
    RepeatAmount = row.FieldByNameAsInteger("interval_amt");
}

QStringList TASAScheduleTimes::GetClauses() const {
    QStringList clauses{Between ? Format("BETWEEN '%s' AND '%s'", StartTime.ToIso(0), EndTime.ToIso(0))
                                : Format("START TIME '%s'", StartTime.ToIso(0))};
    if (Repeats)
        clauses.append(Format("EVERY %d %s", RepeatAmount, kUnitKeywords[static_cast<int>(IntervalUnit)]));
    QStringList days = Weekdays(OnDaysOfWeek ? DaysOfWeek : 0);
    if (days.isEmpty() && OnDaysOfMonth)
        days = MonthDays(DaysOfMonth);
    if (!days.isEmpty())
        clauses.append(Format("ON (%s)", days.join(", ")));
    if (HasStartDate)
        clauses.append(Format("START DATE '%s'", StartDate.ToIso()));
    return clauses;
}

} // namespace morvane
