#pragma once

#include "platform/errors.h"

namespace morvane {

// SQL Anywhere's codes for the failures that callers tell apart.
constexpr int kErrorServerNotFound = -100;
constexpr int kErrorNotConnected = -101;
constexpr int kErrorBadLogin = -103;
/// A statement was opened as a query but has no result. It did run, exactly once.
constexpr int kErrorNoResultSet = -180;
constexpr int kErrorLocked = -210;
constexpr int kErrorCancelled = -299;

/// A failure reported by a database or its driver.
class EDriverError : public EError {
public:
    explicit EDriverError(const QString& message, int nativeCode = 0) : EError(message), nativeCode_(nativeCode) {}

    /// The server's own error number; 0 when it gave none.
    int NativeCode() const { return nativeCode_; }

private:
    int nativeCode_;
};

} // namespace morvane
