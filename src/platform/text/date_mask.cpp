/*
 * Turns a date mask such as "yyyy-mm-dd" into a list of tokens, then uses that list both to write
 * timestamps and to read them back. Compiling comes first and measuring second, since the lengths
 * are taken from the finished tokens. When each token has a fixed length, writing copies a ready
 * layout and fills in the digits; otherwise it goes token by token into room for the longest
 * result and trims. Reading hands the same tokens to a scanner that eats the text from the front
 * and checks the collected fields at the end. The free functions build a mask for a single call.
 */
#include "platform/text/date_mask.h"

#include "platform/data/padded_digits.h"
#include "platform/system/clock.h"

namespace morvane {
namespace {

using TKind = TDateMask::TKind;
using TToken = TDateMask::TToken;

// A locale's own formats are expanded in place; the limit stops one that names itself.
constexpr int kMaxNesting = 2;
// With a clock in the 2000s, 49 is read as 2049 and 50 as 1950.
constexpr int kCenturyWindow = 50;
// Indexed by 6 minus a digit count, so it needs the entries for 0 to 6 digits of a microsecond
// fraction.
constexpr int kPowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

// Compares by position, so the date kinds must stay together in the enum, with Year first and
// DayName last. Parse and HasDate rely on it.
bool IsDateKind(TKind kind) {
    return kind >= TKind::Year && kind <= TKind::DayName;
}

// Needs the time kinds to stand together in the enum from Hour to Meridiem, just as IsDateKind
// does for its own.
bool IsTimeKind(TKind kind) {
    return kind >= TKind::Hour && kind <= TKind::Meridiem;
}

/// The longest text of `names`.
qsizetype LongestOf(const QStringList& names) {
    // An empty list gives 0.
    qsizetype longest = 0;
    for (const QString& name : names)
        longest = std::max(longest, name.size());
    return longest;
}

/// Every number of a date and a time that a mask writes with a fixed number of digits fits them.
bool FitsPlaces(const TTimestamp& value) {
    const auto& [date, time] = value;
    // The cast turns a negative number into a huge one, so a single compare rejects both ends of
    // the range.
    const auto fitsTwo = [](int number) { return unsigned(number) < 100; };
    return unsigned(date.Year) < 10'000 && fitsTwo(date.Month) && fitsTwo(date.Day) && fitsTwo(time.Hour) &&
           fitsTwo(time.Minute) && fitsTwo(time.Second) && unsigned(time.Microsecond) < 1'000'000;
}

// The century comes from the clock, so the same text can give another year once the century turns.
int ExpandYear(int twoDigits) {
    const int century = Now().date().year() / 100 * 100;
    return twoDigits + (twoDigits < kCenturyWindow ? century : century - 100);
}

/// Reads the fields of one text, token by token.
class TDateScanner {
public:
    // Keeps a view of the text and a reference to the locale, so both must outlive the scanner.
    // Trimming here means that blanks around the text never count as unread input.
    TDateScanner(QStringView text, const TLocale& locale) : rest_(text.trimmed()), locale_(locale) {}

    bool AtEnd() const { return rest_.isEmpty(); }

    // Takes one token's worth from the front of the text and stores its value. After false the
    // scanner may have consumed part of the text, so the caller has to give up rather than try
    // another token.
    bool Read(const TToken& token) {
        // English names are accepted besides those of the locale, and are built once for all
        // scanners.
        static const QStringList englishMonths = TLocale::EnglishMonthNames() + TLocale::EnglishMonthNames(3);
        static const QStringList englishDays = TLocale::EnglishDayNames() + TLocale::EnglishDayNames(3);
        switch (token.Kind) {
        case TKind::Literal:
        case TKind::DateSeparator:
        case TKind::TimeSeparator: return Skip(token.Text);
        case TKind::OptionalTime: return true;
        case TKind::Year: return ReadYear(token.Width);
        case TKind::Month: return ReadNumber(2, date_.Month) > 0;
        case TKind::Day: return ReadNumber(2, date_.Day) > 0;
        case TKind::Hour: return ReadNumber(2, time_.Hour) > 0;
        case TKind::Minute: return ReadNumber(2, time_.Minute) > 0;
        case TKind::Second: return ReadNumber(2, time_.Second) > 0;
        case TKind::Fraction: return ReadFraction(token.Width);
        case TKind::MonthName:
            // The lists follow one another in blocks of twelve, so the remainder is the month:
            // index 14 gives 14 % 12 + 1 = 3. With no match, -1 % 12 + 1 is 0, which the next line
            // turns into a failure.
            date_.Month = ReadName(locale_.LongMonthNames + locale_.ShortMonthNames + englishMonths) % 12 + 1;
            return date_.Month > 0;
        // The name has to be a known one, but it is not kept, so it is not compared with the date.
        case TKind::DayName: return ReadName(locale_.LongDayNames + locale_.ShortDayNames + englishDays) >= 0;
        // Morning and afternoon alternate in this list, so an odd index means afternoon; Result
        // depends on that order.
        case TKind::Meridiem: meridiem_ = ReadName({token.Text, token.Afternoon, "AM", "PM"}); return meridiem_ >= 0;
        }
        return false;
    }

    // Without a date in the mask the result carries an empty TDate instead of the scanner's
    // starting date. Field ranges are not checked while reading, so a month of 13 is turned down
    // only here, by IsValid.
    std::optional<TTimestamp> Result(bool hasDate) const {
        TTimestamp result{hasDate ? date_ : TDate(), time_};
        if (meridiem_ >= 0) {
            const bool afternoon = meridiem_ % 2 == 1;
            // A 24-hour number is tolerated beside an afternoon mark: "13 PM" stays 13, while "13
            // AM" gives nothing. Below, 12 AM becomes 0 and 12 PM stays 12, because 12 % 12 is 0.
            if (time_.Hour > (afternoon ? 23 : 12))
                return {};
            result.Time.Hour = time_.Hour % 12 + (afternoon ? 12 : 0);
        }
        return result.IsValid() ? std::optional(result) : std::nullopt;
    }

private:
    // Letters and digits of the mask must match, regardless of case. Any other mark matches any
    // character that is neither letter nor digit, so "1-2-2024" can be read with a mask that has
    // slashes.
    bool Skip(QStringView literal) {
        for (const QChar expected : literal) {
            if (expected.isSpace() && (AtEnd() || rest_.front().isSpace() || rest_.front().isLetter())) {
                // Any number of blanks will do; "T" parts an ISO date from its time.
                const bool isoMark = rest_.size() > 1 && rest_[0] == u'T' && rest_[1].isDigit();
                // The flag serves as a count: 1 drops the "T", 0 drops nothing. A blank before
                // some other letter may thus be missing, as in "10:11PM".
                rest_ = rest_.sliced(isoMark).trimmed();
                continue;
            }
            if (AtEnd() || (expected.isLetterOrNumber() ? expected.toUpper() != rest_.front().toUpper()
                                                        : rest_.front().isLetterOrNumber()))
                return false;
            rest_ = rest_.sliced(1);
        }
        return true;
    }

    /// Gives the number of digits read.
    int ReadNumber(int mostDigits, int& number) {
        // Allows for numbers padded with a blank. No sign is read, so a number is never negative.
        if (!AtEnd() && rest_.front() == u' ')
            rest_ = rest_.trimmed();
        int count = 0;
        // Stopping at the limit lets fields stand without separators: "1012" gives 10 and leaves
        // "12". Without a digit the number becomes 0 and the count 0, which callers take as
        // failure.
        for (number = 0; count < mostDigits && count < rest_.size() && rest_[count] >= u'0' && rest_[count] <= u'9';)
            number = number * 10 + (rest_[count++].unicode() - u'0');
        rest_ = rest_.sliced(count);
        return count;
    }

    // Two digits are expanded even where the mask asks for four, so "24" is accepted for "yyyy".
    // One or three digits fail, as their century would be unclear.
    bool ReadYear(int width) {
        const int digits = ReadNumber(width <= 2 ? 2 : 4, date_.Year);
        if (digits == 2)
            date_.Year = ExpandYear(date_.Year);
        return digits == 2 || digits == 4;
    }

    // The digits are the leading places of a second: "5" under "zzz" is 5 * 100'000 = 500'000
    // microseconds. Under a single "z" the same "5" is 5 milliseconds, or 5'000, which mirrors
    // what WriteNumber puts out.
    bool ReadFraction(int width) {
        int fraction = 0;
        const int digits = ReadNumber(6, fraction);
        // A single "z" is a count of milliseconds without leading zeros.
        time_.Microsecond = width == 1 && digits <= 3 ? fraction * 1000 : fraction * kPowersOfTen[6 - digits];
        return digits > 0;
    }

    /// The index of the longest name that the text goes on with, or -1.
    int ReadName(const QStringList& names) {
        // Taking the longest match keeps "Jun" from leaving the "e" of "June" behind. Of equally
        // long names the first wins, and empty ones never match.
        int best = -1;
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].size() > (best < 0 ? 0 : names[best].size()) &&
                rest_.startsWith(names[i], Qt::CaseInsensitive))
                best = i;
        }
        if (best >= 0)
            rest_ = rest_.sliced(names[best].size());
        return best;
    }

    QStringView rest_;
    const TLocale& locale_;
    TDate date_{1, 1, 1};
    TTime time_;
    // Stays -1 until a morning or afternoon mark is read; the hour is then left as it stands.
    int meridiem_ = -1;
};

} // namespace

// An empty mask acts as "c", the short date followed by the long time.
TDateMask::TDateMask(const QString& mask, const TLocale& locale) : locale_(locale) {
    Compile(mask.isEmpty() ? QStringView(u"c") : QStringView(mask), 0);
    MeasureLengths();
}

// Adds up the longest possible length and, as long as every token so far has a fixed one, builds
// the layout too. For "yyyy-mm-dd" that is "0000-00-00", with number places at 0, 5 and 8.
void TDateMask::MeasureLengths() {
    for (size_t i = 0; i < tokens_.size(); ++i) {
        const TToken& token = tokens_[i];
        // The bound for numbers that may outgrow their width; the other kinds replace it below.
        // WriteFields does not check its room, so no bound here may fall short of what it writes.
        qsizetype most = kMaxPaddedDigits;
        qsizetype fixed = -1;
        switch (token.Kind) {
        case TKind::Literal:
        case TKind::DateSeparator:
        case TKind::TimeSeparator: most = fixed = token.Text.size(); break;
        case TKind::Year: fixed = token.Width <= 2 ? 2 : 4; break;
        case TKind::Month:
        case TKind::Day:
        case TKind::Hour:
        case TKind::Minute:
        case TKind::Second: fixed = token.Width == 2 ? 2 : -1; break;
        case TKind::Fraction: fixed = token.Width == 1 ? -1 : std::max(token.Width, 3); break;
        case TKind::MonthName:
            most = LongestOf(token.Width == 3 ? locale_.ShortMonthNames : locale_.LongMonthNames);
            break;
        case TKind::DayName: most = LongestOf(token.Width == 3 ? locale_.ShortDayNames : locale_.LongDayNames); break;
        case TKind::Meridiem: most = std::max(token.Text.size(), token.Afternoon.size()); break;
        case TKind::OptionalTime: most = 0; break;
        }
        maxLength_ += most;
        // Once -1, the length stays -1: one token of varying length rules out the layout for the
        // whole mask.
        fixedLength_ = fixed < 0 || fixedLength_ < 0 ? -1 : fixedLength_ + fixed;
        if (fixedLength_ < 0)
            continue;
        // The offset is the layout's size before this token's own characters are added, so this
        // has to come before the line that extends it.
        if (IsTimeKind(token.Kind) || IsDateKind(token.Kind))
            numberPlaces_.push_back({i, layout_.size(), PlainField(token)});
        layout_ += IsTimeKind(token.Kind) || IsDateKind(token.Kind) ? QString(fixed, u'0') : token.Text;
    }
    // Drops what was gathered before the token of varying length turned up.
    if (fixedLength_ < 0) {
        layout_.clear();
        numberPlaces_.clear();
    }
}

// Neighbouring literals are merged into one token.
void TDateMask::AddLiteral(QStringView text) {
    if (tokens_.empty() || tokens_.back().Kind != TKind::Literal)
        tokens_.push_back({TKind::Literal});
    tokens_.back().Text += text;
}

// Looks back past separators and literals to the last real field. This makes the "mm" of "hh:mm"
// minutes, while in "dd/mm" it is the month.
bool TDateMask::FollowsHour() const {
    const auto field = std::find_if(tokens_.rbegin(), tokens_.rend(), [](const TToken& token) {
        return IsDateKind(token.Kind) || IsTimeKind(token.Kind);
    });
    return field != tokens_.rend() && field->Kind == TKind::Hour;
}

// Appends tokens for the mask from front to back; CompileLetters calls it again with a locale's
// format and a greater depth. Beyond the nesting limit it adds nothing, which ends a format that
// refers to itself.
void TDateMask::Compile(QStringView mask, int depth) {
    while (!mask.isEmpty() && depth <= kMaxNesting) {
        const QChar first = mask.front();
        qsizetype length = 1;
        if (first == u'"' || first == u'\'') {
            // Without a closing quote the rest of the mask is literal. With one, 'at' has close =
            // 3, so two characters are kept and four are passed over.
            const qsizetype close = mask.indexOf(first, 1);
            AddLiteral(mask.mid(1, close < 0 ? -1 : close - 1));
            length = close < 0 ? mask.size() : close + 1;
        } else if (first == u'/' || first == u':') {
            const QChar separator = first == u'/' ? locale_.DateSeparator : locale_.TimeSeparator;
            // A locale without this separator gets no token for it.
            if (!separator.isNull())
                tokens_.push_back({first == u'/' ? TKind::DateSeparator : TKind::TimeSeparator, 1, separator});
        } else if (const qsizetype taken = CompileMeridiem(mask)) {
            length = taken;
        } else {
            // A run of the same letter in either case is one field, so "Yy" is the same as "yy".
            while (length < mask.size() && mask[length].toLower() == first.toLower())
                ++length;
            CompileLetters(mask.first(length), depth);
        }
        mask = mask.sliced(length);
    }
}

// Gives the number of mask characters taken, or 0 when there is no such mark here. It has to be
// tried before the letter runs, which would split "am/pm" into a literal and months or minutes.
qsizetype TDateMask::CompileMeridiem(QStringView rest) {
    const auto add = [&](int length, QStringView morning, QStringView afternoon) {
        tokens_.push_back({TKind::Meridiem, length, morning.toString(), afternoon.toString()});
        // Applies to the whole mask, including hours that stand before the mark.
        twelveHour_ = true;
        return length;
    };
    // The two halves are cut from the mask itself, so they are written in the case used there.
    if (rest.startsWith(u"am/pm", Qt::CaseInsensitive))
        return add(5, rest.first(2), rest.sliced(3, 2));
    if (rest.startsWith(u"a/p", Qt::CaseInsensitive))
        return add(3, rest.first(1), rest.sliced(2, 1));
    if (rest.startsWith(u"ampm", Qt::CaseInsensitive))
        return add(4, locale_.TimeAMString, locale_.TimePMString);
    return 0;
}

// Excess letters are cut to the widest form a field has, so later code can rely on a width of at
// most 4, 2 or 6.
void TDateMask::CompileLetters(QStringView run, int depth) {
    const int width = int(run.size());
    const auto add = [&](TKind kind, int widest) { tokens_.push_back({kind, std::min(width, widest)}); };
    switch (run.front().toLower().unicode()) {
    case u'y': return add(TKind::Year, 4);
    case u'm': return width > 2 ? add(TKind::MonthName, 4) : add(FollowsHour() ? TKind::Minute : TKind::Month, 2);
    case u'd':
        // One or two letters are the day number, three or four its name, five the locale's short
        // date and more its long one.
        if (width > 4)
            return Compile(width == 5 ? locale_.ShortDateFormat : locale_.LongDateFormat, depth + 1);
        return add(width > 2 ? TKind::DayName : TKind::Day, 4);
    case u'h': return add(TKind::Hour, 2);
    case u'n': return add(TKind::Minute, 2);
    case u's': return add(TKind::Second, 2);
    case u'z': return add(TKind::Fraction, 6);
    case u't': return Compile(width == 1 ? locale_.ShortTimeFormat : locale_.LongTimeFormat, depth + 1);
    case u'c':
        Compile(locale_.ShortDateFormat, depth + 1);
        // Must stand between date and time: when the time is zero, WriteFields stops here, and
        // neither the blank nor the time is written.
        add(TKind::OptionalTime, 1);
        return Compile(QString(u' ' + locale_.LongTimeFormat), depth + 1);
    default: return AddLiteral(run);
    }
}

bool TDateMask::HasDate() const {
    return std::ranges::any_of(tokens_, IsDateKind, &TToken::Kind);
}

bool TDateMask::HasTime() const {
    return std::ranges::any_of(tokens_, IsTimeKind, &TToken::Kind);
}

// Puts the text into `out` from `at` on. A value whose numbers overflow their places, such as the
// year 12000, takes the slower way even with a fixed mask.
void TDateMask::Write(QString& out, qsizetype at, const TTimestamp& value) const {
    // Most masks write every value in the same length, which spares a second resize.
    if (fixedLength_ >= 0 && FitsPlaces(value)) {
        QChar* const start = PlaceUnits(out, at, fixedLength_);
        std::copy(layout_.begin(), layout_.end(), start);
        const auto& [date, time] = value;
        // The order must agree with the indexes that PlainField gives.
        const int fields[] = {date.Year, date.Month, date.Day, time.Hour, time.Minute, time.Second};
        for (const TNumberPlace& place : numberPlaces_) {
            QChar* const digits = start + place.Offset;
            // A negative field needs some arithmetic first, such as a two-digit year or a
            // fraction.
            if (place.Field < 0) {
                WriteNumber(digits, tokens_[place.Token], value);
            } else if (place.Field == 0) {
                // 2024 is written as 20 and 24.
                WriteTwoDigits(digits, unsigned(date.Year) / 100);
                WriteTwoDigits(digits + 2, unsigned(date.Year) % 100);
            } else {
                WriteTwoDigits(digits, unsigned(fields[place.Field]));
            }
        }
        return;
    }
    QChar* const start = PlaceUnits(out, at, maxLength_);
    // Room was made for the longest text; this cuts `out` to the end that WriteFields reached.
    out.resize(at + (WriteFields(start, value) - start));
}

// Gives the index in Write's field array for numbers that can be copied digit by digit, or -1 for
// those that WriteNumber must work out.
int TDateMask::PlainField(const TToken& token) const {
    switch (token.Kind) {
    case TKind::Year: return token.Width > 2 ? 0 : -1;
    case TKind::Month: return 1;
    case TKind::Day: return 2;
    case TKind::Hour: return twelveHour_ ? -1 : 3;
    case TKind::Minute: return 4;
    case TKind::Second: return 5;
    default: return -1;
    }
}

QChar* TDateMask::WriteNumber(QChar* out, const TToken& token, const TTimestamp& value) const {
    const auto& [date, time] = value;
    const int width = token.Width;
    switch (token.Kind) {
    case TKind::Year: return WritePaddedDigits(out, width <= 2 ? date.Year % 100 : date.Year, width <= 2 ? 2 : 4);
    case TKind::Month: return WritePaddedDigits(out, date.Month, width);
    case TKind::Day: return WritePaddedDigits(out, date.Day, width);
    // Maps hours to 1 to 12: 0 gives 11 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
    case TKind::Hour: return WritePaddedDigits(out, twelveHour_ ? (time.Hour + 11) % 12 + 1 : time.Hour, width);
    case TKind::Minute: return WritePaddedDigits(out, time.Minute, width);
    case TKind::Second: return WritePaddedDigits(out, time.Second, width);
    case TKind::Fraction: {
        // Fractions have at least three digits, so "zz" writes as "zzz" does. For 5'000
        // microseconds, 5'000 / 1'000 is 5, written "005", or "5" under a single "z".
        const int digits = std::max(width, 3);
        return WritePaddedDigits(out, time.Microsecond / kPowersOfTen[6 - digits], width == 1 ? 1 : digits);
    }
    default: return out;
    }
}

QChar* TDateMask::WriteFields(QChar* out, const TTimestamp& value) const {
    const auto& [date, time] = value;
    for (const TToken& token : tokens_) {
        const int width = token.Width;
        switch (token.Kind) {
        case TKind::Literal:
        case TKind::DateSeparator:
        case TKind::TimeSeparator: out = WriteUnits(out, token.Text); break;
        case TKind::MonthName:
            // For an index outside the list, value() gives an empty string instead of failing, so
            // an invalid month writes no name.
            out =
                WriteUnits(out, (width == 3 ? locale_.ShortMonthNames : locale_.LongMonthNames).value(date.Month - 1));
            break;
        case TKind::DayName:
            out = WriteUnits(out, (width == 3 ? locale_.ShortDayNames : locale_.LongDayNames).value(date.DayOfWeek()));
            break;
        case TKind::Meridiem: out = WriteUnits(out, time.Hour < 12 ? token.Text : token.Afternoon); break;
        case TKind::OptionalTime:
            // Ends the whole text, not just this token, so midnight under "c" shows as a date
            // alone.
            if (time == TTime())
                return out;
            break;
        default: out = WriteNumber(out, token, value); break;
        }
    }
    return out;
}

QString TDateMask::Format(const TTimestamp& value) const {
    QString text;
    Append(text, value);
    return text;
}

// Gives nothing for a blank text, a field that does not match, or values that form no valid
// timestamp. Text left over after the last token also fails unless `ignoreRest` is set.
std::optional<TTimestamp> TDateMask::Parse(QStringView text, bool ignoreRest) const {
    TDateScanner scanner(text, locale_);
    if (scanner.AtEnd())
        return {};
    for (auto token = tokens_.begin(); token != tokens_.end(); ++token) {
        // The text may end early once no date field is outstanding. A date alone therefore fits a
        // mask with date and time, and the unread time fields stay zero.
        if (scanner.AtEnd() && std::ranges::none_of(token, tokens_.end(), IsDateKind, &TToken::Kind))
            break;
        if (!scanner.Read(*token))
            return {};
    }
    return scanner.AtEnd() || ignoreRest ? scanner.Result(HasDate()) : std::nullopt;
}

QString FormatDateTime(const QString& mask, const TTimestamp& value, const TLocale& locale) {
    // Compiles the mask on every call; for many values it is cheaper to keep one TDateMask.
    return TDateMask(mask, locale).Format(value);
}

std::optional<TTimestamp> ParseLocaleDateTime(QStringView text, const TLocale& locale) {
    // Any separator matches, so "10:11:12" would pass for a date and "1.2.3" for a time: the first one decides.
    text = text.trimmed();
    // The first character that is no digit decides. If date and time share a separator, the text
    // counts as a date, and so does one made up of digits alone.
    const auto mark = std::ranges::find_if(text, [](QChar character) { return !character.isDigit(); });
    const bool isTime =
        mark != text.end() && *mark != locale.DateSeparator && (*mark == locale.TimeSeparator || *mark == u':');
    const QString date = isTime ? QString() : locale.ShortDateFormat + u' ';
    // The first mask that fits wins, and it also covers texts without seconds or without a time.
    // "10:11 PM" fails the first two, since the blank passes for ":" but no seconds follow, and is
    // read by the third.
    for (const char* time : {"h:n:s.zzz", "h:n:s ampm", "h:n ampm", "h:n:s.zzz ampm"}) {
        if (auto result = TDateMask(date + time, locale).Parse(text))
            return result;
    }
    return {};
}

} // namespace morvane
