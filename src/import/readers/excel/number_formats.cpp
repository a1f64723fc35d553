/*
 * Decides from a cell's style whether its number is a date, and converts it accordingly. A style
 * leads to a format id, and the id to a verdict, which comes from the workbook's own format code
 * if `DefineFormat` was given one and from the built-in ranges if not. Since the verdict is looked
 * up for each cell, the formats must be defined before `CellValue` is called.
 */
#include "import/readers/excel/number_formats.h"

#include <QRegularExpression>

#include <cmath>

namespace morvane {

namespace {

constexpr int kDaysFrom1900To1904 = 1462;
// Excel counts a 29 February 1900, so the days before it lie one off.
constexpr int kSerialOfMissingLeapDay = 60;
constexpr double kLargestExactInteger = 9007199254740992.0;

bool IsBuiltInDateFormat(int formatId) {
    constexpr std::pair<int, int> kRanges[] = {{14, 22}, {27, 36}, {45, 47}, {50, 58}, {71, 81}};
    return std::ranges::any_of(kRanges,
                               [&](auto range) { return formatId >= range.first && formatId <= range.second; });
}

bool IsDateFormatCode(QStringView code) {
    // Quoted, escaped and fill characters; colours, conditions and locales, but not elapsed time such as [h].
    static const QRegularExpression kNoPlaceholder(QStringLiteral(R"("[^"]*"|[\\_*].|\[(?![hms]+\])[^\]]*\]|general)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    // "[Red]0.00" leaves "0.00", and the letters of a quoted "days" do not count as placeholders.
    const QString placeholders = code.toString().remove(kNoPlaceholder).toLower();
    const auto count = [&](QStringView letters) {
        return std::ranges::count_if(placeholders, [&](QChar character) { return letters.contains(character); });
    };
    // The letters have to outnumber the digits: "yyyy-mm-dd" has 8 against 0. "s.000" has 1
    // against 3 and is recognised by its fraction of a second.
    return count(u"ymdhs") > count(u"0#?") || placeholders.contains(u"s.0");
}

} // namespace

void TWorkbookNumberFormats::DefineFormat(int formatId, QStringView code) {
    constexpr qsizetype kMaxCodeLength = 255;
    isDateFormat_[formatId] = IsDateFormatCode(code.left(kMaxCodeLength));
}

TValue TWorkbookNumberFormats::CellValue(double number, size_t style) const {
    if (IsDateStyle(style))
        return DateValue(number);
    // Up to 2^53 a double holds each integer exactly, so 42.0 becomes the integer 42. Larger
    // numbers and fractions stay doubles.
    if (std::abs(number) <= kLargestExactInteger && number == std::trunc(number))
        return static_cast<qint64>(number);
    return number;
}

bool TWorkbookNumberFormats::IsDateStyle(size_t style) const {
    if (style >= formatOfStyle_.size())
        return false;
    // A definition in the workbook overrides the built-in meaning of the same id.
    const auto defined = isDateFormat_.find(formatOfStyle_[style]);
    return defined != isDateFormat_.end() ? defined->second : IsBuiltInDateFormat(formatOfStyle_[style]);
}

TValue TWorkbookNumberFormats::DateValue(double serial) const {
    // Taken from the serial as stored, before the 1904 shift: 0.75 is the time 18:00 in both date
    // systems.
    const bool isTimeOnly = serial >= 0 && serial < 1;
    double days = std::floor(serial);
    const double time = serial - days;
    // The 1904 system starts after the false leap day and needs only the shift. In the other,
    // serial 59 becomes 60, which stands for 1900-02-28, while 61 and later already fit.
    if (uses1904_)
        days += kDaysFrom1900To1904;
    else if (days == kSerialOfMissingLeapDay) // 1900-02-29, a day that was not: no date may stand for it
        return serial;
    else if (days >= 1 && days < kSerialOfMissingLeapDay)
        ++days;

    // -1.25 has the floor -2 and 0.75 left over, so it is passed on as -2.75: day -2 at 18:00.
    const std::optional<TTimestamp> moment = TTimestamp::FromSerial(days < 0 ? days - time : days + time);
    if (!moment)
        return serial;
    if (isTimeOnly)
        return moment->Time;
    return time == 0 ? TValue(moment->Date) : TValue(*moment);
}

} // namespace morvane
