/*
 * Decides whether a cell's value goes out as a number or only as text, and turns column masks into
 * format codes. SpreadsheetNumber tests the value by its kind, and returns nothing where a number
 * would lose digits or name a disputed day. SpreadsheetFormatCode sends date masks through their
 * tokens to DateCode, and numeric ones character by character through NumberCode; both escape
 * fixed text with Literal. For texts too long for a cell, one function cuts and another raises.
 */
#include "export/office/spreadsheet_values.h"

#include "export/base/export_routines.h"
#include "platform/errors.h"
#include "platform/text/date_mask.h"
#include "platform/text/format.h"

#include <cmath>

namespace morvane {
namespace {

constexpr int kSpreadsheetDigits = 15;
// Up to 15 nines, an integer cannot have too many digits, so the digits need no counting.
constexpr qint64 kLargestShortInteger = 999'999'999'999'999;
// Excel's calendar has a 29 February 1900 that never was; from the day after it, its serials agree
// with true day counts.
constexpr TDate kFirstAgreedDay{1900, 3, 1};

QString Literal(QStringView text) {
    QString code;
    // A backslash makes the next character plain text: "kg" becomes "\k\g". None may stand before
    // a low surrogate, as it would split the pair.
    for (const QChar character : text)
        code += character == u' ' || character.isLowSurrogate() ? QString(character) : u'\\' + character;
    return code;
}

QString NumberCode(QStringView mask) {
    QString code;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar character = mask[i];
        const QChar following = i + 1 < mask.size() ? mask[i + 1] : QChar();
        if (character == u'"' || character == u'\'') {
            const qsizetype close = mask.indexOf(character, i + 1);
            // A quote that is never closed takes the rest of the mask as text.
            const qsizetype end = close < 0 ? mask.size() : close;
            code += Literal(mask.sliced(i + 1, end - i - 1));
            i = end;
        } else if (character.toUpper() == u'E' && (following == u'+' || following == u'-')) {
            // An exponent needs its sign, which is consumed here too; an "e" without one is plain
            // text.
            code += u'E' + QString(mask[++i]);
        } else if (QStringView(u"0#,;$-+()").contains(character) ||
                   (character == u'.' && (following == u'0' || following == u'#'))) {
            code += character;
        } else {
            // A percent sign ends here too, so it is shown without the spreadsheet multiplying by
            // 100.
            code += Literal(mask.sliced(i, 1));
        }
    }
    return code;
}

QString DateCode(const TDateMask& mask) {
    using enum TDateMask::TKind;
    QString code;
    qsizetype secondsEnd = -1;
    for (const TDateMask::TToken& token : mask.Tokens()) {
        const auto letters = [&](char16_t letter) { return QString(token.Width, letter); };
        switch (token.Kind) {
        case Literal: code += morvane::Literal(token.Text); break;
        case DateSeparator:
        case TimeSeparator:
            code += token.Text == u'/' || token.Text == u':' ? token.Text : morvane::Literal(token.Text);
            break;
        case Year: code += token.Width <= 2 ? "yy" : "yyyy"; break;
        case Month:
        case MonthName:
        // Months and minutes share a letter; a spreadsheet reads it as minutes beside hours or
        // seconds.
        case Minute: code += letters(u'm'); break;
        case Day:
        case DayName: code += letters(u'd'); break;
        case Hour: code += letters(u'h'); break;
        case Second: secondsEnd = code.append(letters(u's')).size(); break;
        // A spreadsheet knows a fraction only as up to three decimals of the seconds.
        case Fraction: code = secondsEnd < 0 ? code + "ss.000" : code.left(secondsEnd) + ".000"; break;
        case Meridiem: code += token.Width == 3 ? "A/P" : "AM/PM"; break;
        case OptionalTime: break;
        }
    }
    return code;
}

std::optional<double> IfShort(const TDecimal& number) {
    const double value = number.ToDouble();
    return number.SignificantDigits() <= kSpreadsheetDigits && std::isfinite(value) ? std::optional(value)
                                                                                    : std::nullopt;
}

/// Spreadsheets hold moments to the millisecond. The last half millisecond of a day would round into the next day,
/// which after 9999-12-31 does not exist: it stays on its day.
double SpreadsheetSerial(TTimestamp moment) {
    constexpr qint64 kLastMillisecondOfDay = 86'399'999'000;
    // Anything after 23:59:59.999 is set back to it, so 23:59:59.9997 does not become midnight.
    if (moment.Time.MicrosecondsOfDay() > kLastMillisecondOfDay)
        moment.Time = TTime::FromMicrosecondsOfDay(kLastMillisecondOfDay);
    return moment.Serial();
}

} // namespace

std::optional<double> SpreadsheetNumber(const TValue& value, const TDocExportColumn& column) {
    if (!column.AllowFormat())
        return {};
    switch (value.Kind()) {
    case TValueKind::Integer: {
        const qint64 number = value.ToInteger();
        // Larger integers may still pass, if their significant digits are few enough.
        return number >= -kLargestShortInteger && number <= kLargestShortInteger ? double(number)
                                                                                 : IfShort(TDecimal(number));
    }
    case TValueKind::Decimal: return IfShort(*value.GetIf<TDecimal>());
    // A double is not tested for its digits, only for infinity and NaN.
    case TValueKind::Double: return std::isfinite(value.ToDouble()) ? std::optional(value.ToDouble()) : std::nullopt;
    case TValueKind::Time: return SpreadsheetSerial({{}, value.ToTime()});
    case TValueKind::Date:
    case TValueKind::Timestamp:
        // A time column drops the date, so the limit on early days does not apply to it.
        if (column.ColType == ectTime)
            return SpreadsheetSerial({{}, value.ToTime()});
        return value.ToDate() >= kFirstAgreedDay ? std::optional(SpreadsheetSerial(value.ToTimestamp())) : std::nullopt;
    default: return {};
    }
}

QStringView FitCellText(const QString& text) {
    return LeftWholeCharacters(text, kMaxCellTextLength);
}

void CheckCellText(const QString& text, const TCellPlace& place) {
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (text.size() > kMaxCellTextLength)
        throw EError(Format("String too large! Row %d, column \"%s\" of %s holds %d characters, and a cell at most %d",
                            place.Row, place.Column, place.FileName, text.size(), kMaxCellTextLength));
}

QString SpreadsheetFormatCode(const TDocExportColumn& column, const TDocExportFormats& formats) {
    if (column.IsDateOrTime()) {
        // The column's own mask goes before the default of its type.
        const QString mask = column.Format.isEmpty() ? formats.FormatOf(column.ColType) : column.Format;
        return DateCode(TDateMask(mask, formats.Locale()));
    }
    return column.IsNumeric() ? NumberCode(column.Format) : QString();
}

} // namespace morvane
