/*
 * Turns values into ODBC parameter buffers, binds them, and reads back what a call returned. Each
 * constructor first builds one TBuffer per marker, through Encode, NullFor or OutputBuffer, and
 * then has Bind pass them all to the driver. The driver keeps the addresses of those buffers, so
 * the object must outlive the execution and buffers_ must not change after binding. ReadBack
 * matches buffers to the caller's parameters by position and decodes those that are not plain
 * inputs.
 */
#include "driver/odbc/odbc_parameters.h"

#include "driver/driver_error.h"
#include "driver/fetched_values.h"
#include "platform/data/field.h"
#include "platform/text/format.h"

#include <cstring>

namespace morvane {
namespace {

/// Above this length a value must be declared a long one.
constexpr qsizetype kLongestShortValue = 8000;
constexpr SQLSMALLINT kFractionDigits = 6;

/// The room that an out parameter gets when the driver cannot say how long its values are, or says they are longer.
constexpr SQLULEN kOutputBytes = 65536;

template <class T>
QByteArray BytesOf(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// Copies at most the size of T; missing bytes stay zero. The copy also avoids reading through a
// pointer that may not be aligned for T.
template <class T>
T Load(const QByteArray& bytes) {
    T value{};
    std::memcpy(&value, bytes.data(), std::min<size_t>(sizeof value, bytes.size()));
    return value;
}

/// How an out parameter of an SQL type is bound, and what its text is read as. Decimals, dates and times come as
/// text, which stays exact and keeps the fraction of a second.
struct TOutputMapping {
    SQLSMALLINT SqlType;
    SQLSMALLINT CType;
    TFieldType FieldType;
};

// Whole numbers of every width come back as 64 bits, so Decode needs one case for them. A type
// missing here is bound and read as text by OutputMappingOf.
constexpr TOutputMapping kOutputMappings[] = {
    {SQL_BIT, SQL_C_BIT, ftBoolean},
    {SQL_TINYINT, SQL_C_SBIGINT, ftLargeint},
    {SQL_SMALLINT, SQL_C_SBIGINT, ftLargeint},
    {SQL_INTEGER, SQL_C_SBIGINT, ftLargeint},
    {SQL_BIGINT, SQL_C_SBIGINT, ftLargeint},
    {SQL_REAL, SQL_C_DOUBLE, ftFloat},
    {SQL_FLOAT, SQL_C_DOUBLE, ftFloat},
    {SQL_DOUBLE, SQL_C_DOUBLE, ftFloat},
    {SQL_NUMERIC, SQL_C_CHAR, ftFMTBcd},
    {SQL_DECIMAL, SQL_C_CHAR, ftFMTBcd},
    {SQL_TYPE_DATE, SQL_C_CHAR, ftDate},
    {SQL_TYPE_TIME, SQL_C_CHAR, ftTime},
    {SQL_TYPE_TIMESTAMP, SQL_C_CHAR, ftDateTime},
    {SQL_BINARY, SQL_C_BINARY, ftBytes},
    {SQL_VARBINARY, SQL_C_BINARY, ftBytes},
    {SQL_LONGVARBINARY, SQL_C_BINARY, ftBlob},
};

TOutputMapping OutputMappingOf(SQLSMALLINT sqlType) {
    const auto found = std::ranges::find(kOutputMappings, sqlType, &TOutputMapping::SqlType);
    return found != std::end(kOutputMappings) ? *found : TOutputMapping{sqlType, SQL_C_CHAR, ftString};
}

/// The SQL type of a value that is sent in an in-out parameter whose marker the driver does not describe.
SQLSMALLINT SqlTypeOf(const TValue& value) {
    switch (value.Kind()) {
    case TValueKind::Boolean: return SQL_BIT;
    case TValueKind::Integer: return SQL_BIGINT;
    case TValueKind::Double: return SQL_DOUBLE;
    case TValueKind::Decimal: return SQL_NUMERIC;
    case TValueKind::Bytes: return SQL_VARBINARY;
    default: return SQL_VARCHAR;
    }
}

// ODBC counts the fraction in nanoseconds: 250000 microseconds become 250000000.
SQL_TIMESTAMP_STRUCT ToOdbc(const TTimestamp& moment) {
    const auto& [date, time] = moment;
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
    for (const TValue& value : values) {
        // Parameter numbers start at 1, so size() + 1 is the number of the marker about to be
        // added. Encode leaves Length at 0; the next line sets it, to SQL_NULL_DATA for a null and
        // to 0 for an empty text.
        buffers_.push_back(value.IsNull() ? NullFor(statement, buffers_.size() + 1) : Encode(value));
        buffers_.back().Length = value.IsNull() ? SQL_NULL_DATA : buffers_.back().Bytes.size();
    }
    // Bound only now: growing the vector moves its buffers, which would leave the driver with
    // stale addresses.
    const std::vector<SQLSMALLINT> directions(buffers_.size(), SQL_PARAM_INPUT);
    Bind(statement, directions);
}

TOdbcParameters::TOdbcParameters(TOdbcStatement& statement, std::span<const TDirectedParameter> parameters) {
    std::vector<SQLSMALLINT> directions;
    for (const TDirectedParameter& parameter : parameters) {
        const SQLUSMALLINT number = buffers_.size() + 1;
        switch (parameter.Direction) {
        case TParameterDirection::In:
            buffers_.push_back(parameter.Value.IsNull() ? NullFor(statement, number) : Encode(parameter.Value));
            buffers_.back().Length = parameter.Value.IsNull() ? SQL_NULL_DATA : buffers_.back().Bytes.size();
            directions.push_back(SQL_PARAM_INPUT);
            break;
        case TParameterDirection::Out:
        case TParameterDirection::InOut:
            buffers_.push_back(OutputBuffer(statement, number, parameter));
            directions.push_back(parameter.Direction == TParameterDirection::Out ? SQL_PARAM_OUTPUT
                                                                                 : SQL_PARAM_INPUT_OUTPUT);
            break;
        }
    }
    Bind(statement, directions);
}

void TOdbcParameters::Bind(TOdbcStatement& statement, std::span<const SQLSMALLINT> directions) {
    for (size_t i = 0; i < buffers_.size(); ++i) {
        TBuffer& buffer = buffers_[i];
        // Bytes.size() is the room that the driver may fill. Length gives the size of the value
        // going in, or marks a null, and receives the size of the one coming out.
        statement.Call(SQLBindParameter, i + 1, directions[i], buffer.CType, buffer.SqlType, buffer.Size, buffer.Digits,
                       OdbcText(buffer.Bytes), buffer.Bytes.size(), &buffer.Length);
    }
}

TOdbcParameters::TBuffer TOdbcParameters::OutputBuffer(TOdbcStatement& statement, SQLUSMALLINT number,
                                                       const TDirectedParameter& parameter) {
    TBuffer buffer = NullFor(statement, number);
    // SQL_VARCHAR is also what NullFor gives for a marker that was not described, so here the
    // given value decides: an integer makes it SQL_BIGINT, which is fetched as SQL_C_SBIGINT.
    if (buffer.SqlType == SQL_VARCHAR && !parameter.Value.IsNull())
        buffer.SqlType = SqlTypeOf(parameter.Value);
    buffer.CType = OutputMappingOf(buffer.SqlType).CType;
    // The value of a plain out parameter is not sent; it has only helped to choose the type.
    const TValue& value = parameter.Direction == TParameterDirection::InOut ? parameter.Value : TValue();
    switch (buffer.CType) {
    case SQL_C_BIT: buffer.Bytes = BytesOf(SQLCHAR(!value.IsNull() && value.ToBoolean())); break;
    case SQL_C_SBIGINT: buffer.Bytes = BytesOf(value.IsNull() ? qint64(0) : value.ToInteger()); break;
    case SQL_C_DOUBLE: buffer.Bytes = BytesOf(value.IsNull() ? 0.0 : value.ToDouble()); break;
    default: {
        // A text comes back with its terminator; the room is what the marker's type holds, in UTF-8.
        const QByteArray given = value.IsNull() ? QByteArray() : value.ToBytes();
        // A UTF-8 character takes up to four bytes: a size of 50 gives 50 * 4 + 1 = 201 bytes. A
        // size of 0, or of 16384 and more, gives 65536.
        const SQLULEN room = buffer.Size > 0 && buffer.Size < kOutputBytes / 4 ? buffer.Size * 4 + 1 : kOutputBytes;
        buffer.Bytes = given;
        // A given value longer than that room still fits, with a byte for the terminator, and the
        // declared size then grows to its length.
        buffer.Bytes.resize(std::max<qsizetype>(given.size() + 1, qsizetype(room)), '\0');
        buffer.Size = std::max<SQLULEN>(buffer.Size, given.size());
    }
    }
    // Text and binary values report their own bytes, not the larger buffer around them. A
    // fixed-size value fills its buffer: 1 byte for a bit, 8 for a number.
    buffer.Length = value.IsNull()                                               ? SQL_NULL_DATA
                    : buffer.CType == SQL_C_CHAR || buffer.CType == SQL_C_BINARY ? SQLLEN(value.ToBytes().size())
                                                                                 : SQLLEN(buffer.Bytes.size());
    return buffer;
}

void TOdbcParameters::ReadBack(std::span<TDirectedParameter> parameters) const {
    for (size_t i = 0; i < buffers_.size() && i < parameters.size(); ++i) {
        if (parameters[i].Direction == TParameterDirection::In)
            continue;
        // The message counts as ODBC does, so index 1 is reported as parameter 2. Parameters
        // before the failing one already have their new values.
        try {
            parameters[i].Value = Decode(buffers_[i]);
        } catch (const EConvertError& error) {
            throw EDriverError(Format("Parameter %d: %s", int(i + 1), error.Message()));
        }
    }
}

TValue TOdbcParameters::Decode(const TBuffer& buffer) {
    if (buffer.Length == SQL_NULL_DATA)
        return {};
    const SQLLEN length = std::clamp<SQLLEN>(buffer.Length, 0, buffer.Bytes.size());
    switch (buffer.CType) {
    case SQL_C_BIT: return Load<SQLCHAR>(buffer.Bytes) != 0;
    case SQL_C_SBIGINT: return Load<qint64>(buffer.Bytes);
    case SQL_C_DOUBLE: return Load<double>(buffer.Bytes);
    case SQL_C_BINARY: return buffer.Bytes.left(length);
    default: {
        TValue text;
        AssignUtf8(text.ResetText(), {buffer.Bytes.data(), size_t(length)});
        // The C type says only that this is text; the SQL type tells whether it becomes a decimal,
        // a date or a time. A decimal "12,50" is converted as "12.50".
        const TFieldType type = OutputMappingOf(buffer.SqlType).FieldType;
        // A driver may write the locale's decimal comma.
        return type == ftString ? text : ConvertForField(type, text.ToText().replace(',', '.'));
    }
    }
}

TOdbcParameters::TBuffer TOdbcParameters::Encode(const TValue& value) {
    // Lengths are counted in bytes: 8000 still go as the short type, 8001 as the long one. An
    // empty value declares a size of 1, while its Length stays 0.
    const auto sized = [&value](SQLSMALLINT cType, SQLSMALLINT shortType, SQLSMALLINT longType) {
        const QByteArray bytes = value.ToBytes();
        return TBuffer{bytes, cType, bytes.size() > kLongestShortValue ? longType : shortType,
                       SQLULEN(std::max<qsizetype>(bytes.size(), 1))};
    };
    switch (value.Kind()) {
    case TValueKind::Boolean: return {BytesOf(SQLCHAR(value.ToBoolean())), SQL_C_BIT, SQL_BIT};
    case TValueKind::Integer: return {BytesOf(value.ToInteger()), SQL_C_SBIGINT, SQL_BIGINT, 19};
    case TValueKind::Double: return {BytesOf(value.ToDouble()), SQL_C_DOUBLE, SQL_DOUBLE, 15};
    case TValueKind::Decimal: {
        const TDecimal number = value.ToDecimal();
        // The size counts the digits on both sides of the point: 123.45, with 3 integer digits and
        // a scale of 2, gives size 5 and digits 2.
        return {value.ToBytes(), SQL_C_CHAR, SQL_NUMERIC, SQLULEN(std::max(number.IntegerDigits() + number.Scale(), 1)),
                SQLSMALLINT(number.Scale())};
    }
    case TValueKind::Date: {
        // The sizes of dates and timestamps are the characters of their text forms: 10 for
        // yyyy-mm-dd, and 26 with the time and six fraction digits.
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
    // Called directly and not through Call, because a refusal here is no error; Handle() still
    // raises once the link has closed. On failure a fresh TBuffer is returned, so nothing that the
    // driver half wrote is used.
    const SQLRETURN result =
        SQLDescribeParam(statement.Handle(), number, &described.SqlType, &described.Size, &described.Digits, &nullable);
    return SQL_SUCCEEDED(result) ? described : TBuffer();
}

} // namespace morvane
