#include "driver/builtin/types/temporal_text.h"

#include <bit>
#include <cstring>
#include <utility>

namespace morvane::builtin {
namespace {

constexpr int kFractionDigits = 6;

/// Takes pieces off the front of a text.
struct TScanner {
    std::string_view Rest;

    bool Take(char c) {
        if (Rest.empty() || Rest.front() != c)
            return false;
        Rest.remove_prefix(1);
        return true;
    }

    /// Takes up to `most` digits, and answers how many there were.
    int Digits(int most, int& number) {
        int count = 0;
        for (number = 0; count < most && !Rest.empty() && Rest.front() >= '0' && Rest.front() <= '9'; ++count) {
            number = number * 10 + (Rest.front() - '0');
            Rest.remove_prefix(1);
        }
        return count;
    }

    bool Date(TDate& date) {
        if (Digits(4, date.Year) != 4)
            return false;
        const char separator = Take('-') ? '-' : Take('/') ? '/' : 0;
        if (!separator)
            return Digits(2, date.Month) == 2 && Digits(2, date.Day) == 2 && date.IsValid();
        return Digits(2, date.Month) && Take(separator) && Digits(2, date.Day) && date.IsValid();
    }

    bool TimeToEnd(TTime& time) {
        if (!Digits(2, time.Hour) || !Take(':') || !Digits(2, time.Minute) || (Take(':') && !Digits(2, time.Second)))
            return false;
        if (Take('.')) {
            for (int count = Digits(kFractionDigits, time.Microsecond); count < kFractionDigits; ++count)
                time.Microsecond *= 10;
            int beyondMicroseconds = 0;
            Digits(3, beyondMicroseconds);
        }
        return Rest.empty() && time.IsValid();
    }
};

/// The last `width` digits of the number, with leading zeros; a negative number is zeros.
char* PutDigits(char* out, char prefix, int number, int width) {
    if (prefix)
        *out++ = prefix;
    for (int place = width - 1; place >= 0; --place, number /= 10)
        out[place] = char('0' + std::max(number, 0) % 10);
    return out + width;
}

/// A year beyond 9999 keeps every digit: cut to four, it would be stored as another year, where now no cast takes it.
char* PutYear(char* out, int year) {
    int width = 4;
    for (int rest = year / 10000; rest > 0; rest /= 10)
        ++width;
    return PutDigits(out, 0, year, width);
}

char* PutStored(char* out, const TDate& date) {
    out = PutYear(out, date.Year);
    out = PutDigits(out, '-', date.Month, 2);
    return PutDigits(out, '-', date.Day, 2);
}

char* PutStored(char* out, const TTime& time) {
    out = PutDigits(out, 0, time.Hour, 2);
    out = PutDigits(out, ':', time.Minute, 2);
    out = PutDigits(out, ':', time.Second, 2);
    return time.Microsecond != 0 ? PutDigits(out, '.', time.Microsecond, kFractionDigits) : out;
}

// "yyyy-mm-dd hh:nn:ss.ffffff", with room for a year of ten digits
constexpr size_t kMostStoredBytes = 32;

/// Eight bytes of a fixed layout such as "0000-00-", where '0' stands for any digit and anything else for itself.
struct TLayout {
    /// The layout's bytes, which each byte of a text that follows it differs from by 0 to 9 for a digit, and 0 else.
    quint64 Pattern = 0;
    /// Added to those differences, it sets the top bit of each one that is too large.
    quint64 Limit = 0;

    constexpr explicit TLayout(const char (&layout)[9]) {
        for (int i = 0; i < 8; ++i) {
            Pattern |= quint64(quint8(layout[i])) << (8 * i);
            Limit |= quint64(layout[i] == '0' ? 0x76 : 0x7F) << (8 * i);
        }
    }
};

constexpr TLayout kDateHead("0000-00-"), kDateTail("00-00-00"), kTimeOfDay("00:00:00"), kFraction("0.000000");

/// Whether the eight bytes at `at` follow the layout, all at once. A difference beyond 0x7F has its top bit set
/// already, so a carry out of it changes nothing.
bool Follows(const char* at, const TLayout& layout) {
    quint64 word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    const quint64 differences = word ^ layout.Pattern;
    return (((differences + layout.Limit) | differences) & 0x8080808080808080u) == 0;
}

/// The number that digits which were checked give. Spelled out, as a loop costs as much again.
template <size_t... Place>
int DigitsAt(const char* text, std::index_sequence<Place...>) {
    int number = 0;
    ((number = number * 10 + (text[Place] - '0')), ...);
    return number;
}

template <size_t Width>
int Digits(const char* text) {
    return DigitsAt(text, std::make_index_sequence<Width>());
}

/// TDate::IsValid for a year of four digits, without a calendar: most days are the 28th or earlier.
bool IsCalendarDate(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    if (day <= 28)
        return true;
    static constexpr int kDaysOfMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kDaysOfMonth[month - 1] + (month == 2 && leap);
}

/// "hh:nn:ss" and, when `size` says so, ".ffffff".
[[gnu::always_inline]] inline bool ReadStoredTime(const char* at, size_t size, TTime& time) {
    if (!Follows(at, kTimeOfDay) || (size > 8 && !Follows(at + 7, kFraction)))
        return false;
    time = {Digits<2>(at), Digits<2>(at + 3), Digits<2>(at + 6), size > 8 ? Digits<6>(at + 9) : 0};
    return time.Hour < 24 && time.Minute < 60 && time.Second < 60;
}

} // namespace

std::optional<TTimestamp> ParseTimestamp(std::string_view text) {
    TScanner scanner{text};
    TTimestamp moment;
    if (!scanner.Date(moment.Date))
        return {};
    if (scanner.Rest.empty() || ((scanner.Take(' ') || scanner.Take('T')) && scanner.TimeToEnd(moment.Time)))
        return moment;
    return {};
}

std::optional<TTimestamp> ParseStoredTimestamp(std::string_view text) {
    const char* const at = text.data();
    const size_t size = text.size();
    if (size != 10 && size != 19 && size != 26)
        return {};
    if (!Follows(at, kDateHead) || !Follows(at + 2, kDateTail))
        return {};
    TTimestamp moment;
    auto& [date, time] = moment;
    date = {Digits<4>(at), Digits<2>(at + 5), Digits<2>(at + 8)};
    if (!IsCalendarDate(date.Year, date.Month, date.Day))
        return {};
    if (size > 10 && (at[10] != ' ' || !ReadStoredTime(at + 11, size - 11, time)))
        return {};
    return moment;
}

std::optional<TTime> ParseStoredTime(std::string_view text) {
    if (TTime time; (text.size() == 8 || text.size() == 15) && ReadStoredTime(text.data(), text.size(), time))
        return time;
    return {};
}

std::optional<TTime> ParseTime(std::string_view text) {
    if (TTime time; TScanner{text}.TimeToEnd(time))
        return time;
    if (const auto moment = ParseTimestamp(text))
        return moment->Time;
    return {};
}

void AppendStored(std::string& out, const TDate& date) {
    char text[kMostStoredBytes];
    out.append(text, PutStored(text, date));
}

void AppendStored(std::string& out, const TTime& time) {
    char text[kMostStoredBytes];
    out.append(text, PutStored(text, time));
}

void AppendStored(std::string& out, const TTimestamp& moment) {
    char text[kMostStoredBytes];
    char* end = PutStored(text, moment.Date);
    *end++ = ' ';
    out.append(text, PutStored(end, moment.Time));
}

} // namespace morvane::builtin
