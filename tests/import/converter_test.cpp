/*
 * Runs single values through the converter and compares the typed result, or expects a conversion
 * error. The fixture holds the formats, the column, the global replacements and the source type,
 * which a test changes between batches of cases. A converter is built for each value, so such a
 * change applies from the next case on.
 */
#include "core/formats/data_formats.h"
#include "import/values/value_converter.h"
#include "support/test_support.h"

namespace morvane {
namespace {

// Marks a case that must throw. It is compared by value, so no case can expect this very text as
// its result.
const TValue kFails("(fails)");

TValue Decimal(std::string_view text) {
    return *TDecimal::Parse(text);
}

class ValueConversion : public testing::Test {
protected:
    struct TCase {
        TFieldType Type;
        TValue Source;
        TValue Expected;
    };

    // Without this each test would start from formats that the import defaults have not filled.
    ValueConversion() { formats_.SetImportDefaults(TLocale()); }

    TValue Convert(TFieldType type, const TValue& source) {
        column_.DataType = type;
        // Starts filled so that a conversion to null that forgets to write its result shows up as
        // a mismatch.
        TValue result("left over");
        TValueConverter(column_, global_, formats_, sourceType_, TLocale()).Convert({.Typed = &source}, result);
        return result;
    }

    void Check(std::initializer_list<TCase> cases) {
        for (const TCase& test : cases) {
            SCOPED_TRACE(test.Source.ToText().toStdString());
            if (test.Expected == kFails)
                EXPECT_THROW(Convert(test.Type, test.Source), EConvertError);
            else
                EXPECT_EQ(Convert(test.Type, test.Source), test.Expected);
        }
    }

    TDataFormats formats_;
    TImportTargetColumn column_{"Amount"};
    TImportReplacements global_;
    TImportType sourceType_ = itCSV;
};

TEST_F(ValueConversion, NumbersStayExactOrFail) {
    // 9007199254740993 is 2^53 + 1, which a double would round, so the text must not pass through
    // one. 9223372036854775808 is one more than a signed 64-bit integer holds. "12.00" is whole
    // and passes, "12.5" is refused instead of rounded.
    Check({{ftLargeint, " +9007199254740993 ", 9007199254740993},
           {ftLargeint, "9223372036854775808", kFails},
           {ftInteger, "12.00", 12},
           {ftInteger, "12.5", kFails},
           {ftInteger, "1,000", kFails},
           {ftInteger, "-", kFails},
           {ftFMTBcd, "-12345678901234567890.123456789", Decimal("-12345678901234567890.123456789")},
           {ftFMTBcd, "1e999999999", kFails},
           {ftFloat, "1.5E+3", 1500.0},
           {ftFloat, "1e999", kFails},
           {ftFloat, "nan", kFails}});
    EXPECT_EQ(ErrorOf([&] { Convert(ftInteger, "abc"); }),
              "Cannot convert \"abc\" to a whole number for column Amount");
}

TEST_F(ValueConversion, SeparatorsCountOnlyWhereTheyBelong) {
    formats_.DecimalSeparator = u',';
    formats_.ThousandSeparator = u'.';
    // Groups need not all have three digits: "1.00.000" reads as 100000. Yet "1.5" fails instead
    // of turning into 15, and a thousand separator after the decimal one is refused.
    Check({{ftFMTBcd, "-1.234.567,50", Decimal("-1234567.50")},
           {ftInteger, "1.00.000", 100000},
           {ftFMTBcd, "1.5", kFails},
           {ftFMTBcd, "1,5.000", kFails}});
}

TEST_F(ValueConversion, DatesAreIsoThenLocaleUnlessAMaskSaysOtherwise) {
    // Without a mask, "3/5/2024" is read month first, as 5 March. A time alone is no date, and a
    // date alone is no time.
    Check({{ftDateTime, "2024-03-05T01:02:03.123456", TTimestamp{{2024, 3, 5}, {1, 2, 3, 123456}}},
           {ftDate, "3/5/2024", TDate{2024, 3, 5}},
           {ftTime, "1:02 PM", TTime{13, 2}},
           {ftDate, "12:30", kFails},
           {ftTime, "2024-03-05", kFails}});
    // The mask replaces the locale's order, so "03/25/2024" now fails. A date-time column still
    // accepts a time after the masked date, and takes midnight when there is none.
    formats_.DateFormat = "DD.MM.YYYY";
    Check({{ftDate, "05.03.2024", TDate{2024, 3, 5}},
           {ftDate, "31.02.2024", kFails},
           {ftDateTime, "05.03.2024 10:11:12", TTimestamp{{2024, 3, 5}, {10, 11, 12}}},
           {ftDateTime, "05.03.2024", TTimestamp{{2024, 3, 5}}},
           {ftDateTime, "03/25/2024", kFails}});
}

TEST_F(ValueConversion, BooleansTakeEveryListedText) {
    // The texts are separated by semicolons and match in any case; one found in neither list is an
    // error, not false.
    formats_.BooleanTrue = "yes;y;1";
    formats_.BooleanFalse = "no";
    Check({{ftBoolean, "yes", true},
           {ftBoolean, "Y", true},
           {ftBoolean, "1", true},
           {ftBoolean, "no", false},
           {ftBoolean, "maybe", kFails}});
}

TEST_F(ValueConversion, EmptyAndNullTexts) {
    // Only the capital NULL counts as null here. A blank stays text in a string column but is null
    // in a number column.
    Check({{ftString, "", {}},
           {ftString, "NULL", {}},
           {ftString, "null", "null"},
           {ftString, " ", " "},
           {ftInteger, " ", {}}});
    // Empty text now survives in text columns; a number column has no empty value, so it still
    // gets null.
    column_.EmptyAsNull = false;
    Check({{ftString, "", ""}, {ftMemo, "", ""}, {ftString, {}, {}}, {ftInteger, "", {}}});
    // The word NULL stays plain text when it comes from a spreadsheet.
    sourceType_ = itXLSX;
    Check({{ftString, "NULL", "NULL"}});
}

TEST_F(ValueConversion, GlobalReplacementsComeFirst) {
    global_ = {{"n/a", "none", true}};
    column_.Replacements = {{"none", "", false}, {"99", "0.5", false}};
    // "N/A" becomes "none" by the global rule, then empty by the column's, and so null. The number
    // 99 is also matched by its text and becomes 0.5, while 0.1 matches nothing and keeps its
    // value.
    Check({{ftInteger, "N/A", {}}, {ftString, "a none b", "a  b"}, {ftFloat, 99, 0.5}, {ftFloat, 0.1, 0.1}});
}

TEST_F(ValueConversion, TypedValues) {
    sourceType_ = itXLS;
    // The double 0.1 becomes the decimal 0.1, not its long binary expansion. A timestamp loses its
    // time in a date column, but a bare number such as 45000 is not read as a day count.
    Check({{ftFMTBcd, 0.1, Decimal("0.1")},
           {ftInteger, 2.5, kFails},
           {ftInteger, true, 1},
           {ftBoolean, 0, false},
           {ftBoolean, 7, kFails},
           {ftString, 12345678901, "12345678901"},
           {ftDate, TTimestamp{{2024, 3, 5}, {1}}, TDate{2024, 3, 5}},
           {ftDateTime, TDate{2024, 3, 5}, TTimestamp{{2024, 3, 5}}},
           {ftDate, TTime{1}, kFails},
           {ftDate, 45000, kFails},
           {ftInteger, TDate{2024, 3, 5}, kFails},
           {ftFloat, qInf(), kFails},
           {ftBlob, QByteArray(1, '\0'), QByteArray(1, '\0')}});
}

} // namespace
} // namespace morvane
