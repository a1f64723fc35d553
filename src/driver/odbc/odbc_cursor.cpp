/*
 * Reads ODBC results row by row, from blocks of bound column buffers where the driver and the
 * columns allow it, and otherwise a value at a time through SQLGetData. StartResult describes each
 * column into columns_ and slots_, which share an index, and then binds the buffers if it can.
 * Fetch moves on with Advance and reads each column with ReadBound or ReadInPieces, which hand the
 * bytes of a non-null value to Decode. While bound, the driver writes straight into the slots'
 * buffers, so these must not be resized before NextResult unbinds them.
 */
#include "driver/odbc/odbc_cursor.h"

#include "driver/driver_error.h"
#include "driver/fetched_values.h"
#include "platform/text/format.h"

#include <cstring>

namespace morvane {
namespace {

constexpr SQLULEN kLongestBoundValue = 8000;
constexpr SQLLEN kBlockBytes = 1 << 20;
constexpr SQLLEN kMostBlockRows = 1000;
constexpr qsizetype kFirstPieceBytes = 4096;
/// Room for a decimal of 127 digits, a time or a GUID, as text.
constexpr SQLLEN kScalarTextBytes = 160;

// How a column of one SQL type is fetched. CType is both what the driver is asked to convert to
// and what Decode switches on, so a new CType needs a matching case there.
struct TTypeMapping {
    SQLSMALLINT SqlType;
    TFieldType FieldType;
    SQLSMALLINT CType;
    /// 0 when it follows from the declared length.
    SQLLEN Width;
};

// Decimals come as text to stay exact, and times because ODBC's structure for them has no fraction.
constexpr TTypeMapping kTypeMappings[] = {
    {SQL_BIT, ftBoolean, SQL_C_BIT, 1},
    {SQL_TINYINT, ftSmallint, SQL_C_SBIGINT, sizeof(qint64)},
    {SQL_SMALLINT, ftSmallint, SQL_C_SBIGINT, sizeof(qint64)},
    {SQL_INTEGER, ftInteger, SQL_C_SBIGINT, sizeof(qint64)},
    {SQL_BIGINT, ftLargeint, SQL_C_SBIGINT, sizeof(qint64)},
    {SQL_REAL, ftFloat, SQL_C_FLOAT, sizeof(float)},
    {SQL_FLOAT, ftFloat, SQL_C_DOUBLE, sizeof(double)},
    {SQL_DOUBLE, ftFloat, SQL_C_DOUBLE, sizeof(double)},
    {SQL_NUMERIC, ftFMTBcd, SQL_C_CHAR, kScalarTextBytes},
    {SQL_DECIMAL, ftFMTBcd, SQL_C_CHAR, kScalarTextBytes},
    {SQL_TYPE_DATE, ftDate, SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT)},
    {SQL_TYPE_TIME, ftTime, SQL_C_CHAR, kScalarTextBytes},
    {SQL_TYPE_TIMESTAMP, ftDateTime, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)},
    {SQL_GUID, ftGuid, SQL_C_CHAR, kScalarTextBytes},
    {SQL_CHAR, ftString, SQL_C_CHAR, 0},
    {SQL_VARCHAR, ftString, SQL_C_CHAR, 0},
    {SQL_WCHAR, ftWideString, SQL_C_WCHAR, 0},
    {SQL_WVARCHAR, ftWideString, SQL_C_WCHAR, 0},
    {SQL_WLONGVARCHAR, ftWideMemo, SQL_C_WCHAR, 0},
    {SQL_BINARY, ftBytes, SQL_C_BINARY, 0},
    {SQL_VARBINARY, ftVarBytes, SQL_C_BINARY, 0},
    {SQL_LONGVARBINARY, ftBlob, SQL_C_BINARY, 0},
};

TTypeMapping MappingOf(SQLSMALLINT sqlType) {
    const auto found = std::ranges::find(kTypeMappings, sqlType, &TTypeMapping::SqlType);
    // An unlisted type, SQL_LONGVARCHAR among them, is read as text of unknown length.
    return found != std::end(kTypeMappings) ? *found : TTypeMapping{sqlType, ftMemo, SQL_C_CHAR, 0};
}

/// The type whose range holds the unsigned form of an integer type.
SQLSMALLINT WidenUnsigned(SQLSMALLINT sqlType) {
    // An unsigned BIGINT reaches 18446744073709551615, beyond qint64, so it travels as decimal
    // text. An unsigned TINYINT already fits its signed mapping.
    switch (sqlType) {
    case SQL_SMALLINT: return SQL_INTEGER;
    case SQL_INTEGER: return SQL_BIGINT;
    case SQL_BIGINT: return SQL_NUMERIC;
    default: return sqlType;
    }
}

TFieldType LongTypeOf(SQLSMALLINT cType) {
    return cType == SQL_C_BINARY ? ftBlob : cType == SQL_C_WCHAR ? ftWideMemo : ftMemo;
}

bool HasVariableLength(SQLSMALLINT cType) {
    return cType == SQL_C_CHAR || cType == SQL_C_WCHAR || cType == SQL_C_BINARY;
}

SQLLEN TerminatorBytes(SQLSMALLINT cType) {
    // The driver writes a terminator after character data. The buffer needs room for it, but the
    // reported length leaves it out.
    return cType == SQL_C_CHAR ? 1 : cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 0;
}

template <class T>
T Load(QByteArrayView bytes) {
    // Copied because the bytes may be unaligned, or fewer than T has; the remainder then stays
    // zero.
    T value{};
    std::memcpy(&value, bytes.data(), std::min<size_t>(sizeof value, bytes.size()));
    return value;
}

TTimestamp FromOdbc(const SQL_TIMESTAMP_STRUCT& moment) {
    // The fraction counts nanoseconds and is cut to microseconds: 123456789 becomes 123456.
    return {{moment.year, moment.month, moment.day},
            {moment.hour, moment.minute, moment.second, int(moment.fraction / 1000)}};
}

} // namespace

TOdbcCursor::TOdbcCursor(std::unique_ptr<TOdbcStatement> statement) : statement_(std::move(statement)) {
    StartResult();
}

void TOdbcCursor::StartResult() {
    slots_.assign(statement_->ColumnCount(), {});
    columns_.clear();
    for (TSlot& slot : slots_)
        columns_.push_back(Describe(columns_.size() + 1, slot));
    // With both at 0, the first Advance finds no row left in the block and fetches.
    blockRows_ = blockIndex_ = 0;
    ended_ = false;
    if (CanFetchBlocks())
        BindBlock();
}

TFieldDef TOdbcCursor::Describe(SQLUSMALLINT number, TSlot& slot) {
    std::array<SQLCHAR, 1024> name{};
    SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
    SQLULEN size = 0;
    statement_->Call(SQLDescribeCol, number, name.data(), name.size(), &nameLength, &sqlType, &size, &digits,
                     &nullable);
    SQLLEN isUnsigned = SQL_FALSE;
    // If the driver cannot answer, isUnsigned stays SQL_FALSE and the type is taken as signed.
    SQLColAttribute(statement_->Handle(), number, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
    const TTypeMapping mapping = MappingOf(isUnsigned == SQL_TRUE ? WidenUnsigned(sqlType) : sqlType);

    TFieldDef column{FromOdbcText(name.data()), mapping.FieldType};
    slot = {mapping.CType, ValueKindOf(mapping.FieldType), mapping.Width};
    if (mapping.FieldType == ftFMTBcd) {
        column.Precision = int(size);
        column.Scale = std::max<int>(digits, 0);
    } else if (mapping.FieldType == ftGuid) {
        // 32 hexadecimal digits and 4 hyphens.
        column.Size = 36;
    } else if (mapping.Width == 0 && !IsBlobType(mapping.FieldType)) {
        // Three ranges: a VARCHAR(8000) gets a slot of 8000 * 4 + 1 = 32001 bytes; a
        // VARCHAR(20000) stays a string but keeps Width 0, so it is read in pieces; an unknown or
        // longer size makes it a long type.
        constexpr SQLULEN kLongestDeclared = 32767;
        if (size == 0 || size > kLongestDeclared)
            column.DataType = LongTypeOf(mapping.CType);
        else
            column.Size = int(size);
        // A character takes up to four bytes in UTF-8 and UTF-16 alike.
        if (size > 0 && size <= kLongestBoundValue)
            slot.Width = SQLLEN(size) * (mapping.CType == SQL_C_BINARY ? 1 : 4) + TerminatorBytes(mapping.CType);
    }
    column.Required = nullable == SQL_NO_NULLS;
    column.OriginTable = TextAttribute(number, SQL_DESC_BASE_TABLE_NAME);
    if (!column.OriginTable.isEmpty()) {
        column.OriginOwner = TextAttribute(number, SQL_DESC_SCHEMA_NAME);
        column.OriginColumn = TextAttribute(number, SQL_DESC_BASE_COLUMN_NAME);
    }
    return column;
}

QString TOdbcCursor::TextAttribute(SQLUSMALLINT number, SQLUSMALLINT attribute) {
    std::array<SQLCHAR, 1024> text{};
    SQLSMALLINT length = 0;
    const SQLRETURN result =
        SQLColAttribute(statement_->Handle(), number, attribute, text.data(), text.size(), &length, nullptr);
    return SQL_SUCCEEDED(result) ? FromOdbcText(text.data()) : QString();
}

// Some sources hold values longer than they declare. Such a value is read again in pieces, which the driver must allow
// in the middle of a block.
bool TOdbcCursor::CanFetchBlocks() const {
    // Stays 0 if the driver does not answer, which rules blocks out. A single slot of Width 0 also
    // sends the whole result down the row-by-row path.
    SQLUINTEGER abilities = 0;
    SQLGetInfo(statement_->Link().Handle(), SQL_GETDATA_EXTENSIONS, &abilities, sizeof abilities, nullptr);
    return (abilities & SQL_GD_BLOCK) && (abilities & SQL_GD_BOUND) &&
           std::ranges::none_of(slots_, [](const TSlot& slot) { return slot.Width == 0; });
}

void TOdbcCursor::BindBlock() {
    SQLLEN rowBytes = 0;
    for (const TSlot& slot : slots_)
        rowBytes += slot.Width;
    // Rows of 32001 bytes come 32 to a block. Rows of 8 bytes would come 131072 to a block, and
    // are held to 1000. A row wider than a block still gets one.
    const SQLLEN rows = std::clamp<SQLLEN>(kBlockBytes / rowBytes, 1, kMostBlockRows);
    statement_->Call(SQLSetStmtAttr, SQL_ATTR_ROW_ARRAY_SIZE, OdbcAttribute(rows), 0);
    // The driver keeps this address and writes the row count there at each fetch, so the cursor
    // must stay at one place in memory.
    statement_->Call(SQLSetStmtAttr, SQL_ATTR_ROWS_FETCHED_PTR, &blockRows_, 0);
    rowStatus_.resize(rows);
    statement_->Call(SQLSetStmtAttr, SQL_ATTR_ROW_STATUS_PTR, rowStatus_.data(), 0);
    SQLUSMALLINT number = 0;
    for (TSlot& slot : slots_) {
        // Sized before SQLBindCol, which keeps the pointers. Values lie Width bytes apart, one for
        // each row.
        slot.Data.resize(rows * slot.Width);
        slot.Lengths.resize(rows);
        statement_->Call(SQLBindCol, ++number, slot.CType, slot.Data.data(), slot.Width, slot.Lengths.data());
    }
    bound_ = true;
}

bool TOdbcCursor::NextResult() {
    // The next result has columns of its own and may be read unbound, so the old buffers are
    // released and fetches go back to one row.
    if (std::exchange(bound_, false)) {
        statement_->Call(SQLFreeStmt, SQL_UNBIND);
        statement_->Call(SQLSetStmtAttr, SQL_ATTR_ROW_ARRAY_SIZE, OdbcAttribute(1), 0);
    }
    // Set before moving on, so that Fetch gives no rows if there is no further result or the move
    // raises. StartResult clears it.
    ended_ = true;
    if (!statement_->Run(SQLMoreResults) || !statement_->SeekResultSet())
        return false;
    StartResult();
    return true;
}

bool TOdbcCursor::Advance() {
    if (ended_)
        return false;
    if (bound_ && ++blockIndex_ < blockRows_)
        return true;
    // Cleared first, so that no row of the old block can be stepped into if the fetch raises.
    blockIndex_ = blockRows_ = 0;
    ended_ = !statement_->Run(SQLFetch);
    // A row that fails inside a block is reported only in its status, under a mere warning.
    if (bound_ && std::count(rowStatus_.begin(), rowStatus_.begin() + blockRows_, SQL_ROW_ERROR) > 0)
        statement_->Fail();
    return !ended_;
}

bool TOdbcCursor::Fetch(TRow& row) {
    if (!Advance())
        return false;
    row.resize(slots_.size());
    // Columns go in ascending order, since a driver need not let SQLGetData return to an earlier
    // one.
    for (int i = 0; i < int(row.size()); ++i)
        bound_ ? ReadBound(i, row[i]) : ReadInPieces(i, row[i]);
    return true;
}

void TOdbcCursor::ReadBound(int index, TValue& value) {
    const TSlot& slot = slots_[index];
    const SQLLEN length = slot.Lengths[blockIndex_];
    const char* data = slot.Data.data() + blockIndex_ * slot.Width;
    if (length == SQL_NULL_DATA) {
        value = {};
    } else if (!HasVariableLength(slot.CType)) {
        Decode(index, {data, slot.Width}, value);
    } else if (length >= 0 && length <= slot.Width - TerminatorBytes(slot.CType)) {
        Decode(index, {data, length}, value);
    } else {
        // The value was cut short, or its length is unknown. A VARCHAR(10) has a slot of 41 bytes,
        // so 40 fit and 41 lead here. SQLGetData reads from the current row, which SQLSetPos
        // selects, counting from 1.
        statement_->Call(SQLSetPos, blockIndex_ + 1, SQL_POSITION, SQL_LOCK_NO_CHANGE);
        ReadInPieces(index, value);
    }
}

void TOdbcCursor::ReadInPieces(int index, TValue& value) {
    const SQLSMALLINT cType = slots_[index].CType;
    const SQLLEN terminator = TerminatorBytes(cType);
    qsizetype filled = 0;
    // `left` is what remained before the call. For 10000 bytes, the first call reports 10000 and
    // fills 4096; room becomes 5904, and the second call completes the value. When the driver
    // gives no total, room doubles instead.
    for (SQLLEN room = kFirstPieceBytes, left = 0;;) {
        // The terminator is not counted in `filled`, so the next piece overwrites it.
        pieces_.resize(filled + room + terminator);
        if (!statement_->Run(SQLGetData, index + 1, cType, pieces_.data() + filled, room + terminator, &left))
            break;
        if (left == SQL_NULL_DATA) {
            value = {};
            return;
        }
        if (!HasVariableLength(cType) || (left != SQL_NO_TOTAL && left <= room)) {
            // A fixed-size value arrives whole in one call, and its size is taken from the slot.
            filled += HasVariableLength(cType) ? left : slots_[index].Width;
            break;
        }
        filled += room;
        room = left == SQL_NO_TOTAL ? room * 2 : left - room;
    }
    Decode(index, {pieces_.constData(), filled}, value);
}

void TOdbcCursor::Decode(int index, QByteArrayView bytes, TValue& value) const {
    const TSlot& slot = slots_[index];
    switch (slot.CType) {
    case SQL_C_BIT: value = Load<SQLCHAR>(bytes) != 0; return;
    case SQL_C_SBIGINT: value = Load<qint64>(bytes); return;
    case SQL_C_FLOAT: value = WidenFloat(Load<float>(bytes)); return;
    case SQL_C_DOUBLE: value = Load<double>(bytes); return;
    // A date structure begins with the same year, month and day as a timestamp, so the shorter
    // bytes load into the front of the larger structure.
    case SQL_C_TYPE_DATE: value = FromOdbc(Load<SQL_TIMESTAMP_STRUCT>(bytes)).Date; return;
    case SQL_C_TYPE_TIMESTAMP: value = FromOdbc(Load<SQL_TIMESTAMP_STRUCT>(bytes)); return;
    case SQL_C_BINARY: value = bytes.toByteArray(); return;
    case SQL_C_WCHAR:
        value.ResetText().append(reinterpret_cast<const QChar*>(bytes.data()), bytes.size() / sizeof(QChar));
        return;
    default: AssignUtf8(value.ResetText(), {bytes.data(), size_t(bytes.size())});
    }
    // Decimals, times and GUIDs also arrive as text, and go on to be converted to the column's own
    // type.
    if (slot.Kind == TValueKind::Text)
        return;
    try {
        // A driver may write the locale's decimal comma.
        value = ConvertForField(columns_[index].DataType, value.ToText().replace(',', '.'));
    } catch (const EConvertError& error) {
        // Raised again as a driver error, so that the message names the column.
        throw EDriverError(Format("Column %s: %s", columns_[index].Name, error.Message()));
    }
}

} // namespace morvane
