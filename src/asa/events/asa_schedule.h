#pragma once

#include "asa/dialect/asa_kinds.h"
#include "asa/events/asa_schedule_times.h"

namespace morvane {

/// One schedule of an event. A changed one is deleted and added again.
class TASASchedule : public TMetaObject {
public:
    MORVANE_NV_CLASS(TASASchedule, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

    const TASAScheduleTimes& GetTimes() const { return times_; }
    void SetTimes(const TASAScheduleTimes& times) { ChangeValue(times_, times); }

    /// The name and the clauses, as they follow the word SCHEDULE.
    QString GetScheduleText() const;
    QString GenerateScript() const override;
    QString GetDropStatement(bool cascade) const override;
    bool MustRecreate() const override { return true; }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    TASAScheduleTimes times_;
};

class TASASchedules : public TMetaListOf<TASASchedule, kSchedulesDisplay> {
public:
    MORVANE_NV_CLASS(TASASchedules, TMetaListOf)
};

} // namespace morvane
