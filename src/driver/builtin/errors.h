/*
 * Gives the engine's errors their codes and one way to raise them. Fail formats the message and
 * throws it with a code as EDriverError, and FailUnsupported does the same with a fixed code and
 * wording. Callers can then tell failures apart by NativeCode, as the check of a database file
 * does, so a code must keep its meaning even when its message changes.
 */
#pragma once

// The failures of the built-in engine, under the codes that a server gives them.

#include "driver/driver_error.h"
#include "platform/text/format.h"

namespace morvane::builtin {

constexpr int kErrorDatabaseNotFound = -83;
constexpr int kErrorInvalidDatabase = -84;
constexpr int kErrorAlreadyExists = -110;
constexpr int kErrorPermission = -121;
constexpr int kErrorSyntax = -131;
constexpr int kErrorUnsupported = -134;
constexpr int kErrorUserNotFound = -140;
constexpr int kErrorTableNotFound = -141;
constexpr int kErrorColumnNotFound = -143;
constexpr int kErrorAmbiguousColumn = -144;
constexpr int kErrorParameterCount = -154;
constexpr int kErrorConversion = -157;
constexpr int kErrorOverflow = -158;
constexpr int kErrorIndexNotFound = -183;
constexpr int kErrorTooManyRows = -185;
constexpr int kErrorSubqueryRows = -186;
constexpr int kErrorMissingParameter = -188;
constexpr int kErrorDuplicateKey = -193;
constexpr int kErrorForeignKey = -194;
constexpr int kErrorNull = -195;
constexpr int kErrorDuplicateIndex = -196;
constexpr int kErrorValueCount = -207;
constexpr int kErrorCheck = -209;
constexpr int kErrorVariableNotFound = -260;
constexpr int kErrorNotFound = -265;
constexpr int kErrorNestedTooDeeply = -274;
constexpr int kErrorSignaled = -297;
/// Any other statement that is well formed and cannot be carried out.
constexpr int kErrorRefused = -300;
constexpr int kErrorStorage = -305;
constexpr int kErrorFileAccess = -602;
constexpr int kErrorDivisionByZero = -628;
constexpr int kErrorTruncation = -638;
constexpr int kErrorComputedColumn = -703;

// The pattern's placeholders are filled from the arguments in order. Because it is marked as never
// returning, a function with a result can end in a call to it without a return statement.
template <class... TArguments>
[[noreturn]] void Fail(int code, const char* pattern, const TArguments&... arguments) {
    throw EDriverError(Format(pattern, arguments...), code);
}

[[noreturn]] inline void FailUnsupported(const QString& what) {
    Fail(kErrorUnsupported, "The built-in database does not support %s", what);
}

} // namespace morvane::builtin
