#pragma once

#include "platform/errors.h"

// Clean-up steps that can themselves fail, and so do not fit into a destructor.

namespace morvane {

/// Runs `cleanUp` only when `action` fails. The failure of the action is the one that is raised.
template <class TAction, class TCleanUp>
void RunOrCleanUp(TAction&& action, TCleanUp&& cleanUp) {
    try {
        action();
    } catch (...) {
        try {
            cleanUp();
        } catch (const EError&) {
        }
        throw;
    }
}

/// Runs `cleanUp` in every case. Its failure is raised only when the action succeeded.
template <class TAction, class TCleanUp>
void RunThenCleanUp(TAction&& action, TCleanUp&& cleanUp) {
    RunOrCleanUp(action, cleanUp);
    cleanUp();
}

} // namespace morvane
