// Events and their schedules. They are listed and scripted, and do not fire.

#include "driver/builtin/objects/object_kind.h"
#include "driver/builtin/types/cast.h"

namespace morvane::builtin {
namespace {

// The days 1 to 31 take the bits 0 to 30, which leaves bit 31 for the last day of the month.
constexpr int kLastDayBit = 31;

// Both strings are working storage for the conversion and end with this call, so the value to keep
// is made by StoredValue within the same expression.
TValue ReadTemporal(TTokenStream& tokens, const TSqlType& type) {
    std::string text, stored;
    return StoredValue(Cast(ToCell(tokens.String(), text), type, stored));
}

// Takes a full name or a beginning of it of three letters or more, in any case: 'tue' and 'Tues'
// give 2, while 'Tu' and 'Tuesdays' are refused. Three letters are enough to tell the seven names
// apart. Sunday is 0.
int ReadWeekday(TTokenStream& tokens) {
    static const QStringList kDays{"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    const QString name = tokens.String();
    for (int day = 0; day < kDays.size(); ++day)
        if (name.size() >= 3 && kDays[day].startsWith(name, Qt::CaseInsensitive))
            return day;
    Fail(kErrorRefused, "Invalid day of the week '%s'", name);
}

/// Day 0 is the last of the month.
int ReadMonthDay(TTokenStream& tokens) {
    const qint64 day = tokens.Integer();
    if (day < 0 || day > 31)
        Fail(kErrorRefused, "Invalid day of the month %d", day);
    // Day 1 gives bit 0, day 31 gives bit 30, and day 0 gives bit 31.
    return day == 0 ? kLastDayBit : int(day) - 1;
}

// The caller has already taken the opening parenthesis. The first entry decides whether the whole
// list is read as weekdays or as days of the month, and so which column gets the mask.
void ReadDays(TTokenStream& tokens, TColumnValues& schedule) {
    const bool areWeekdays = tokens.Peek().Kind == TToken::tkString;
    // The mask has 64 bits so that bit 31 stays a positive number. ('Mon', 'Wed') gives 2 + 8 =
    // 10, and (1, 0) gives 1 + 2147483648. A repeated day sets the same bit again.
    qint64 mask = 0;
    do
        mask |= qint64(1) << (areWeekdays ? ReadWeekday(tokens) : ReadMonthDay(tokens));
    while (tokens.Accept(","));
    tokens.Expect(")");
    schedule.emplace_back(areWeekdays ? "days_of_week" : "days_of_month", mask);
}

// The clauses are read in one fixed order: times, EVERY, ON, START DATE. Only the start time is
// required, and a column whose clause is missing is left out of the result.
TColumnValues ReadScheduleTimes(TTokenStream& tokens) {
    TColumnValues schedule;
    const bool isRange = tokens.ExpectOneOf({"BETWEEN", "START TIME"}) == 0;
    schedule.emplace_back("start_time", ReadTemporal(tokens, btTime));
    if (isRange) {
        tokens.Expect("AND");
        schedule.emplace_back("stop_time", ReadTemporal(tokens, btTime));
    }
    // This only looks ahead, so it must come before the two Accept calls that take these phrases.
    schedule.emplace_back("recurring", tokens.IsAny({"EVERY", "ON ("}));
    if (tokens.Accept("EVERY")) {
        schedule.emplace_back("interval_amt", tokens.Integer());
        // The codes stand in the order of the phrases: EVERY 15 MINUTES stores 15 and "NN".
        schedule.emplace_back("interval_units",
                              std::array{"HH", "NN", "SS"}[tokens.ExpectOneOf({"HOURS", "MINUTES", "SECONDS"})]);
    }
    if (tokens.Accept("ON ("))
        ReadDays(tokens, schedule);
    if (tokens.Accept("START DATE"))
        schedule.emplace_back("start_date", ReadTemporal(tokens, btDate));
    return schedule;
}

// Applies the clauses of one CREATE or ALTER EVENT to a row that is already in the catalog. It
// keeps references into the statement, so it must not outlive it.
class TEventParser {
public:
    TEventParser(TStatement& statement, const TCatalogRow& event)
        : statement_(statement), tokens_(statement.Tokens), catalog_(statement.Catalog), event_(event) {}

    // Clauses may come in any order, and a statement without any leaves the row as it is.
    void Read() {
        while (!tokens_.AtStatementEnd())
            ReadClause();
    }

private:
    void Set(const TColumnValues& values) { catalog_.Update("SYSEVENT", values, kEvents.Key(event_)); }
    // A schedule is identified by event and name together, so two events may each have one of the
    // same name.
    TColumnValues ScheduleKey(const QString& name) const {
        return {{"event_id", event_["event_id"]}, {"sched_name", name}};
    }

    void ReadClause() {
        // Must match the order of the phrases below, since ExpectOneOf returns a position.
        enum { kEnable, kDisable, kAt, kType, kDeleteType, kWhere, kSchedule, kAddSchedule, kDeleteSchedule, kHandler };
        const int clause = tokens_.ExpectOneOf({"ENABLE", "DISABLE", "AT", "TYPE", "DELETE TYPE", "WHERE", "SCHEDULE",
                                                "ADD SCHEDULE", "DELETE SCHEDULE", "HANDLER"});
        switch (clause) {
        case kEnable:
        case kDisable: return Set({{"enabled", YesNo(clause == kEnable)}});
        case kAt:
            return Set(
                {{"location", std::array{"C", "R", "A"}[tokens_.ExpectOneOf({"CONSOLIDATED", "REMOTE", "ALL"})]}});
        case kType: return ReadType();
        case kDeleteType: return Set({{"event_type_id", {}}});
        case kWhere: return ReadCondition();
        case kDeleteSchedule: return DeleteSchedule(tokens_.Name());
        case kHandler: return ReadHandler();
        // SCHEDULE and ADD SCHEDULE do the same: both add to the schedules that exist, and take a
        // list separated by commas.
        default:
            do
                ReadSchedule();
            while (tokens_.Accept(","));
        }
    }

    void ReadType() {
        const QString name = tokens_.Name();
        const auto type = catalog_.Find("SYSEVENTTYPE", {{"name", name}});
        if (!type)
            Fail(kErrorNotFound, "Event type '%s' not found", name);
        Set({{"event_type_id", (*type)["event_type_id"]}});
    }

    // The condition is kept as text, not parsed. It runs up to one of the listed words, where ADD
    // and DELETE are the first words of longer clauses.
    void ReadCondition() {
        if (tokens_.Accept("NULL"))
            return Set({{"condition", {}}});
        Set({{"condition", tokens_.TextUntil({"ENABLE", "DISABLE", "AT", "SCHEDULE", "ADD", "DELETE", "HANDLER"})}});
    }

    void ReadSchedule() {
        // A schedule that begins directly with its times has no name and gets that of the event. A
        // second unnamed one in the same event therefore fails as a duplicate.
        const QString name = tokens_.IsAny({"START TIME", "BETWEEN"}) ? event_.Text("event_name") : tokens_.Name();
        if (catalog_.Find("SYSSCHEDULE", ScheduleKey(name)))
            FailExists(name);
        catalog_.Put("SYSSCHEDULE", ScheduleKey(name), ReadScheduleTimes(tokens_));
    }

    // Delete returns the number of rows it removed, so 0 means that the event has no such
    // schedule.
    void DeleteSchedule(const QString& name) {
        if (catalog_.Delete("SYSSCHEDULE", ScheduleKey(name)) == 0)
            Fail(kErrorNotFound, "Schedule '%s' not found", name);
    }

    void ReadHandler() {
        // The position is taken before the body is skipped, so that the stored action includes the
        // body from its first token. `source` gets the text of the statement as a whole.
        const size_t start = tokens_.Position();
        SkipBody(tokens_);
        Set({{"action", tokens_.TextFrom(start).toString()}, {"source", statement_.CreateText()}});
    }

    TStatement& statement_;
    TTokenStream& tokens_;
    TCatalog& catalog_;
    // A copy of the row from before the clauses are applied. Only its id and name are used, and no
    // clause changes those.
    TCatalogRow event_;
};

void DefineEvent(TStatement& statement) {
    // Comes before ReadNew, which would otherwise add a row first.
    statement.RequireDba();
    TEventParser(statement, statement.IsAlter() ? kEvents.Read(statement) : kEvents.ReadNew(statement)).Read();
}

// The schedules carry the event_id of their event and are deleted with it.
void DropEvent(TStatement& statement) {
    kEvents.Drop(statement, {"SYSSCHEDULE"});
}

} // namespace

std::span<const TStatementKind> EventStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE EVENT", TEffect::Definitions, DefineEvent},
        {"ALTER EVENT", TEffect::Definitions, DefineEvent},
        {"DROP EVENT", TEffect::Definitions, DropEvent},
    };
    return kKinds;
}

} // namespace morvane::builtin
