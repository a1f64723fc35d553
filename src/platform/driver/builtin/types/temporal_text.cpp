/*
 * Converts dates, times and timestamps between their structures and text. Reading has two routes:
 * one takes the stored forms by fixed positions, the other moves a scanner over looser forms, and
 * both give nothing unless the text fits to its end and the values pass IsValid. Writing builds
 * the characters in a local buffer and then appends them to what the caller's string already
 * holds.
 */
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
        // The number is set to 0 even when no digit follows, so a point with nothing behind it
        // gives a fraction of 0.
        for (number = 0; count < most && !Rest.empty() && Rest.front() >= '0' && Rest.front() <= '9'; ++count) {
            number = number * 10 + (Rest.front() - '0');
            Rest.remove_prefix(1);
        }
        return count;
    }

    bool Date(TDate& date) {
        if (Digits(4, date.Year) != 4)
            return false;
        // Without a separator, month and day need two digits each: "20240318" is read. With one, a
        // single digit will do, but the same separator must come again: "2024/3/8" is read,
        // "2024/3-8" is not.
        const char separator = Take('-') ? '-' : Take('/') ? '/' : 0;
        if (!separator)
            return Digits(2, date.Month) == 2 && Digits(2, date.Day) == 2 && date.IsValid();
        return Digits(2, date.Month) && Take(separator) && Digits(2, date.Day) && date.IsValid();
    }

    bool TimeToEnd(TTime& time) {
        // The seconds may be missing, but a second colon demands them: "05:16" is read, "05:16:"
        // is not.
        if (!Digits(2, time.Hour) || !Take(':') || !Digits(2, time.Minute) || (Take(':') && !Digits(2, time.Second)))
            return false;
        if (Take('.')) {
            // Scales a short fraction up to microseconds: ".25" gives 25 from two digits, and four
            // more tens make it 250000.
            for (int count = Digits(kFractionDigits, time.Microsecond); count < kFractionDigits; ++count)
                time.Microsecond *= 10;
            // Digits seven to nine of a fraction are dropped without rounding. A tenth stays in
            // Rest and fails the whole text.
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
    // Without the max, a negative remainder would give characters below '0'.
    for (int place = width - 1; place >= 0; --place, number /= 10)
        out[place] = char('0' + std::max(number, 0) % 10);
    return out + width;
}

char* PutStored(char* out, const TDate& date) {
    out = PutDigits(out, 0, date.Year, 4);
    out = PutDigits(out, '-', date.Month, 2);
    return PutDigits(out, '-', date.Day, 2);
}

char* PutStored(char* out, const TTime& time) {
    out = PutDigits(out, 0, time.Hour, 2);
    out = PutDigits(out, ':', time.Minute, 2);
    out = PutDigits(out, ':', time.Second, 2);
    // A whole second gets no fraction, so a timestamp takes 19 characters; any other gets all six
    // digits and takes 26.
    return time.Microsecond != 0 ? PutDigits(out, '.', time.Microsecond, kFractionDigits) : out;
}

// "yyyy-mm-dd hh:nn:ss.ffffff"
constexpr size_t kMostStoredBytes = 32;

bool ReadDigits(const char* text, int width, int& number) {
    number = 0;
    for (int i = 0; i < width; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so one comparison refuses
        // both sides of the range.
        const unsigned digit = unsigned(text[i] - '0');
        if (digit > 9)
            return false;
        number = number * 10 + int(digit);
    }
    return true;
}

} // namespace

std::optional<TTimestamp> ParseTimestamp(std::string_view text) {
    TScanner scanner{text};
    TTimestamp moment;
    if (!scanner.Date(moment.Date))
        return {};
    // A date alone is enough, and leaves the time as TTimestamp starts it.
    if (scanner.Rest.empty() || ((scanner.Take(' ') || scanner.Take('T')) && scanner.TimeToEnd(moment.Time)))
        return moment;
    return {};
}

std::optional<TTimestamp> ParseStoredTimestamp(std::string_view text) {
    const char* const at = text.data();
    const size_t size = text.size();
    // Checked before anything is read by position, so that no index below passes the end of the
    // text.
    if (size != 10 && size != 19 && size != 26)
        return {};
    TTimestamp moment;
    auto& [date, time] = moment;
    if (!ReadDigits(at, 4, date.Year) || at[4] != '-' || !ReadDigits(at + 5, 2, date.Month) || at[7] != '-' ||
        !ReadDigits(at + 8, 2, date.Day))
        return {};
    if (size > 10 && (at[10] != ' ' || !ReadDigits(at + 11, 2, time.Hour) || at[13] != ':' ||
                      !ReadDigits(at + 14, 2, time.Minute) || at[16] != ':' || !ReadDigits(at + 17, 2, time.Second)))
        return {};
    if (size > 19 && (at[19] != '.' || !ReadDigits(at + 20, 6, time.Microsecond)))
        return {};
    return moment.IsValid() ? std::optional(moment) : std::nullopt;
}

std::optional<TTime> ParseTime(std::string_view text) {
    // TimeToEnd wants the whole text, so "2024-03-18 05:16" fails here at its third character and
    // is read as a timestamp, whose date is then dropped.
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
    // PutDigits writes a fixed width whatever the number, so at most 26 of these bytes are used.
    // No zero ends them: append gets both ends.
    char text[kMostStoredBytes];
    char* end = PutStored(text, moment.Date);
    *end++ = ' ';
    out.append(text, PutStored(end, moment.Time));
}

} // namespace morvane::builtin
