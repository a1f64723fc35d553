/*
 * Turns values into the typed buffers that ODBC reads when a prepared statement runs, and binds
 * them by position. The constructor works in two passes: it encodes the values, asking the driver
 * for the type of each null, and then binds the finished buffers. SQLBindParameter keeps the
 * addresses that it gets, so the object has to live until the statement has run.
 */
#include "platform/driver/odbc/odbc_parameters.h"

namespace morvane {
namespace {

/// Above this length a value must be declared a long one.
constexpr qsizetype kLongestShortValue = 8000;
constexpr SQLSMALLINT kFractionDigits = 6;

template <class T>
QByteArray BytesOf(const T& value) {
    // Copies the raw bytes, so the value may be a temporary. It must be a flat one, without
    // pointers to data of its own.
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

SQL_TIMESTAMP_STRUCT ToOdbc(const TTimestamp& moment) {
    const auto& [date, time] = moment;
    // ODBC counts the fraction in nanoseconds: 250000 microseconds become 250000000.
    return {SQLSMALLINT(date.Year),
            SQLUSMALLINT(date.Month),
            SQLUSMALLINT(date.Day),
            SQLUSMALLINT(time.Hour),
            SQLUSMALLINT(time.Minute),
            SQLUSMALLINT(time.Second),
            SQLUINTEGER(time.Microsecond) * 1000};
}

} // namespace

TOdbcParameters::TOdbcParameters(TOdbcStatement& statement, TParameterValues values) {
    for (const TValue& value : values)
        buffers_.push_back(value.IsNull() ? NullFor(statement, buffers_.size() + 1) : Encode(value));
    // Binding waits until the vector has its final size, since a push_back may move the buffers
    // and leave the driver with old addresses.
    for (size_t i = 0; i < buffers_.size(); ++i) {
        TBuffer& buffer = buffers_[i];
        // The length tells a null from an empty value, which has a length of 0.
        buffer.Length = values[i].IsNull() ? SQL_NULL_DATA : buffer.Bytes.size();
        statement.Call(SQLBindParameter, i + 1, SQL_PARAM_INPUT, buffer.CType, buffer.SqlType, buffer.Size,
                       buffer.Digits, OdbcText(buffer.Bytes), buffer.Bytes.size(), &buffer.Length);
    }
}

TOdbcParameters::TBuffer TOdbcParameters::Encode(const TValue& value) {
    const auto sized = [&value](SQLSMALLINT cType, SQLSMALLINT shortType, SQLSMALLINT longType) {
        const QByteArray bytes = value.ToBytes();
        // A value of 8000 bytes still goes as the short type, one of 8001 as the long. An empty
        // one declares a size of 1, though its length stays 0.
        return TBuffer{bytes, cType, bytes.size() > kLongestShortValue ? longType : shortType,
                       SQLULEN(std::max<qsizetype>(bytes.size(), 1))};
    };
    switch (value.Kind()) {
    case TValueKind::Boolean: return {BytesOf(SQLCHAR(value.ToBoolean())), SQL_C_BIT, SQL_BIT};
    case TValueKind::Integer: return {BytesOf(value.ToInteger()), SQL_C_SBIGINT, SQL_BIGINT, 19};
    case TValueKind::Double: return {BytesOf(value.ToDouble()), SQL_C_DOUBLE, SQL_DOUBLE, 15};
    case TValueKind::Decimal: {
        const TDecimal number = value.ToDecimal();
        // The precision counts the digits on both sides of the point: three before it and a scale
        // of 2 declare 5.
        return {value.ToBytes(), SQL_C_CHAR, SQL_NUMERIC, SQLULEN(std::max(number.IntegerDigits() + number.Scale(), 1)),
                SQLSMALLINT(number.Scale())};
    }
    case TValueKind::Date: {
        const SQL_TIMESTAMP_STRUCT day = ToOdbc(value.ToTimestamp());
        return {BytesOf(SQL_DATE_STRUCT{day.year, day.month, day.day}), SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10};
    }
    case TValueKind::Timestamp:
        return {BytesOf(ToOdbc(value.ToTimestamp())), SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 26, kFractionDigits};
    case TValueKind::Bytes: return sized(SQL_C_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY);
    // ODBC's time structure has no fraction of a second, so a time goes as text.
    default: return sized(SQL_C_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR);
    }
}

// Some servers refuse even a NULL of the wrong type. A driver that cannot tell the right one gets a text.
TOdbcParameters::TBuffer TOdbcParameters::NullFor(TOdbcStatement& statement, SQLUSMALLINT number) {
    TBuffer described;
    SQLSMALLINT nullable = 0;
    const SQLRETURN result =
        SQLDescribeParam(statement.Handle(), number, &described.SqlType, &described.Size, &described.Digits, &nullable);
    // A call that failed may have filled some of the fields, so a fresh buffer with the default
    // text type is given instead.
    return SQL_SUCCEEDED(result) ? described : TBuffer();
}

} // namespace morvane
