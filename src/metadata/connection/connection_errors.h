#pragma once

#include "platform/errors.h"

namespace morvane {

/// The server no longer answers, and no reconnect succeeded.
class ELostConnection : public EError {
public:
    explicit ELostConnection(const QString& message = "Connection lost") : EError(message) {}
};

class EInvalidConnectionState : public EError {
public:
    EInvalidConnectionState() : EError("Connection is not established") {}
};

/// The failure that a dataset recorded while it ran.
class EExecQueryError : public EError {
public:
    using EError::EError;
};

} // namespace morvane
