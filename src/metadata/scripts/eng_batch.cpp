#include "metadata/scripts/eng_batch.h"

#include "metadata/connection/eng_connection.h"
#include "metadata/scripts/batch_sql.h"

namespace morvane {

void TEngBatch::ExecuteScript() {
    if (!GetConnection())
        throw EInvalidConnectionState();
    TNvBatchSQL runner(*GetConnection());
    runner.SetStopOnError(stopOnError_);
    int count = 0;
    runner.OnStatementDone = [&](const QString& text, bool&) {
        if (OnStatement)
            OnStatement(count, text);
        ++count;
    };
    runner.OnStatementError = [&](const QString& text, const EError& error) {
        // A statement that could not even be read has no text, and has not been counted.
        if (OnStatementError)
            OnStatementError(text.isEmpty() ? count : count - 1, error, text);
    };
    runner.Execute(script_);
}

} // namespace morvane
