/*
 * Converts dates and times between calendar parts, serial day numbers and ISO text. Parsing eats a
 * view from the front and gives nothing unless the whole text fits and the result is valid. Dates
 * and timestamps are written in two ways: ordinary values go straight into the target string at a
 * fixed length, while others are built in a short buffer and appended. Writing and Serial() do not
 * check IsValid().
 */
#include "platform/data/date_time.h"

#include "platform/data/padded_digits.h"

#include <chrono>
#include <cmath>

namespace morvane {
namespace {

constexpr int kUnixEpochSerial = 25569;
constexpr qint64 kMicrosecondsPerDay = 86'400'000'000;

std::chrono::year_month_day ToCalendar(const TDate& date) {
    return {std::chrono::year(date.Year), std::chrono::month(date.Month), std::chrono::day(date.Day)};
}

// ASCII digits only, since TakeNumber subtracts u'0' from the unit.
bool StartsWithDigit(QStringView text) {
    return !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9';
}

// Takes digits from the front of the text until it has mostDigits or meets something else. They
// stay consumed even on failure, so a caller must give up then. From "20245" four digits give 2024
// and leave "5".
bool TakeNumber(QStringView& text, int leastDigits, int mostDigits, int& number) {
    int count = 0;
    for (number = 0; count < mostDigits && StartsWithDigit(text); ++count, text = text.sliced(1))
        number = number * 10 + (text.front().unicode() - u'0');
    return count >= leastDigits;
}

bool Take(QStringView& text, char16_t expected) {
    if (text.isEmpty() || text.front() != expected)
        return false;
    text = text.sliced(1);
    return true;
}

bool TakeDate(QStringView& text, TDate& date) {
    return TakeNumber(text, 4, 4, date.Year) && Take(text, u'-') && TakeNumber(text, 1, 2, date.Month) &&
           Take(text, u'-') && TakeNumber(text, 1, 2, date.Day) && date.IsValid();
}

} // namespace

void AppendPadded(QString& out, int number, int width) {
    AppendPaddedDigits(out, number, width);
}

bool TDate::IsValid() const {
    // The ranges come first because chrono's month and day hold small unsigned values only, and a
    // number such as 257 would not survive the conversion; ok() then rejects days like 30
    // February.
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31 && ToCalendar(*this).ok();
}

int TDate::Serial() const {
    // 1 January 1970 is day 0 for chrono and 25569 here; 29 February 2024 is 19782 + 25569 =
    // 45351.
    return int(std::chrono::sys_days(ToCalendar(*this)).time_since_epoch().count()) + kUnixEpochSerial;
}

TDate TDate::FromSerial(int days) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(qint64(days) - kUnixEpochSerial))};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

int TDate::DayOfWeek() const {
    return int(std::chrono::weekday(std::chrono::sys_days(ToCalendar(*this))).c_encoding());
}

namespace {

// Each number takes 12 units at most, and a timestamp has seven of them and six separators.
using TIsoText = TShortText<96>;

/// Two digits, as most parts of a date or a time have.
void AppendTwoDigits(TIsoText& out, int number) {
    // The cast turns a negative number into a huge one, so this one test also sends negatives to
    // the general routine.
    if (unsigned(number) >= 100)
        return AppendPaddedDigits(out, number, 2);
    out += char16_t(u'0' + unsigned(number) / 10);
    out += char16_t(u'0' + unsigned(number) % 10);
}

void AppendIsoTo(TIsoText& out, const TDate& date) {
    if (unsigned(date.Year) < 10000) {
        AppendTwoDigits(out, date.Year / 100);
        AppendTwoDigits(out, date.Year % 100);
    } else {
        AppendPaddedDigits(out, date.Year, 4);
    }
    AppendTwoDigits(out += u'-', date.Month);
    AppendTwoDigits(out += u'-', date.Day);
}

void AppendIsoTo(TIsoText& out, const TTime& time, int fractionDigits) {
    AppendTwoDigits(out, time.Hour);
    AppendTwoDigits(out += u':', time.Minute);
    AppendTwoDigits(out += u':', time.Second);
    int fraction = time.Microsecond;
    int digits = 6;
    // Drops digits beyond the limit and trailing zeros, counting the places left: 123450 with a
    // limit of 3 becomes 123 in 3 places, and 5000 with a limit of 6 becomes 5 in 3 places,
    // written ".005". Stopping at 0 matters, as 0 % 10 == 0 would keep the loop going.
    for (; fraction > 0 && (digits > fractionDigits || fraction % 10 == 0); --digits)
        fraction /= 10;
    if (fraction > 0)
        AppendPaddedDigits(out += u'.', fraction, digits);
}

/// Nearly every date has a year of four digits, and every part of it within its places: it is written in place.
bool FitsIsoPlaces(const TDate& date) {
    return unsigned(date.Year) < 10'000 && unsigned(date.Month) < 100 && unsigned(date.Day) < 100;
}

// Needs room for kIsoDateLength units and a date that passed FitsIsoPlaces(); returns the place
// after the last unit.
QChar* WriteIso(QChar* out, const TDate& date) {
    out = WriteTwoDigits(WriteTwoDigits(out, unsigned(date.Year) / 100), unsigned(date.Year) % 100);
    *out++ = u'-';
    out = WriteTwoDigits(out, unsigned(date.Month));
    *out++ = u'-';
    return WriteTwoDigits(out, unsigned(date.Day));
}

constexpr qsizetype kIsoDateLength = 10;

} // namespace

void TDate::AppendIso(QString& out) const {
    if (FitsIsoPlaces(*this)) {
        WriteIso(PlaceUnits(out, out.size(), kIsoDateLength), *this);
        return;
    }
    TIsoText text;
    AppendIsoTo(text, *this);
    out += text.View();
}

QString TDate::ToIso() const {
    QString text;
    AppendIso(text);
    return text;
}

std::optional<TDate> TDate::FromIso(QStringView text) {
    TDate date;
    return TakeDate(text, date) && text.isEmpty() ? std::optional(date) : std::nullopt;
}

bool TTime::IsValid() const {
    return Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 && Second >= 0 && Second < 60 && Microsecond >= 0 &&
           Microsecond < 1'000'000;
}

qint64 TTime::MicrosecondsOfDay() const {
    // The seconds of a day fit an int, their microseconds do not, hence the 64-bit factor.
    return ((Hour * 60 + Minute) * 60 + Second) * qint64(1'000'000) + Microsecond;
}

TTime TTime::FromMicrosecondsOfDay(qint64 microseconds) {
    const int seconds = int(microseconds / 1'000'000);
    return {seconds / 3600, seconds / 60 % 60, seconds % 60, int(microseconds % 1'000'000)};
}

void TTime::AppendIso(QString& out, int fractionDigits) const {
    TIsoText text;
    AppendIsoTo(text, *this, fractionDigits);
    out += text.View();
}

QString TTime::ToIso(int fractionDigits) const {
    QString text;
    AppendIso(text, fractionDigits);
    return text;
}

std::optional<TTime> TTime::FromIso(QStringView text) {
    TTime time;
    if (!TakeNumber(text, 1, 2, time.Hour) || !Take(text, u':') || !TakeNumber(text, 2, 2, time.Minute))
        return {};
    if (Take(text, u':')) {
        if (!TakeNumber(text, 2, 2, time.Second))
            return {};
        if (Take(text, u'.')) {
            // ".25" adds 200000 and 50000. From the seventh digit on the weight is 0, so further
            // digits are read and ignored.
            for (int weight = 100'000; StartsWithDigit(text); weight /= 10, text = text.sliced(1))
                time.Microsecond += weight * (text.front().unicode() - u'0');
        }
    }
    return text.isEmpty() && time.IsValid() ? std::optional(time) : std::nullopt;
}

double TTimestamp::Serial() const {
    const int days = Date.Serial();
    const double fraction = double(Time.MicrosecondsOfDay()) / kMicrosecondsPerDay;
    // On 29 December 1899 at 06:00 days is -1 and the fraction 0.25, which must give -1.25, not
    // -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<TTimestamp> TTimestamp::FromSerial(double serial) {
    // Written as a negation so that NaN fails as well; the bound keeps the conversion to int in
    // range.
    if (!(std::abs(serial) < 4'000'000))
        return {};
    const double days = std::trunc(serial);
    // The distance from the whole day is taken without its sign, so -1.25 gives day -1 and 06:00.
    const qint64 microseconds = std::llround(std::abs(serial - days) * (kMicrosecondsPerDay / 1000)) * 1000;
    // Rounding can fill a whole day: 0.9999999999 becomes 86'400'000'000 microseconds, which
    // counts as one more day at 00:00.
    const TTimestamp result{TDate::FromSerial(int(days) + int(microseconds / kMicrosecondsPerDay)),
                            TTime::FromMicrosecondsOfDay(microseconds % kMicrosecondsPerDay)};
    return result.IsValid() ? std::optional(result) : std::nullopt;
}

void TTimestamp::AppendIso(QString& out, int fractionDigits) const {
    // Without a fraction, and with every part within its places, the text has a fixed length.
    const auto fitsTwo = [](int number) { return unsigned(number) < 100; };
    if (Time.Microsecond == 0 && FitsIsoPlaces(Date) && fitsTwo(Time.Hour) && fitsTwo(Time.Minute) &&
        fitsTwo(Time.Second)) {
        // The 9 further units are the blank and "hh:mm:ss".
        QChar* cursor = WriteIso(PlaceUnits(out, out.size(), kIsoDateLength + 9), Date);
        *cursor++ = u' ';
        cursor = WriteTwoDigits(cursor, unsigned(Time.Hour));
        *cursor++ = u':';
        cursor = WriteTwoDigits(cursor, unsigned(Time.Minute));
        *cursor++ = u':';
        WriteTwoDigits(cursor, unsigned(Time.Second));
        return;
    }
    TIsoText text;
    AppendIsoTo(text, Date);
    AppendIsoTo(text += u' ', Time, fractionDigits);
    out += text.View();
}

QString TTimestamp::ToIso(int fractionDigits) const {
    QString text;
    AppendIso(text, fractionDigits);
    return text;
}

std::optional<TTimestamp> TTimestamp::FromIso(QStringView text) {
    TDate date;
    if (!TakeDate(text, date))
        return {};
    if (text.isEmpty())
        return TTimestamp{date};
    // Take() consumes nothing on a mismatch, so "T" can be tried after the blank. Text that ends
    // after either one is refused, as a time must follow.
    const auto time = Take(text, u' ') || Take(text, u'T') ? TTime::FromIso(text) : std::nullopt;
    return time ? std::optional(TTimestamp{date, *time}) : std::nullopt;
}

} // namespace morvane
