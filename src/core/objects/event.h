#pragma once

namespace morvane {

/// Calls the event's handler, if it has one.
template <class TEvent, class... TArguments>
void FireEvent(const TEvent& event, TArguments&&... arguments) {
    if (event)
        event(arguments...);
}

} // namespace morvane
