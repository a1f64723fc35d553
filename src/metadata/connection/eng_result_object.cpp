/*
 * Keeps the driver dataset in step with the connection and the text, closing an open result before
 * either changes.
 */
#include "metadata/connection/eng_result_object.h"

#include "metadata/connection/eng_connection.h"

namespace morvane {

TEngResultObject::TEngResultObject(TEngConnection* connection)
    : TEngQueryObject(connection), dataSet_(connection ? &connection->Driver() : nullptr) {}

void TEngResultObject::SetConnection(TEngConnection* connection) {
    if (connection == GetConnection())
        return;
    // Done while the old connection is still set, and through the virtual Close, so that a derived
    // class drops its own results too.
    Close();
    TEngQueryObject::SetConnection(connection);
    dataSet_.SetConnection(connection ? &connection->Driver() : nullptr);
}

void TEngResultObject::SetSQL(const QString& sql) {
    if (sql.trimmed() == dataSet_.SQL().trimmed())
        return;
    Close();
    dataSet_.SetSQL(sql);
}

} // namespace morvane
