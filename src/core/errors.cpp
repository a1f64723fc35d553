/*
 * Raises the shared errors, so that callers need not word the messages.
 */
#include "core/errors.h"

namespace morvane {

void RaiseOperationNotImplemented() {
    throw EOperationNotImplemented("Operation not implemented");
}

void RaiseOperationNotSupported() {
    throw EOperationNotSupported("Operation not supported");
}

void CheckListIndex(qsizetype index, qsizetype count) {
    // With a count of 3 the indexes 0 to 2 pass; with 0 none does.
    if (index < 0 || index >= count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace morvane
