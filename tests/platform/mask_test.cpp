/*
 * Checks the masks that turn numbers and dates into text and back, under the default locale and a
 * German one. Tables of mask, input and expected text cover rounding, sections, literals and
 * refused input. A double can reach its digits by more than one way, so a generator of awkward
 * values feeds three tests that compare the results with std::to_chars or with a mask that takes
 * the longer way.
 */
#include "platform/data/value.h"
#include "platform/text/date_mask.h"
#include "platform/text/number_mask.h"
#include "support/test_support.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace morvane {
namespace {

// Language and country are named, so the result does not hang on the settings of the machine.
const TLocale kGerman = TLocale::From(QLocale(QLocale::German, QLocale::Germany));

TEST(NumberMask, Formats) {
    // The section is chosen after rounding: -0.004 becomes zero in two places and takes the third
    // section, and -0.001 loses its minus. Rounding may also carry, as 999.995 gains a thousands
    // group and 99999 under "0.00E+00" gains an exponent. Digits beyond the mask go to its first
    // place, so 123456 under "000-00" gives 1234-56.
    const std::tuple<const char*, TValue, const char*> cases[] = {
        {"#,###,##0", 9007199254740993, "9,007,199,254,740,993"},
        {"#,##0.00", *TDecimal::Parse(u"123456789012345678901234.565"), "123,456,789,012,345,678,901,234.57"},
        {"#,##0.00", 999.995, "1,000.00"},
        {"0.00", -0.001, "0.00"},
        {"0.00", 0.005, "0.01"},
        {"0.00", 0.0005, "0.00"},
        {"#.##", 0.5, ".5"},
        {"000.0#", 7, "007.0"},
        {"$#,##0.00", -1234.5, "-$1,234.50"},
        {"0.0;(0.0);'none'", -2, "(2.0)"},
        {"0.0;(0.0);'none'", 0, "none"},
        {"000-00 \"pcs.\"", 123456, "1234-56 pcs."},
        {"0.00E+00", 99999.0, "1.00E+05"},
        // A double rounds by its shortest digits, not by the binary value below them.
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.######", 0.0000005, "0.000001"},
        {"0.######", -0.0, "0"},
        {"0.##;(0.##);'zero'", -0.004, "zero"},
        {"#,##0.######", 1e22, "10,000,000,000,000,000,000,000"},
        {"0.####E+0", 1.0 / 3, "3.3333E-1"},
        {"", 0.1, "0.1"},
        // Integers under masks that add nothing to their digits, and under those that do.
        {"0", std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {"0", 0, "0"},
        {"#0.##", 120, "120"},
        {"#", 0, ""},
        {"00", 5, "05"},
        {"0.0#", 5, "5.0"},
        {"0;(0)", -5, "(5)"},
    };
    for (const auto& [mask, value, expected] : cases)
        EXPECT_EQ(FormatNumber(mask, value, {}), expected) << mask;
    EXPECT_EQ(FormatNumber("#,##0.00", 1234.5, kGerman), "1.234,50");
    // A null separator turns grouping off even though the mask asks for it.
    EXPECT_EQ(FormatNumber("#,##0", 1234567, {.ThousandSeparator = QChar()}), "1234567");
}

/// Doubles of every kind: decimals of few places and their neighbours, and values of all binary exponents.
std::vector<double> AwkwardDoubles() {
    // The seed is fixed, so a value that fails turns up again in the next run.
    std::mt19937_64 random(31);
    std::vector<double> values = {1e-15,
                                  2e-15,
                                  0.5,
                                  1.0,
                                  2.0,
                                  0x1p51,
                                  0x1p51 - 1,
                                  0x1p52 + 1,
                                  9007199254740993.0,
                                  0.1 + 0.2,
                                  123456789.123456,
                                  1e20,
                                  5e-324,
                                  1e-5,
                                  0.99999e-5,
                                  1e15,
                                  999999999999999.9,
                                  1e14,
                                  0.0,
                                  -0.0,
                                  100,
                                  -2.5e-7};
    for (int i = 0; i < 20000; ++i) {
        // Up to 14 digits, divided by a power of ten from 0 to 16: numbers of the kind that people
        // type.
        const double decimal = double(random() % 100'000'000'000'000) / std::pow(10.0, int(random() % 17));
        // An integer of 53 bits times a power of two from -100 to -21, so the value fills the
        // whole mantissa and stays below 2^32.
        const double scaled = std::ldexp(double(random() >> 11), int(random() % 80) - 100);
        for (const double value : {decimal, std::nextafter(decimal, 0.0), std::nextafter(decimal, 1.0), -scaled})
            values.push_back(value);
    }
    return values;
}

// Most doubles take a short cut to their digits; whichever way they take, they must be the shortest that read back.
TEST(NumberMask, WritesTheShortestDigitsOfEveryDouble) {
    // Forty optional places are enough that nothing is rounded: a value from 1e-15 up has at most
    // 17 digits, which end by the 32nd place.
    const TNumberMask mask("0." + QString(40, u'#'), {});
    for (const double value : AwkwardDoubles()) {
        if (std::abs(value) < 1e-15 || std::abs(value) >= 1e21)
            continue;
        char shortest[400];
        // std::to_chars writes no terminating zero, so the text ends at the pointer it returns.
        const std::string_view expected(
            shortest, std::to_chars(shortest, std::end(shortest), value, std::chars_format::fixed).ptr);
        ASSERT_EQ(mask.Format(value), QString::fromLatin1(expected)) << expected;
    }
}

// A double with no more places than the mask is written straight from its digits; one with more is rounded. Either way
// it reads as under a mask whose second section spells out the minus, which takes the long way.
TEST(NumberMask, WritesDoublesOfFewPlacesAsTheLongWay) {
    for (const TLocale& locale : {TLocale(), kGerman}) {
        const TNumberMask shortWay("0.######", locale);
        const TNumberMask longWay("0.######;-0.######", locale);
        // The values include -2.5e-7, which rounds to zero in six places: neither way may leave a
        // minus before it.
        for (const double value : AwkwardDoubles())
            ASSERT_EQ(shortWay.Format(value), longWay.Format(value)) << value;
    }
}

// The text of a double in SQL and in workbooks: fixed from 1e-5 to 1e15, else with an exponent.
TEST(AppendDouble, WritesTheShortestDigitsAsToCharsDoes) {
    for (const double value : AwkwardDoubles()) {
        const double magnitude = std::abs(value);
        // The lower bound belongs to the fixed form and the upper one does not. The values hold
        // both bounds, and 0.99999e-5 and 999999999999999.9 just below them.
        const bool fixed = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
        char shortest[400];
        std::string expected(shortest, std::to_chars(shortest, std::end(shortest), value,
                                                     fixed ? std::chars_format::fixed : std::chars_format::scientific)
                                           .ptr);
        std::replace(expected.begin(), expected.end(), 'e', 'E');
        // The text has content already, which shows that the number is added behind it.
        QString text = "kept ";
        AppendDouble(text, value);
        ASSERT_EQ(text, "kept " + QString::fromLatin1(expected)) << expected;
    }
}

TEST(NumberMask, ParsesOnlyWhatIsANumber) {
    const TNumberMask mask("#,##0.00 '€';(#,##0.00)", kGerman);
    // The point groups and the comma divides here. The closing zero of the input is kept, so the
    // result has the two places that were typed.
    EXPECT_EQ(mask.Parse(u" 1.234.567,80 €")->Ascii(), "1234567.80");
    // The parentheses of the second section stand for the minus; the places may be fewer than in
    // the mask.
    EXPECT_EQ(mask.Parse(u"(12,5)")->Ascii(), "-12.5");
    // "1.5" fails because under this locale the point separates thousands and needs three digits
    // after it; "1,234.567" has the two signs in the wrong order.
    for (const QString text : {"1.5", "1,234.567", "", "€", "12 apples"})
        EXPECT_FALSE(mask.Parse(text)) << text;
}

TEST(DateMask, Formats) {
    const TTimestamp moment{{2024, 3, 5}, {0, 7, 9, 45678}};
    // MM is the month after YYYY but the minute after HH, so the first mask gives both 03 and 07.
    // Fractions are cut and not rounded: 45678 microseconds give 045. With am/pm the hour 0 is
    // written as 12.
    const std::pair<const char*, const char*> cases[] = {
        {"YYYY-MM-DD HH:MM:SS.ZZZ", "2024-03-05 00:07:09.045"},
        {"d/m/yy h:nn am/pm", "5/3/24 12:07 am"},
        {"dddd 'the' d, mmm", "Tuesday the 5, Mar"},
        {"ss.zzzzzz", "09.045678"},
        {"dd.mm.yy hh:nn", "05.03.24 00:07"},
        {"", "3/5/2024 12:07:09 AM"},
    };
    for (const auto& [mask, expected] : cases)
        EXPECT_EQ(FormatDateTime(mask, moment, {}), expected) << mask;
    EXPECT_EQ(FormatDateTime("c", moment, kGerman), "05.03.2024 00:07:09");
    // Under "c" a time of zero is left out, and the date stands alone.
    EXPECT_EQ(FormatDateTime("c", {moment.Date, {}}, kGerman), "05.03.2024");
}

// Most masks write every value in the same length; those beyond their places take more.
TEST(DateMask, WritesFieldsBeyondTheirPlaces) {
    const TDateMask mask("yyyy-mm-dd hh:nn:ss.zzz", {});
    // A short year is filled up with zeros, and larger values are written in full, even a month of
    // 123. The last field holds microseconds: 1234567 gives 1234 thousandths.
    const std::pair<TTimestamp, const char*> cases[] = {
        {{{999, 1, 2}, {3, 4, 5, 6000}}, "0999-01-02 03:04:05.006"},
        {{{12345, 123, 7}, {24, 100, 5, 1234567}}, "12345-123-07 24:100:05.1234"},
    };
    for (const auto& [moment, expected] : cases) {
        QString text = "kept|dropped";
        // Writing starts at position 5, behind "kept|", and whatever stood there before is cut
        // off, even where the new text is shorter or longer.
        mask.Write(text, 5, moment);
        EXPECT_EQ(text, QString("kept|") + expected);
    }
}

TEST(DateMask, Parses) {
    // Parts that the text lacks are filled in: a missing time is midnight, and a missing date is
    // 1899-12-30. A two-digit 50 means 1950. A missing year, a day the month does not have, or
    // four digits under YY refuse the whole text.
    const std::tuple<const char*, QString, const char*> cases[] = {
        {"DD.MM.YYYY", "05.03.2024", "2024-03-05 00:00:00"},
        {"D.M.YY", "05.3.50", "1950-03-05 00:00:00"},
        {"yyyymmddhhnnss", "20240305235958", "2024-03-05 23:59:58"},
        {"mmmm d, yyyy hh:nn", "march 5, 2024", "2024-03-05 00:00:00"},
        {"hh:nn am/pm", "12:30 PM", "1899-12-30 12:30:00"},
        {"hh:nn am/pm", "12:30AM", "1899-12-30 00:30:00"},
        {"hh:nn:ss.zzz", "01:02:03.123456", "1899-12-30 01:02:03.123456"},
        {"DD.MM.YYYY", "31.02.2024", "refused"},
        {"DD.MM.YYYY", "05.03", "refused"},
        {"DD.MM.YY", "05.03.2024", "refused"},
        {"mmm yyyy", "Foo 2024", "refused"},
    };
    for (const auto& [mask, text, expected] : cases) {
        const auto parsed = TDateMask(mask, {}).Parse(text);
        // Refused input comes back as an empty result and not as an exception, so it is compared
        // as a word of its own.
        EXPECT_EQ(parsed ? parsed->ToIso() : "refused", expected) << text;
    }
    // Without a mask the locale sets the order: 3/5 is the fifth of March here. A time alone is
    // accepted as well, as the next line shows.
    EXPECT_EQ(ParseLocaleDateTime(u"3/5/2024 1:02 PM", {})->ToIso(), "2024-03-05 13:02:00");
    EXPECT_EQ(ParseLocaleDateTime(u"10:11:12", kGerman)->ToIso(), "1899-12-30 10:11:12");
}

} // namespace
} // namespace morvane
