/*
 * Carries one source value at a time to the type of one target column. Convert applies the
 * replacements first, then sends text to ConvertText and other typed values to ConvertTyped; a
 * typed value whose spelling a replacement changed goes on as text. ConvertText settles NULL
 * before it asks the parser, and ConvertTyped splits numbers from dates and times. The steps below
 * them answer NULL for what they cannot convert, and their callers turn that into an error through
 * Fail.
 */
#include "import/values/value_converter.h"

#include "core/formats/data_formats.h"
#include "platform/errors.h"

#include <cmath>

namespace morvane {

namespace {

constexpr qsizetype kMaxQuotedLength = 200;

// In the order of TValueKind.
constexpr const char* kKindNames[] = {"a value", "a Boolean", "a whole number",  "a number", "a number",
                                      "a date",  "a time",    "a date and time", "a text",   "bytes"};

// The parser holds no reference to the formats, so the defaults made here may be destroyed on
// return.
TTextValueParser CreateParser(const TDataFormats& formats, TImportType sourceType, const TLocale& locale) {
    if (ImportTypeUsesDataFormats(sourceType))
        return {formats, locale};
    // A typed number that a replacement has touched is spelled with a point, whatever the locale.
    const TOwned<TDataFormats> defaults = TDataFormats::CreateForImport();
    defaults->DecimalSeparator = u'.';
    return {*defaults, locale};
}

} // namespace

TValueConverter::TValueConverter(const TImportTargetColumn& column, const TImportReplacements& globalReplacements,
                                 const TDataFormats& formats, TImportType sourceType, const TLocale& locale)
    : columnName_(column.Name), kind_(column.DataType == ftUnknown ? TValueKind::Text : ValueKindOf(column.DataType)),
      keepsEmptyText_(column.IsText() && !column.EmptyAsNull), replacements_(globalReplacements),
      parser_(CreateParser(formats, sourceType, locale)) {
    replacements_.append(column.Replacements);
    if (ImportTypeUsesDataFormats(sourceType))
        nullTexts_ = SplitFormatTexts(formats.NullString);
    // "NULL" and "n/a" give the range 3 to 4. With no texts the shortest stays at the maximum and
    // the longest at 0, a range that no length meets.
    for (const QString& text : std::as_const(nullTexts_)) {
        shortestNullText_ = std::min(shortestNullText_, text.size());
        longestNullText_ = std::max(longestNullText_, text.size());
    }
}

// Every value is asked; most have a length that no such text has, which spares looking through them.
bool TValueConverter::IsNullText(QStringView text) const {
    return text.size() >= shortestNullText_ && text.size() <= longestNullText_ && nullTexts_.contains(text);
}

void TValueConverter::Convert(TSourceValue source, TValue& result) {
    // Raised before replacements and the NULL test, so damaged text is an error even where it
    // would have ended as NULL.
    if (source.Replaced)
        throw EConvertError(
            QStringLiteral("The text for column %1 holds bytes that are not valid in the encoding of the file")
                .arg(columnName_));
    const TValueKind sourceKind = source.Typed ? source.Typed->Kind() : TValueKind::Text;
    // Bytes are left alone, and an empty list spares typed values the detour through text.
    if (!replacements_.isEmpty() && sourceKind != TValueKind::Bytes) {
        const QString original = source.ToText();
        QString replaced = original;
        replacements_.Apply(replaced);
        // An unchanged spelling falls through, so a typed value keeps its type and does not depend
        // on being read back from text.
        if (replaced != original)
            return ConvertText(replaced, result);
    }
    if (sourceKind == TValueKind::Text && source.Typed)
        ConvertText(*source.Typed->GetIf<QString>(), result);
    else if (sourceKind == TValueKind::Text)
        ConvertText(source.Text, result, source.Whole);
    else if (sourceKind == TValueKind::Null)
        result = {};
    else
        result = ConvertTyped(*source.Typed);
}

void TValueConverter::ConvertText(QStringView text, TValue& result, QString* whole) {
    // Few values have blanks around them, which Qt would look for out of line.
    if (kind_ != TValueKind::Text && kind_ != TValueKind::Bytes && !text.isEmpty() &&
        (text.front().isSpace() || text.back().isSpace()))
        text = text.trimmed();
    // Empty text is decided by the column's setting alone. Trimming came first, so " NULL " counts
    // as "NULL" for a number, but not for a text column, whose blanks are kept.
    if (text.isEmpty() ? !keepsEmptyText_ : IsNullText(text)) {
        result = {};
    } else if (kind_ == TValueKind::Text && whole) {
        // Text for this kind was not trimmed, so it still equals `whole`. The swap saves a copy
        // and leaves the source with the result's former buffer, so the source text must not be
        // read afterwards.
        result.ResetText().swap(*whole);
    } else if (kind_ == TValueKind::Text) {
        result.ResetText().append(text);
    } else if (kind_ == TValueKind::Bytes) {
        result = text.toUtf8();
    } else {
        // The NULL texts were dealt with above, so a NULL from the parser can only mean a failure.
        result = parser_.Parse(text, kind_);
        if (result.IsNull())
            Fail(text);
    }
}

TValue TValueConverter::ConvertTyped(const TValue& value) {
    if (kind_ == TValueKind::Text)
        return value.ToText();
    if (kind_ == TValueKind::Bytes)
        return value.ToBytes();
    // Bytes take the second way too, where they match no case and end in Fail.
    TValue result =
        value.IsNumber() || value.Kind() == TValueKind::Boolean ? ConvertNumber(value) : ConvertMoment(value);
    if (result.IsNull())
        Fail(value.ToText());
    return result;
}

// These two give NULL for what cannot be converted.

TValue TValueConverter::ConvertNumber(const TValue& value) {
    // Comes before the shortcut for equal kinds, so infinity and NaN are refused even by a Double
    // column.
    if (const auto* real = value.GetIf<double>(); real && !std::isfinite(*real))
        return {};
    if (value.Kind() == kind_)
        return value;
    const TValue number = value.IsNumber() ? value : TValue(value.ToBoolean() ? 1 : 0);
    switch (kind_) {
    // The number is spelled out and read by the parser, so the texts for true and false apply to
    // it as well.
    case TValueKind::Boolean: return parser_.Parse(number.ToDecimal().Trimmed().ToText(), kind_);
    case TValueKind::Double: return number.ToDouble();
    case TValueKind::Decimal: return number.ToDecimal();
    // The upper bound is exclusive because the largest qint64 is 2^63 - 1: a double of 2^63 would
    // not survive the cast, while -2^63 fits.
    case TValueKind::Integer:
        // A double that is a whole number is that number exactly, which its shortest spelling is not above 2^53.
        if (const auto* real = number.GetIf<double>(); real && std::trunc(*real) == *real)
            return *real >= -0x1p63 && *real < 0x1p63 ? TValue(qint64(*real)) : TValue();
        if (const std::optional<qint64> integer = number.ToDecimal().ToInteger())
            return *integer;
        return {};
    default: return {};
    }
}

TValue TValueConverter::ConvertMoment(const TValue& value) const {
    const auto* timestamp = value.GetIf<TTimestamp>();
    if (value.Kind() == kind_)
        return value;
    if (timestamp && kind_ == TValueKind::Date)
        return timestamp->Date;
    if (timestamp && kind_ == TValueKind::Time)
        return timestamp->Time;
    // Numbers and Booleans went to ConvertNumber, so what is converted here is a date or a time.
    if (kind_ == TValueKind::Timestamp && value.Kind() != TValueKind::Bytes)
        return value.ToTimestamp();
    return {};
}

void TValueConverter::Fail(QStringView value) const {
    const QString shown = value.left(kMaxQuotedLength).toString() + (value.size() > kMaxQuotedLength ? "..." : "");
    // One call with all three texts replaces them in a single pass, so a "%2" inside the quoted
    // value stays as it is.
    throw EConvertError(QStringLiteral("Cannot convert \"%1\" to %2 for column %3")
                            .arg(shown, QString(kKindNames[static_cast<int>(kind_)]), columnName_));
}

} // namespace morvane
