/*
 * Values are followed from their text form up to whole table rows. Decimals, integers and
 * timestamps are parsed, converted and written, with the cases chosen at the edges where digits,
 * signs or carries could get lost. Rows of such values are then packed and unpacked, and a memory
 * table is edited through its cursor while its stored rows are peeked at by index.
 */
#include "platform/data/memory_table.h"
#include "platform/data/packed_row.h"
#include "support/test_support.h"

#include <cmath>
#include <limits>

namespace morvane {
namespace {

// A refused text makes value() throw, so a mistyped number fails the test instead of comparing as
// something else.
TDecimal Decimal(std::string_view text) {
    return TDecimal::Parse(text).value();
}

TEST(Decimal, ParsesExactlyAndRefusesTheRest) {
    // Zeros after the point are kept, as in "-12.340", while leading zeros and a plus sign go. An
    // exponent moves the point: "125e-5" becomes 0.00125. Zero loses its minus sign but keeps its
    // places, so "-0.00" gives "0.00".
    const std::pair<const char*, const char*> cases[] = {
        {"123456789012345678901234.567890", "123456789012345678901234.567890"},
        {"+007", "7"},
        {"-.5", "-0.5"},
        {"-0.00", "0.00"},
        {"1.25E+3", "1250"},
        {"125e-5", "0.00125"},
        {"3.", "3"},
        {"0", "0"},
        {"-0", "0"},
        {"00.5", "0.5"},
        {"-0.05", "-0.05"},
        {"-12.340", "-12.340"},
        {"10", "10"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Decimal(text).Ascii(), expected);
    for (const std::string_view text : {"", "-", ".", "1e", "1.2.3", "1,5", "0x10", "1e999999999"})
        EXPECT_FALSE(TDecimal::Parse(text)) << text;
}

TEST(Decimal, RoundsAndComparesByValue) {
    // The carry runs through all the nines and adds a digit in front.
    EXPECT_EQ(Decimal("-99.995").Rounded(2).Ascii(), "-100.00");
    // What rounds to zero drops its sign as well.
    EXPECT_EQ(Decimal("-0.004").Rounded(2).Ascii(), "0.00");
    EXPECT_EQ(Decimal("7").Rounded(2).Ascii(), "7.00");
    EXPECT_EQ(Decimal("1.50"), Decimal("1.5"));
    EXPECT_LT(Decimal("-10"), Decimal("-9.99"));
    // As plain text "9.99" would come after "10".
    EXPECT_LT(Decimal("9.99"), Decimal("10"));
    // Zeros at either end do not count, which leaves 1, 2 and 3; the zeros inside 100.01 do.
    EXPECT_EQ(Decimal("-0.012300").SignificantDigits(), 3);
    EXPECT_EQ(Decimal("100.01").SignificantDigits(), 5);
}

TEST(Value, ConvertsWithoutLosingDigits) {
    EXPECT_EQ(TValue("9223372036854775807").ToInteger(), std::numeric_limits<qint64>::max());
    // One more than the largest qint64 must throw rather than wrap around or be rounded.
    EXPECT_THROW(TValue("9223372036854775808").ToInteger(), EConvertError);
    EXPECT_THROW(TValue("abc").ToDouble(), EConvertError);
    // The short form is expected, not the long binary fraction that the double really holds.
    EXPECT_EQ(TValue(0.1).ToDecimal().Ascii(), "0.1");
    EXPECT_EQ(TValue(1e300).ToText(), "1E+300");
    // The integer is 2^53 + 1, which a double cannot hold: compared as doubles, both sides would
    // be 2^53 and equal.
    EXPECT_TRUE(CompareValues(9007199254740993, Decimal("9007199254740992")) > 0);
    EXPECT_EQ(TValue("2024-02-29T23:59:58.123450").ToTimestamp().ToIso(), "2024-02-29 23:59:58.12345");
    EXPECT_THROW(TValue("2023-02-29").ToDate(), EConvertError);
}

TEST(Value, WritesIntegersOfEveryLength) {
    // The smallest value is listed by hand, since it has no positive counterpart and the loop
    // below negates positive numbers.
    std::vector<qint64> numbers = {0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    // The bound keeps power * 10 from overflowing. The last round has 10^17, so the longest number
    // made here is 10^18 - 1.
    for (qint64 power = 1; power <= std::numeric_limits<qint64>::max() / 10; power *= 10) {
        for (const qint64 number : {power - 1, power, power + 1, power * 10 - 1})
            numbers.insert(numbers.end(), {number, -number});
    }
    for (const qint64 number : numbers) {
        QString text = "kept|dropped";
        // Writing starts at position 5, just after "kept|", and whatever stood from there on is
        // gone.
        WriteInteger(text, 5, number);
        EXPECT_EQ(text, "kept|" + QString::number(number));
    }
}

TEST(Timestamp, CountsSerialDaysOnBothSidesOfDayZero) {
    // Day zero is 1899-12-30. The fraction counts forward from midnight even before it, so -1.25
    // is day -1 plus a quarter of a day: 06:00 on the 29th, not 18:00 on the 28th.
    for (const auto& [iso, serial] : {std::pair{u"2008-01-01 12:00", 39448.5}, {u"1899-12-29 06:00", -1.25}}) {
        EXPECT_EQ(TTimestamp::FromIso(iso)->Serial(), serial);
        EXPECT_EQ(TTimestamp::FromSerial(serial), TTimestamp::FromIso(iso));
    }
    // This lies 8.64 microseconds before midnight and rounds up, so the carry has to reach the
    // date: day 3 is 1900-01-02.
    EXPECT_EQ(TTimestamp::FromSerial(2.9999999999)->ToIso(), "1900-01-02 00:00:00");
    EXPECT_FALSE(TTimestamp::FromSerial(1e300));
}

// Most texts have every part within its places and are written in place; the rest take the long way.
TEST(Timestamp, WritesIsoAfterWhatStands) {
    // Year 999 is padded to four places, while year 12345 and hour 100 outgrow theirs. 45600
    // microseconds are .045600 seconds, written without the last zeros.
    const std::pair<TTimestamp, const char*> cases[] = {
        {{{2024, 2, 29}, {23, 59, 58}}, "2024-02-29 23:59:58"},
        {{{999, 1, 2}, {3, 4, 5}}, "0999-01-02 03:04:05"},
        {{{2024, 3, 5}, {0, 7, 9, 45600}}, "2024-03-05 00:07:09.0456"},
        {{{12345, 1, 2}, {3, 4, 5}}, "12345-01-02 03:04:05"},
        {{{2024, 3, 5}, {100, 7, 9}}, "2024-03-05 100:07:09"},
    };
    for (const auto& [moment, expected] : cases) {
        QString timestamp = "kept ";
        moment.AppendIso(timestamp);
        EXPECT_EQ(timestamp, QString("kept ") + expected);
        QString date = "kept ";
        moment.Date.AppendIso(date);
        EXPECT_EQ(date, QString("kept ") + QString(expected).section(u' ', 0, 0));
    }
}

TEST(MemoryTable, EditsAndKeepsBookmarks) {
    TMemoryTable table({{.Name = "id", .DataType = ftInteger, .Required = true}, {"name", ftString, 10}},
                       {{1, "one"}, {2, "two"}});
    // Both the field name and the key differ in case, and "TW" is only the beginning of "two".
    ASSERT_TRUE(table.Locate({"NAME"}, {"TW"}, {.CaseInsensitive = true, .PartialKey = true}));
    const TBookmark two = table.Bookmark();

    table.Insert();
    EXPECT_EQ(ErrorOf([&] { table.Post(); }), "Field 'id' must have a value");
    // A refused Post leaves the table inserting, so the missing value can still be filled in.
    EXPECT_EQ(table.State(), dsInsert);
    table.Field(0).SetValue("3");
    // Moving away posts the pending row, which now has its id. It was inserted before "two", so
    // once row 1 is deleted it becomes the current one.
    table.First();
    table.Delete();
    EXPECT_EQ(table.Value(0), TValue(3));

    // The bookmark still finds its row after an insertion and a deletion before it.
    table.GotoBookmark(two);
    table.Edit();
    table.SetValue(1, "changed");
    table.Cancel();
    EXPECT_EQ(table.Value(1), TValue("two"));
    table.Next();
    EXPECT_TRUE(table.Eof());
}

TEST(PackedRow, GivesBackEveryValueExactly) {
    // Half of a surrogate pair has no valid UTF-8 form, so a detour through UTF-8 would replace
    // it.
    const QString surrogate(QChar(0xD800));
    const TRow row = {TValue(),
                      true,
                      false,
                      0,
                      -1,
                      std::numeric_limits<qint64>::min(),
                      std::numeric_limits<qint64>::max(),
                      -0.0,
                      1.0 / 3,
                      Decimal("-123456789012345678901234.50"),
                      TDate{2024, 2, 29},
                      TTime{23, 59, 59, 999999},
                      TTimestamp{{1, 1, 1}, {0, 0, 0, 1}},
                      "",
                      "caf\u00e9",
                      QString("\u0416 \U0001F600 ") + surrogate,
                      QByteArray(),
                      QByteArray("\0\xff", 2)};
    const TRow back = TPackedRow(row).Unpack();
    EXPECT_EQ(back, row);
    // Decimals compare by value, 1.50 being equal to 1.5, so only the text shows that the last
    // zero survived.
    EXPECT_EQ(back[9].GetIf<TDecimal>()->Ascii(), "-123456789012345678901234.50");
    // Likewise -0.0 equals 0.0, and only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(*back[7].GetIf<double>()));
    EXPECT_TRUE(TPackedRow(TRow{}).Unpack().empty());

    // Unpacking into a row that held other values replaces them all.
    TRow reused = {"a much longer text than the next", 5};
    TPackedRow(TRow{"short", TValue()}).UnpackInto(reused);
    EXPECT_EQ(reused, (TRow{"short", TValue()}));
}

TEST(MemoryTable, KeepsPeekedRowsWhileOthersArePeekedAndSeesPostedEdits) {
    std::vector<TRow> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({i, QString("row %1").arg(i)});
    TMemoryTable table({{"id", ftInteger}, {"name", ftString, 20}}, rows);
    // A comparison holds two rows, each peeked after the other: both stay valid while others come and go.
    for (int i = 1; i < 100; ++i) {
        // This row was the right one of the round before and is peeked again here, now as the left
        // one.
        const TRow* left = table.PeekRecord(i - 1);
        const TRow* right = table.PeekRecord(i);
        ASSERT_EQ(left->at(0), TValue(i - 1));
        ASSERT_EQ(right->at(0), TValue(i));
    }
    EXPECT_EQ(table.PeekRecord(1)->at(1), TValue("row 1")) << "unpacked again once it was let go";

    table.SetRecordIndex(1);
    table.Edit();
    table.SetValue(1, "edited");
    EXPECT_EQ(table.PeekRecord(1)->at(1), TValue("row 1")) << "the stored row until the edit is posted";
    table.Post();
    // The same index was peeked before the edit, so an unpacked copy kept from then must not be
    // given back.
    EXPECT_EQ(table.PeekRecord(1)->at(1), TValue("edited"));
    table.Delete();
    // Deleting moves the later rows up by one: index 1 now means the former row 2, for peeking and
    // for the cursor alike.
    EXPECT_EQ(table.PeekRecord(1)->at(1), TValue("row 2"));
    EXPECT_EQ(table.Value(1), TValue("row 2"));
}

} // namespace
} // namespace morvane
