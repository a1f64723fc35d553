/*
 * Checks the link at the start of a run and lets another thread cancel the statement under way.
 */
#include "metadata/connection/eng_query_object.h"

#include "metadata/connection/eng_connection.h"

namespace morvane {

void TEngQueryObject::Cancel() {
    if (!connection_ || !connection_->SupportsQueryCancel())
        return;
    // Set before the request, so that IsCancelled is already true when the statement fails.
    cancelled_ = true;
    connection_->CancelRequest();
}

TEngConnection& TEngQueryObject::BeginRun() {
    cancelled_ = false;
    if (!connection_)
        throw EInvalidConnectionState();
    // A closed connection counts as lost here and may be reopened by the handler. When no check is
    // due this returns at once, and CheckConnected catches the closed connection.
    connection_->CheckConnection();
    connection_->CheckConnected();
    return *connection_;
}

} // namespace morvane
