#include "asa/events/asa_schedule.h"

namespace morvane {

const TKindFacts& TASASchedule::GetKindFacts() const {
    static const TKindFacts facts{
        .Display = &kScheduleDisplay, .ListClass = TASASchedules::StaticClass, .Standing = {.HasOwner = false}};
    return facts;
}

void TASASchedule::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASASchedule*>(&source))
        times_ = other->times_;
}

void TASASchedule::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (flags & rfDetails)
        times_.LoadFromQuery(row);
}

QString TASASchedule::GetScheduleText() const {
    return GetDisplayNameFor(npPlain) + IndentedClauses(times_.GetClauses());
}

QString TASASchedule::GenerateScript() const {
    return Terminated(Format("ALTER EVENT %s ADD SCHEDULE %s", ContainerScriptName(*this), GetScheduleText()));
}

QString TASASchedule::GetDropStatement(bool) const {
    return Terminated(
        Format("ALTER EVENT %s\r\n  DELETE SCHEDULE %s", ContainerScriptName(*this), GetDisplayNameFor(npPlain)));
}

} // namespace morvane
