#pragma once

#include "platform/driver/driver_backend.h"
#include "platform/driver/odbc/odbc_link.h"

namespace morvane {

/// Binds values to a prepared statement, and keeps their buffers for as long as it runs.
class TOdbcParameters {
public:
    TOdbcParameters(TOdbcStatement& statement, TParameterValues values);

private:
    struct TBuffer {
        QByteArray Bytes;
        SQLSMALLINT CType = SQL_C_CHAR;
        SQLSMALLINT SqlType = SQL_VARCHAR;
        SQLULEN Size = 1;
        SQLSMALLINT Digits = 0;
        SQLLEN Length = 0;
    };

    static TBuffer Encode(const TValue& value);
    static TBuffer NullFor(TOdbcStatement& statement, SQLUSMALLINT number);

    std::vector<TBuffer> buffers_;
};

} // namespace morvane
