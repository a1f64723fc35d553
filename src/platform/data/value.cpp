/*
 * Converts a value from one kind to another, writes it as text and orders pairs of values. The
 * conversions build on each other: ToInteger goes through ToDecimal, ToDate and ToTime through
 * ToTimestamp, and kinds without a direct path are written as text and parsed. AppendText is the
 * base of the other direction, serving ToText and, for kinds other than bytes, ToBytes. A parse or
 * conversion that gives nothing ends in Require, which throws. Numbers are written straight into
 * the units of the target text, after a single resize where their length is known.
 */
#include "platform/data/value.h"

#include "platform/data/padded_digits.h"
#include "platform/errors.h"
#include "platform/text/format.h"

#include <charconv>
#include <cmath>

namespace morvane {
namespace {

// Unwraps an optional result, or throws with the value's text in the message, cut to 100 units so
// that a huge cell does not fill it.
template <class T>
T Require(std::optional<T> result, const TValue& value, const char* type) {
    if (!result)
        throw EConvertError(Format("'%s' is not a valid %s", value.ToText().left(100), type));
    return *std::move(result);
}

/// Widens the ASCII of a number by hand: QString's append of Latin-1 serves any length, and costs more than a
/// number's digits.
void AppendAscii(QString& out, const char* begin, const char* end) {
    const qsizetype start = out.size();
    out.resize(start + (end - begin));
    QChar* target = out.data() + start;
    while (begin != end)
        *target++ = QChar(char16_t(uchar(*begin++)));
}

bool IsDateOrTimestamp(const TValue& value) {
    return value.Kind() == TValueKind::Date || value.Kind() == TValueKind::Timestamp;
}

} // namespace

void AppendInteger(QString& out, qint64 value) {
    WriteInteger(out, out.size(), value);
}

void WriteInteger(QString& out, qsizetype at, qint64 value) {
    const bool negative = value < 0;
    // Negated as an unsigned number, because the lowest qint64 has no positive counterpart: it
    // gives 9223372036854775808 here without overflow.
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    const int count = DecimalDigitCount(magnitude);
    // The length is known before anything is written, so one resize is enough. For -45 it is 1 + 2
    // units; the digits are filled in backwards from the end, and the sign goes into the unit left
    // at the start.
    QChar* const start = PlaceUnits(out, at, negative + count);
    WriteDigitsBefore(start + negative + count, magnitude);
    if (negative)
        *start = u'-';
}

namespace {

/// Writes a double as std::to_chars writes it in fixed notation, from its shortest digits.
void AppendFixed(QString& out, bool negative, TScaledDouble scaled) {
    // The largest quint64 has 20 digits.
    char16_t buffer[20];
    const QStringView digits(WriteDigitsBefore(std::end(buffer), scaled.whole), std::end(buffer));
    const qsizetype count = digits.size();
    // Zeros after the digits of a whole number, or before those of a fraction below one.
    const qsizetype zeros = scaled.scale <= 0 ? -scaled.scale : std::max<qsizetype>(scaled.scale - count, 0);
    // How many of the digits stand before the point.
    const qsizetype whole = scaled.scale <= 0 ? count : std::max<qsizetype>(count - scaled.scale, 0);
    // The last term is the point, plus a 0 before it when no digit stands there. 1200 comes as 12
    // with scale -2: 2 digits and 2 zeros. 1.5 comes as 15 with scale 1: 2 digits and the point.
    // 0.05 comes as 5 with scale 2: 1 digit, 1 zero, the point and the leading 0, 4 units in all.
    const qsizetype size = negative + count + zeros + (scaled.scale > 0 ? 1 + (whole == 0) : 0);
    QChar* cursor = PlaceUnits(out, out.size(), size);
    if (negative)
        *cursor++ = u'-';
    if (scaled.scale <= 0) {
        cursor = WriteUnits(cursor, digits);
        std::fill_n(cursor, zeros, u'0');
        return;
    }
    if (whole == 0)
        *cursor++ = u'0';
    cursor = WriteUnits(cursor, digits.first(whole));
    *cursor++ = u'.';
    // There are zeros here only when no digit stood before the point.
    cursor = std::fill_n(cursor, zeros, u'0');
    WriteUnits(cursor, digits.sliced(whole));
}

} // namespace

void AppendDouble(QString& out, double value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? u"NaN" : value < 0 ? u"-Infinity" : u"Infinity";
        return;
    }
    const double magnitude = std::abs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    // ScaleToWhole needs a magnitude above zero, so zero is left to std::to_chars, which also
    // keeps the sign of a negative zero. So is any number for which ScaleToWhole gives nothing.
    if (plain && magnitude != 0) {
        if (const std::optional<TScaledDouble> digits = ScaleToWhole(magnitude))
            return AppendFixed(out, value < 0, *digits);
    }
    // Fixed notation is used only within the plain range, where the longest text is a sign,
    // "0.0000" and 17 digits, so 40 characters are enough.
    char buffer[40];
    char* end =
        std::to_chars(buffer, std::end(buffer), value, plain ? std::chars_format::fixed : std::chars_format::scientific)
            .ptr;
    std::replace(buffer, end, 'e', 'E');
    AppendAscii(out, buffer, end);
}

bool TValue::ToBoolean() const {
    if (const auto* text = GetIf<QString>()) {
        if (text->compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text->compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        // Any other text has to be a number, and is true unless that number is zero.
        return !Require(TDecimal::Parse(QStringView(*text).trimmed()), *this, "Boolean value").IsZero();
    }
    return ToDouble() != 0;
}

qint64 TValue::ToInteger() const {
    if (const auto* integer = GetIf<qint64>())
        return *integer;
    // Goes through a decimal even for a double. A rounded number that gives no qint64 raises the
    // error instead of being cut.
    return Require(ToDecimal().Rounded(0).ToInteger(), *this, "integer value");
}

double TValue::ToDouble() const {
    switch (Kind()) {
    case TValueKind::Double: return std::get<double>(data_);
    case TValueKind::Integer: return double(std::get<qint64>(data_));
    case TValueKind::Date:
    case TValueKind::Time:
    case TValueKind::Timestamp: return ToTimestamp().Serial();
    default: return ToDecimal().ToDouble();
    }
}

TDecimal TValue::ToDecimal() const {
    switch (Kind()) {
    case TValueKind::Null: return {};
    case TValueKind::Boolean: return TDecimal(std::get<bool>(data_));
    case TValueKind::Integer: return TDecimal(std::get<qint64>(data_));
    case TValueKind::Double: return Require(TDecimal::FromDouble(std::get<double>(data_)), *this, "number");
    case TValueKind::Decimal: return std::get<TDecimal>(data_);
    default: return Require(TDecimal::Parse(ToText().trimmed()), *this, "number");
    }
}

TDate TValue::ToDate() const {
    return ToTimestamp().Date;
}

TTime TValue::ToTime() const {
    return ToTimestamp().Time;
}

TTimestamp TValue::ToTimestamp() const {
    switch (Kind()) {
    case TValueKind::Null: return {};
    case TValueKind::Date: return {std::get<TDate>(data_)};
    case TValueKind::Time: return {{}, std::get<TTime>(data_)};
    case TValueKind::Timestamp: return std::get<TTimestamp>(data_);
    default: break;
    }
    if (IsNumber())
        return Require(TTimestamp::FromSerial(ToDouble()), *this, "date and time");
    const QString text = ToText().trimmed();
    // A text that is just a time gets the default date, as a Time value does. Anything else must
    // parse as a timestamp.
    if (const auto time = TTime::FromIso(text))
        return {{}, *time};
    return Require(TTimestamp::FromIso(text), *this, "date and time");
}

QString TValue::ToText() const {
    if (const auto* text = GetIf<QString>())
        return *text;
    QString text;
    AppendText(text);
    return text;
}

void TValue::AppendText(QString& out) const {
    switch (Kind()) {
    case TValueKind::Null: break;
    case TValueKind::Boolean: out += std::get<bool>(data_) ? u"True" : u"False"; break;
    case TValueKind::Integer: AppendInteger(out, std::get<qint64>(data_)); break;
    case TValueKind::Double: AppendDouble(out, std::get<double>(data_)); break;
    case TValueKind::Decimal: {
        const std::string_view digits = std::get<TDecimal>(data_).Ascii();
        AppendAscii(out, digits.data(), digits.data() + digits.size());
        break;
    }
    case TValueKind::Date: std::get<TDate>(data_).AppendIso(out); break;
    case TValueKind::Time: std::get<TTime>(data_).AppendIso(out); break;
    case TValueKind::Timestamp: std::get<TTimestamp>(data_).AppendIso(out); break;
    case TValueKind::Text: out += QStringView(std::get<QString>(data_)); break;
    case TValueKind::Bytes: out += QString::fromUtf8(QByteArrayView(std::get<QByteArray>(data_))); break;
    }
}

QByteArray TValue::ToBytes() const {
    const auto* bytes = GetIf<QByteArray>();
    return bytes ? *bytes : ToText().toUtf8();
}

// Looser than operator==: the integer 1 and the double 1.0 are equivalent here, but unequal there
// because their kinds differ.
std::weak_ordering CompareValues(const TValue& left, const TValue& right, Qt::CaseSensitivity sensitivity) {
    // The sides are swapped because false sorts before true: with only `left` null this is false
    // <=> true, which is less. Two nulls are equivalent.
    if (left.IsNull() || right.IsNull())
        return right.IsNull() <=> left.IsNull();
    if (left.IsNumber() && right.IsNumber()) {
        // One double is enough to compare both sides as doubles. std::weak_order gives NaN a place
        // too, where <=> would leave it unordered and sorting needs an order for each pair.
        if (left.Kind() == TValueKind::Double || right.Kind() == TValueKind::Double)
            return std::weak_order(left.ToDouble(), right.ToDouble());
        return left.ToDecimal() <=> right.ToDecimal();
    }
    if (IsDateOrTimestamp(left) && IsDateOrTimestamp(right))
        return left.ToTimestamp() <=> right.ToTimestamp();
    // The other side is taken as UTF-8 bytes, and `sensitivity` plays no part.
    if (left.Kind() == TValueKind::Bytes || right.Kind() == TValueKind::Bytes)
        return left.ToBytes().compare(right.ToBytes()) <=> 0;
    // Mixed kinds end here, so the integer 10 sorts before the text "9".
    return left.ToText().compare(right.ToText(), sensitivity) <=> 0;
}

} // namespace morvane
