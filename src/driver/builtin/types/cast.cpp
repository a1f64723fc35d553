/*
 * Turns a cell or a value into the stored form of an SQL type, or fails with an error that tells
 * conversion, overflow and truncation apart. Cast passes NULL through and picks a branch by the
 * type's kind; the branches read the source with IntegerOf, DoubleOf, DecimalOf, TimestampOf and
 * TimeOf, then check range or length. Text already in stored form is handed back as it is, while
 * newly spelled text goes into the caller's buffer, so a result lives only as long as the cell or
 * buffer it borrows from. CastValue starts from a TValue and takes shortcuts where no parsing is
 * needed, and the ForColumn variants add the column's name to a failure.
 */
#include "driver/builtin/types/cast.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/types/temporal_text.h"
#include "driver/fetched_values.h"

#include <QUuid>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace morvane::builtin {
namespace {

// Takes the cell by value, so that shortening its view leaves the caller's cell alone. The limit
// counts bytes. Numbers have no bytes to cut and are shown whole.
QString Shown(TCell cell) {
    constexpr size_t kMostShown = 60;
    if (cell.Storage == TCell::stBytes)
        return "a binary value";
    const bool cut = cell.Bytes.size() > kMostShown;
    cell.Bytes = cell.Bytes.substr(0, kMostShown);
    return '\'' + cell.ToText() + (cut ? "...'" : "'");
}

[[noreturn]] void FailConversion(const TCell& cell, const TSqlType& type) {
    Fail(kErrorConversion, "Cannot convert %s to %s", Shown(cell), type.Text());
}

[[noreturn]] void FailOverflow(const TCell& cell, const TSqlType& type) {
    Fail(kErrorOverflow, "Value %s out of range for %s", Shown(cell), type.Text());
}

[[noreturn]] void FailTruncation(const TCell& cell, const TSqlType& type) {
    Fail(kErrorTruncation, "Right truncation of string data: %s is too long for %s", Shown(cell), type.Text());
}

/// The text of a cell that must be one, without the blanks around it.
std::string_view TrimmedText(const TCell& cell, const TSqlType& type) {
    // Numbers and binary values fail here, so the callers that parse text need no check of their
    // own.
    if (cell.Storage != TCell::stText)
        FailConversion(cell, type);
    std::string_view text = cell.Bytes;
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole text must be consumed, so blanks around it, a leading plus or trailing characters give
// false. `number` may be changed even then: for "12.5" read as qint64 it becomes 12, so a caller
// must not use it after a failure.
template <class T>
bool ParseWhole(std::string_view text, T& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

template <class T>
T Required(std::optional<T> parsed, const TCell& cell, const TSqlType& type) {
    if (!parsed)
        FailConversion(cell, type);
    return *std::move(parsed);
}

// The range is checked after rounding: for a tinyint, 255.4 becomes 255 and is stored, while 256
// is out of range.
TCell CastToInteger(const TCell& cell, const TSqlType& type) {
    const qint64 number = IntegerOf(cell, type);
    if (number < type.Base->Min || number > type.Base->Max)
        FailOverflow(cell, type);
    return TCell::OfInteger(number);
}

TCell CastToReal(const TCell& cell, const TSqlType& type) {
    const double number = DoubleOf(cell, type);
    // The bound lies half a float step above FLT_MAX. A double below it still rounds to FLT_MAX
    // and is accepted; beyond it the value has no finite float. The clamp below brings that last
    // half step back to FLT_MAX, as converting a double outside the range of float is undefined.
    if (std::abs(number) > FLT_MAX * (1 + FLT_EPSILON / 4.0))
        FailOverflow(cell, type);
    return TCell::OfDouble(WidenFloat(float(std::clamp<double>(number, -FLT_MAX, FLT_MAX))));
}

TCell CastToDecimal(const TCell& cell, const TSqlType& type, std::string& buffer) {
    // Held as a decimal because it is more than a qint64 can hold.
    static const TDecimal kLargestUnsigned = *TDecimal::Parse(std::string_view("18446744073709551615"));
    TDecimal number = DecimalOf(cell, type);
    // Rounding comes before the range check because it can add a digit: 999.999 as numeric(5,2)
    // becomes 1000.00, whose four integer digits exceed the three that 5 - 2 leaves, and fails.
    if (type.Scale != TSqlType::kAnyScale && number.Scale() != type.Scale)
        number = number.Rounded(type.Scale);
    // An unsigned bigint is limited by value, other decimals by their count of integer digits. A
    // width of 0 sets no limit.
    if (type.Base->Id == btUnsignedBigint ? number.IsNegative() || number > kLargestUnsigned
                                          : type.Width > 0 && number.IntegerDigits() > type.Width - type.Scale)
        FailOverflow(cell, type);
    return TCell::OfText(buffer = number.Ascii());
}

// The cell borrows from `buffer` and is valid until the buffer is next written.
template <class T>
TCell StoredTemporal(const T& value, std::string& buffer) {
    buffer.clear();
    AppendStored(buffer, value);
    return TCell::OfText(buffer);
}

/// Whether the text is a decimal as the column stores it: an optional minus, no leading zero but the one before the
/// point, exactly the column's digits after it, and room before it. Such a text stays as it is.
bool IsStoredDecimal(std::string_view text, const TSqlType& type) {
    // Without a fixed scale and width there is no one spelling to compare with, and an unsigned
    // bigint is limited by value, so these take the full cast.
    if (type.Scale == TSqlType::kAnyScale || type.Width <= 0 || type.Base->Id == btUnsignedBigint)
        return false;
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative);
    const size_t whole = std::min(text.find('.'), text.size());
    const bool hasPoint = whole < text.size();
    // For numeric(5,2), "-12.50" passes: without its minus it has two digits before the point and
    // three characters from the point on. "12.5", "012.50" and ".50" do not, and are parsed and
    // spelled anew.
    if (whole == 0 || (whole > 1 && text.front() == '0') || hasPoint != (type.Scale > 0) ||
        text.size() - whole != size_t(type.Scale + hasPoint) || !std::ranges::all_of(text.substr(0, whole), IsDigit) ||
        (hasPoint && !std::ranges::all_of(text.substr(whole + 1), IsDigit)))
        return false;
    // A negative zero such as "-0.00" is not a stored form. A lone 0 before the point takes no
    // integer digit, so "0.25" fits numeric(2,2).
    const bool isZero = text.find_first_not_of("0.") == text.npos;
    const int integerDigits = whole == 1 && text.front() == '0' ? 0 : int(whole);
    return !(negative && isZero) && integerDigits <= type.Width - type.Scale;
}

/// The text of a date or timestamp that is spelt as the column stores it, which drops a fraction of zeros.
std::optional<std::string_view> StoredSpelling(std::string_view text, TTypeKind kind) {
    constexpr size_t kDate = 10, kSeconds = 19;
    const std::optional<TTimestamp> moment = ParseStoredTimestamp(text);
    // A date must be exactly ten characters and a timestamp must not be, so a timestamp given for
    // a date column, or a date for a timestamp column, goes through the full conversion.
    if (!moment || (kind == TTypeKind::Date) != (text.size() == kDate))
        return {};
    return moment->Time.Microsecond == 0 ? text.substr(0, std::min(text.size(), kSeconds)) : text;
}

// Tries the stored spelling first, which borrows from the cell and leaves the buffer untouched.
// Otherwise the text is parsed as a timestamp even for a date, whose time of day is then dropped.
TCell CastToTemporal(const TCell& cell, const TSqlType& type, std::string& buffer) {
    if (cell.Storage == TCell::stText)
        if (const std::optional<std::string_view> stored = StoredSpelling(cell.Bytes, type.Kind()))
            return TCell::OfText(*stored);
    const TTimestamp moment = TimestampOf(cell, type);
    return type.Kind() == TTypeKind::Date ? StoredTemporal(moment.Date, buffer) : StoredTemporal(moment, buffer);
}

TCell CastToGuid(const TCell& cell, const TSqlType& type, std::string& buffer) {
    constexpr qsizetype kGuidBytes = 16;
    QByteArray bytes(cell.Bytes.data(), qsizetype(cell.Bytes.size()));
    // Text may have braces and dashes, which are removed wherever they stand. A binary cell is
    // taken as the sixteen bytes themselves, in RFC 4122 order.
    if (cell.Storage == TCell::stText) {
        const QByteArray digits =
            bytes.trimmed().toLower().removeIf([](char c) { return c == '-' || c == '{' || c == '}'; });
        // fromHex skips characters that are not hex digits and pads an odd count, so spelling the
        // bytes again and comparing is what finds bad input: "abc" comes back as "0abc" and fails.
        bytes = QByteArray::fromHex(digits);
        if (bytes.toHex() != digits)
            FailConversion(cell, type);
    }
    // Also stops numbers, whose cells have no bytes.
    if (bytes.size() != kGuidBytes)
        FailConversion(cell, type);
    return TCell::OfText(buffer = QUuid::fromRfc4122(bytes).toByteArray(QUuid::WithoutBraces).toStdString());
}

// `isUtf8` skips the validation and may be set only for text known to be valid. Text that is too
// long fails and is not cut.
TCell CastToText(const TCell& cell, const TSqlType& type, std::string& buffer, bool isUtf8 = false) {
    std::string_view text = cell.Bytes;
    if (cell.Storage == TCell::stInteger || cell.Storage == TCell::stDouble)
        text = buffer = cell.ToText().toStdString();
    else if (!isUtf8 && !QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8())
        Fail(kErrorConversion, "Cannot convert to %s: the value is not UTF-8", type.Text());
    // Width counts characters, which are found by skipping UTF-8 continuation bytes. There are
    // never more characters than bytes, so the count is made only when the bytes exceed the width:
    // "äöü" is six bytes but fits varchar(3).
    const auto startsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    if (type.Width > 0 && qsizetype(text.size()) > type.Width &&
        std::ranges::count_if(text, startsCharacter) > type.Width)
        FailTruncation(cell, type);
    // Bit strings are stored as text of the digits 0 and 1, one character a bit.
    if ((type.Base->Id == btVarbit || type.Base->Id == btLongVarbit) && text.find_first_not_of("01") != text.npos)
        FailConversion(cell, type);
    return TCell::OfText(text);
}

// Width counts bytes here. Text is taken as its UTF-8 bytes, and numbers are refused.
TCell CastToBinary(const TCell& cell, const TSqlType& type) {
    if (cell.Storage != TCell::stBytes && cell.Storage != TCell::stText)
        FailConversion(cell, type);
    if (type.Width > 0 && qsizetype(cell.Bytes.size()) > type.Width)
        FailTruncation(cell, type);
    return TCell::OfBytes(cell.Bytes);
}

} // namespace

// Integers and plain integer text return at once. The rest goes through a decimal and is rounded,
// so "12.7" gives 13. Integer text too large for a qint64 also comes this way and ends as an
// overflow instead of a conversion failure.
qint64 IntegerOf(const TCell& cell, const TSqlType& type) {
    qint64 number = cell.Integer;
    if (cell.Storage == TCell::stInteger || (cell.Storage == TCell::stText && ParseWhole(cell.Bytes, number)))
        return number;
    const std::optional<qint64> rounded = DecimalOf(cell, type).Rounded(0).ToInteger();
    if (!rounded)
        FailOverflow(cell, type);
    return *rounded;
}

double DoubleOf(const TCell& cell, const TSqlType& type) {
    if (cell.Storage == TCell::stInteger)
        return double(cell.Integer);
    double number = cell.Double;
    if (cell.Storage != TCell::stDouble && !ParseWhole(TrimmedText(cell, type), number))
        number = DecimalOf(cell, type).ToDouble();
    // The parser accepts spellings such as "inf" and "nan", which are refused here along with
    // stored doubles that are not finite.
    if (!std::isfinite(number))
        FailOverflow(cell, type);
    return number;
}

TDecimal DecimalOf(const TCell& cell, const TSqlType& type) {
    if (cell.Storage == TCell::stInteger)
        return TDecimal(cell.Integer);
    const bool isDouble = cell.Storage == TCell::stDouble;
    return Required(isDouble ? TDecimal::FromDouble(cell.Double) : TDecimal::Parse(TrimmedText(cell, type)), cell,
                    type);
}

TTimestamp TimestampOf(const TCell& cell, const TSqlType& type) {
    return Required(ParseTimestamp(TrimmedText(cell, type)), cell, type);
}

TTime TimeOf(const TCell& cell, const TSqlType& type) {
    return Required(ParseTime(TrimmedText(cell, type)), cell, type);
}

// A branch may return `cell` itself, so the result can borrow from the source and not from
// `buffer`.
TCell Cast(const TCell& cell, const TSqlType& type, std::string& buffer) {
    if (cell.IsNull())
        return cell;
    switch (type.Kind()) {
    case TTypeKind::Null: break;
    // Any number but zero gives 1, so 0.5 is not rounded down to 0.
    case TTypeKind::Bit: return TCell::OfInteger(DoubleOf(cell, type) != 0);
    case TTypeKind::Integer: return CastToInteger(cell, type);
    case TTypeKind::Decimal:
        return cell.Storage == TCell::stText && IsStoredDecimal(cell.Bytes, type) ? cell
                                                                                  : CastToDecimal(cell, type, buffer);
    case TTypeKind::Real: return CastToReal(cell, type);
    case TTypeKind::Double: return TCell::OfDouble(DoubleOf(cell, type));
    case TTypeKind::Date: return CastToTemporal(cell, type, buffer);
    case TTypeKind::Time: return StoredTemporal(TimeOf(cell, type), buffer);
    case TTypeKind::Timestamp: return CastToTemporal(cell, type, buffer);
    case TTypeKind::Guid: return CastToGuid(cell, type, buffer);
    case TTypeKind::Binary: return CastToBinary(cell, type);
    case TTypeKind::Text: return CastToText(cell, type, buffer);
    }
    return cell;
}

TCell CastForColumn(const TCell& cell, const TSqlType& type, std::string& buffer, QStringView column) {
    try {
        return Cast(cell, type, buffer);
    } catch (const EDriverError& error) {
        // Keeps the error code of the first failure, so that callers can still tell the kinds
        // apart.
        Fail(error.NativeCode(), "%s (column '%s')", error.Message(), column);
    }
}

// Dates and times that are valid read back from their stored text as they are, so such a value of the type's own kind
// is stored at once. A decimal's digits are its stored text before rounding.
TCell CastValue(const TValue& value, const TSqlType& type, std::string& spelled, std::string& buffer) {
    const TTypeKind kind = type.Kind();
    if (const auto* date = value.GetIf<TDate>(); date && kind == TTypeKind::Date && date->IsValid())
        return StoredTemporal(*date, buffer);
    if (const auto* time = value.GetIf<TTime>(); time && kind == TTypeKind::Time && time->IsValid())
        return StoredTemporal(*time, buffer);
    // Both parts must be valid even for a date column. A value that fails these tests goes on to
    // the general path below.
    if (const auto* moment = value.GetIf<TTimestamp>(); moment && moment->Date.IsValid() && moment->Time.IsValid()) {
        if (kind == TTypeKind::Timestamp)
            return StoredTemporal(*moment, buffer);
        if (kind == TTypeKind::Date)
            return StoredTemporal(moment->Date, buffer);
    }
    if (const auto* number = value.GetIf<TDecimal>())
        return Cast(TCell::OfText(number->Ascii()), type, buffer);
    // The source cell may borrow from `spelled` while the cast writes to `buffer`, so the two must
    // be different strings. Text that needs no change is returned still borrowing from `spelled`,
    // which must therefore outlive the result.
    const TCell cell = ToCell(value, spelled);
    // ToCell has just encoded this text, so checking its UTF-8 again would be wasted work.
    if (value.Kind() == TValueKind::Text && kind == TTypeKind::Text)
        return CastToText(cell, type, buffer, true);
    return Cast(cell, type, buffer);
}

TCell CastValueForColumn(const TValue& value, const TSqlType& type, std::string& spelled, std::string& buffer,
                         QStringView column) {
    try {
        return CastValue(value, type, spelled, buffer);
    } catch (const EDriverError& error) {
        Fail(error.NativeCode(), "%s (column '%s')", error.Message(), column);
    }
}

} // namespace morvane::builtin
