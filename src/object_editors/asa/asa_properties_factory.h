/// Names the property frames, dialogs and object creators of the SQL Anywhere object classes.
#pragma once

#include "gui/manager/form_factories.h"
#include "gui/objects/items_frame.h"

namespace morvane {

class TASASchedule;

/// The SQL Anywhere kinds get their own frames; every other class keeps the frame of the generic kinds.
class TASAObjectPropertiesFactory {
public:
    /// Fills the slots of the generic kinds first, then those of the dialect's own.
    static void Register(TFormFactories& factories);
};

/// Opens the schedule dialog for a new schedule; once the schedule is in its event's list, the event is changed.
class TASAScheduleCreator : public TNvObjectCreator {
public:
    bool Execute(TNvObject& object, QWidget* owner) override;
    void AfterCreation(TNvObject& object) override;
};

/// The variables of a SQL Anywhere database have a value and neither a default nor limits.
class TASAVariablesController : public TMetaVariablesController {
public:
    std::vector<TItemColumn> Columns() const override;
};

} // namespace morvane
