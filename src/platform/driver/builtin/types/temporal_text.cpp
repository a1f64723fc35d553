#include "platform/driver/builtin/types/temporal_text.h"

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

void AppendDigits(std::string& out, char prefix, int number, int width) {
    if (prefix)
        out += prefix;
    out.append(width, '0');
    for (auto digit = out.rbegin(); number > 0 && width-- > 0; number /= 10)
        *digit++ = char('0' + number % 10);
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

std::optional<TTime> ParseTime(std::string_view text) {
    if (TTime time; TScanner{text}.TimeToEnd(time))
        return time;
    if (const auto moment = ParseTimestamp(text))
        return moment->Time;
    return {};
}

void AppendStored(std::string& out, const TDate& date) {
    AppendDigits(out, 0, date.Year, 4);
    AppendDigits(out, '-', date.Month, 2);
    AppendDigits(out, '-', date.Day, 2);
}

void AppendStored(std::string& out, const TTime& time) {
    AppendDigits(out, 0, time.Hour, 2);
    AppendDigits(out, ':', time.Minute, 2);
    AppendDigits(out, ':', time.Second, 2);
    if (time.Microsecond != 0)
        AppendDigits(out, '.', time.Microsecond, kFractionDigits);
}

void AppendStored(std::string& out, const TTimestamp& moment) {
    AppendStored(out, moment.Date);
    out += ' ';
    AppendStored(out, moment.Time);
}

} // namespace morvane::builtin
