#include "platform/text/date_mask.h"
#include "platform/text/number_mask.h"
#include "support/test_support.h"

#include <QLocale>
#include <limits>

namespace morvane {
namespace {

const TLocale kGerman = TLocale::From(QLocale(QLocale::German, QLocale::Germany));

TEST(NumberMask, Formats) {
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
    EXPECT_EQ(FormatNumber("#,##0", 1234567, {.ThousandSeparator = QChar()}), "1234567");
}

TEST(NumberMask, ParsesOnlyWhatIsANumber) {
    const TNumberMask mask("#,##0.00 '€';(#,##0.00)", kGerman);
    EXPECT_EQ(mask.Parse(u" 1.234.567,80 €")->Ascii(), "1234567.80");
    EXPECT_EQ(mask.Parse(u"(12,5)")->Ascii(), "-12.5");
    for (const QString text : {"1.5", "1,234.567", "", "€", "12 apples"})
        EXPECT_FALSE(mask.Parse(text)) << text;
}

TEST(DateMask, Formats) {
    const TTimestamp moment{{2024, 3, 5}, {0, 7, 9, 45678}};
    const std::pair<const char*, const char*> cases[] = {
        {"YYYY-MM-DD HH:MM:SS.ZZZ", "2024-03-05 00:07:09.045"},
        {"d/m/yy h:nn am/pm", "5/3/24 12:07 am"},
        {"dddd 'the' d, mmm", "Tuesday the 5, Mar"},
        {"ss.zzzzzz", "09.045678"},
        {"", "3/5/2024 12:07:09 AM"},
    };
    for (const auto& [mask, expected] : cases)
        EXPECT_EQ(FormatDateTime(mask, moment, {}), expected) << mask;
    EXPECT_EQ(FormatDateTime("c", moment, kGerman), "05.03.2024 00:07:09");
    EXPECT_EQ(FormatDateTime("c", {moment.Date, {}}, kGerman), "05.03.2024");
}

TEST(DateMask, Parses) {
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
        EXPECT_EQ(parsed ? parsed->ToIso() : "refused", expected) << text;
    }
    EXPECT_EQ(ParseLocaleDateTime(u"3/5/2024 1:02 PM", {})->ToIso(), "2024-03-05 13:02:00");
    EXPECT_EQ(ParseLocaleDateTime(u"10:11:12", kGerman)->ToIso(), "1899-12-30 10:11:12");
}

} // namespace
} // namespace morvane
