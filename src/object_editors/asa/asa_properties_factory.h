/// Names the property frames of the SQL Anywhere object classes.
#pragma once

#include "gui/manager/form_factories.h"

namespace morvane {

/// The SQL Anywhere kinds get their own frames; every other class keeps the frame of the generic kinds.
class TASAObjectPropertiesFactory {
public:
    /// Fills the slots of the generic kinds first, then those of the dialect's own.
    static void Register(TFormFactories& factories);
};

} // namespace morvane
