// Casts of the built-in engine that skip the text of a value.

#include "driver/builtin/errors.h"
#include "driver/builtin/types/cast.h"
#include "driver/builtin/types/temporal_text.h"
#include "support/test_support.h"

namespace morvane::builtin {
namespace {

/// What a cast gives, or the failure that it raises, as one text.
QString Outcome(const std::function<TCell()>& cast) {
    try {
        const TCell cell = cast();
        return QString::number(cell.Storage) + ":" + (cell.IsNull() ? "NULL" : cell.ToText());
    } catch (const EDriverError& error) {
        return QString::number(error.NativeCode()) + ": " + error.Message();
    }
}

TDecimal DecimalOf(const char* digits) {
    return *TDecimal::Parse(std::string_view(digits));
}

// A loaded value goes straight to its stored form where its kind is its column's; that must be exactly what the
// cast of its text gives, stored value and failure alike.
TEST(BuiltinCast, AValueCastsAsItsTextWould) {
    const TTimestamp moment{{2024, 1, 2}, {3, 4, 5, 6}};
    const std::pair<TValue, TSqlType> cases[] = {
        {TDate{2024, 2, 29}, btDate},
        {TDate{2023, 2, 29}, btDate},
        {TDate{12345, 1, 1}, btDate},
        {TDate{0, 1, 1}, btDate},
        {TDate{2024, 2, 29}, btTimestamp},
        {moment, btTimestamp},
        {moment, btDate},
        {moment, btTime},
        {moment, {btVarchar, 30}},
        {moment, {btVarchar, 5}},
        {TTimestamp{{2024, 1, 2}, {24, 0, 0, 0}}, btTimestamp},
        {TTime{23, 59, 59, 0}, btTime},
        {TTime{23, 59, 59, 999999}, btTimestamp},
        {TTime{25, 0, 0, 0}, btTime},
        {DecimalOf("9.995"), {btNumeric, 8, 2}},
        {DecimalOf("-0.004"), {btNumeric, 8, 2}},
        {DecimalOf("1234567.5"), {btNumeric, 8, 2}},
        {DecimalOf("12.5"), {btNumeric, 30, TSqlType::kAnyScale}},
        {DecimalOf("-1"), btUnsignedBigint},
        {DecimalOf("2.5"), btInteger},
        {DecimalOf("2.5"), {btVarchar, 10}},
        {QString("Zürich"), {btVarchar, 6}},
        {QString("Zürich"), {btVarchar, 5}},
        {QString::fromUtf8("王小明 \xF0\x9F\x98\x80"), {btVarchar, 5}},
        {QString(QChar(0xD800)) + "x", {btVarchar, 10}},
        {QString("1010"), btVarbit},
        {QString("2024-01-02 03:04"), btTimestamp},
        {QString("9.995"), {btNumeric, 8, 2}},
        {qint64(300), btTinyint},
        {1e300, btFloat},
        {QByteArray("\x01\x02", 2), {btVarbinary, 1}},
        {TValue(), {btVarchar, 1}},
    };
    std::string text, room;
    EXPECT_THROW(CastValue(TDate{12345, 1, 1}, btDate, text, room), EDriverError) << "no year may be cut short";
    for (const auto& [value, type] : cases) {
        std::string spelled, buffer, own, ownBuffer;
        EXPECT_EQ(Outcome([&] { return CastValue(value, type, spelled, buffer); }),
                  Outcome([&] { return Cast(ToCell(value, own), type, ownBuffer); }))
            << value.ToText() << " as " << type.Text();
    }
}

TEST(BuiltinCast, StoredTextsKeepTheirSpelling) {
    std::string stored;
    AppendStored(stored, TTimestamp{{2024, 1, 2}, {3, 4, 5, 6}});
    stored += '|';
    AppendStored(stored, TTimestamp{{987, 11, 30}, {23, 0, 0, 0}});
    stored += '|';
    AppendStored(stored, TDate{12345, 1, 1});
    EXPECT_EQ(stored, "2024-01-02 03:04:05.000006|0987-11-30 23:00:00|12345-01-01");
}

// Fetches read dates and times in the one form that the engine stores by a parser of their own, which must take
// exactly the valid ones and read them as the general parser does: leap days, the ends of months and of the day.
TEST(BuiltinCast, StoredDatesAndTimesReadAsTheGeneralParserReadsThem) {
    QStringList dates;
    for (const int year : {0, 1, 4, 100, 999, 1900, 2000, 2023, 2024, 9999})
        for (int month = 0; month <= 13; ++month)
            for (const int day : {0, 1, 28, 29, 30, 31, 32})
                dates << QString::asprintf("%04d-%02d-%02d", year, month, day);
    dates << "2024-1-02"
          << "2024/01/02"
          << "2024-01-0x"
          << "-024-01-02"
          << "2024-01-02 ";
    QStringList times;
    for (const int hour : {0, 23, 24})
        for (const int minute : {0, 59, 60})
            for (const int second : {0, 59, 60})
                times << QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    for (const char* fraction : {".000000", ".000001", ".250000", ".999999", ".12345a", ",123456"})
        times << QString("05:16:51") + fraction;
    times << "05:16:5x"
          << "05-16-51"
          << "5:16:51.0000001";
    // What the stored parser takes, it reads as the general one; what it leaves to the general one is no stored form.
    const auto check = [](const auto& stored, const auto& general, const std::string& text, auto storedForm) {
        if (stored) {
            EXPECT_EQ(stored, general) << text;
        } else if (general) {
            EXPECT_NE(storedForm(*general), text) << "a stored form was left to the general parser";
        }
    };
    const auto spelled = [](const auto& value) {
        std::string out;
        AppendStored(out, value);
        return out;
    };
    for (const QString& date : dates) {
        const std::string day = date.toStdString();
        check(ParseStoredTimestamp(day), ParseTimestamp(day), day,
              [&](const TTimestamp& moment) { return spelled(moment.Date); });
        for (const QString& time : times) {
            const std::string moment = (date + ' ' + time).toStdString();
            check(ParseStoredTimestamp(moment), ParseTimestamp(moment), moment, spelled);
        }
    }
    for (const QString& time : times)
        check(ParseStoredTime(time.toStdString()), ParseTime(time.toStdString()), time.toStdString(), spelled);
}

} // namespace
} // namespace morvane::builtin
