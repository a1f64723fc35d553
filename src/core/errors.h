#pragma once

#include "platform/errors.h"

namespace morvane {

/// The failures that the object model shares with everything built on it.
class EPermissionsViolationError : public EError {
public:
    using EError::EError;
};

class EOperationNotSupported : public EError {
public:
    using EError::EError;
};

class EOperationNotImplemented : public EError {
public:
    using EError::EError;
};

class EIntegrityViolation : public EError {
public:
    using EError::EError;
};

class EArgumentIsEmptyError : public EError {
public:
    using EError::EError;
};

class EArgumentOutOfRangeError : public EError {
public:
    using EError::EError;
};

class EListError : public EError {
public:
    using EError::EError;
};

[[noreturn]] void RaiseOperationNotImplemented();
[[noreturn]] void RaiseOperationNotSupported();

/// Raises EListError unless 0 <= index < count.
void CheckListIndex(qsizetype index, qsizetype count);

} // namespace morvane
