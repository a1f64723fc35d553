#pragma once

#include "platform/errors.h"

#include <functional>

namespace morvane {

class ETasksExError : public EError {
public:
    using EError::EError;
};

/// Runs a block on a worker thread and returns when it is done, so that the caller reads as sequential code while the
/// main thread goes on handling events. The block's exception is raised again here. Inside a section it simply runs
/// the block; on any other thread but the main one it raises ETasksExError.
void RunInWorkerSection(const std::function<void()>& block);

/// Runs a block on the main thread while the section waits, and raises its exception here. On the main thread it
/// simply runs the block.
void RunOnMainThread(const std::function<void()>& block);

bool IsMainThread();
bool IsInWorkerSection();

} // namespace morvane
