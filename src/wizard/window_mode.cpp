#include "wizard/window_mode.h"

#include "platform/errors.h"

namespace morvane {

int RunWindowMode(bool) {
    throw EError("This build has no main window");
}

} // namespace morvane
