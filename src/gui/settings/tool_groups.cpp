/*
 * Sets MaxDigitCount of the row numbers to 3 on construction.
 */
#include "gui/settings/tool_groups.h"

namespace morvane {

TDBAAppObjects::TDBAAppObjects() {
    RowNumbers()->MaxDigitCount = 3;
}

} // namespace morvane
