/*
 * Gives the object editors a row number limit of their own.
 */
#include "settings/option_groups/tool_groups.h"

namespace morvane {

TDBAAppObjects::TDBAAppObjects() {
    // SetDefaults() copies from a newly constructed object, so this value also survives a reset.
    RowNumbers()->MaxDigitCount = 3;
}

} // namespace morvane
