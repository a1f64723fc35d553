#pragma once

#include <functional>

namespace morvane {

/// Tries a step that ends the process when it fails, in a silent copy of this process, and answers whether the copy
/// lived through it. Call it before any thread is started.
bool SurvivesTrialRun(const std::function<void()>& step);

} // namespace morvane
