#pragma once

#include "driver/driver_error.h"

namespace morvane::builtin {

/// What TNesting raises, so that a definition can tell it from the failures that only its run may meet.
class ENestedTooDeeply : public EDriverError {
public:
    using EDriverError::EDriverError;
};

/// Counts the depth of recursion of a parser or translator for as long as it lives, so that no statement can exhaust
/// the stack: past the deepest nesting it fails, naming the limit.
class TNesting {
public:
    static constexpr int kDeepest = 60;

    explicit TNesting(int& depth);
    ~TNesting() { --depth_; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

private:
    int& depth_;
};

} // namespace morvane::builtin
