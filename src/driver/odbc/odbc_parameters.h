#pragma once

#include "driver/driver_backend.h"
#include "driver/odbc/odbc_link.h"

namespace morvane {

/// Binds values to a prepared statement, and keeps their buffers for as long as it runs.
class TOdbcParameters {
public:
    TOdbcParameters(TOdbcStatement& statement, TParameterValues values);
    /// Binds in, out and in-out parameters. An out buffer takes the type that the driver describes for its marker.
    TOdbcParameters(TOdbcStatement& statement, std::span<const TDirectedParameter> parameters);

    /// Puts what the statement gave back into the out and in-out parameters. Drivers fill them only once every
    /// result of the statement has been read.
    void ReadBack(std::span<TDirectedParameter> parameters) const;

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
    static TBuffer OutputBuffer(TOdbcStatement& statement, SQLUSMALLINT number, const TDirectedParameter& parameter);
    static TValue Decode(const TBuffer& buffer);
    void Bind(TOdbcStatement& statement, std::span<const SQLSMALLINT> directions);

    std::vector<TBuffer> buffers_;
};

} // namespace morvane
