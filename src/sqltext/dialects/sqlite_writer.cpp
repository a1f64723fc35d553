/*
 * Writes values as SQLite literals for the statements that TExtractImp puts together. Each date
 * and time method looks at its own storage format: text goes to the base class, and the numeric
 * forms meet in FormatAsNumber. An upsert is the base class's insert with another verb.
 */
#include "sqltext/dialects/sqlite_writer.h"

#include "sqltext/extract/literal_text.h"

namespace morvane {

namespace {

constexpr TDate kUnixEpoch{1970, 1, 1};
constexpr double kJulianDayOfSerialZero = 2415018.5;
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
constexpr double kMicrosecondsPerSecond = 1e6;

} // namespace

// A raw zero character would end the script's text.
QStringView TSlExtractImp::EscapeChar(char16_t c) const {
    // Closes the literal, joins the character on and opens a new literal, so a zero between a and
    // b gives 'a'||char(0)||'b'.
    return c == u'\0' ? QStringView(u"'||char(0)||'") : QStringView();
}

void TSlExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    AppendStandardHex(out, bytes);
}

void TSlExtractImp::FormatDate(QString& out, const TDate& date) const {
    if (dateFormat_ == sfText)
        TExtractImp::FormatDate(out, date);
    else
        FormatAsNumber(out, dateFormat_, {.Date = date}, kUnixEpoch);
}

void TSlExtractImp::FormatTime(QString& out, const TTime& time) const {
    if (timeFormat_ == sfText)
        TExtractImp::FormatTime(out, time);
    else
        FormatAsNumber(out, timeFormat_, {.Time = time}, TDate{});
}

void TSlExtractImp::FormatTimestamp(QString& out, const TTimestamp& timestamp) const {
    if (timestampFormat_ == sfText)
        TExtractImp::FormatTimestamp(out, timestamp);
    else
        FormatAsNumber(out, timestampFormat_, timestamp, kUnixEpoch);
}

void TSlExtractImp::FormatAsNumber(QString& out, TStorageFormat format, const TTimestamp& moment, const TDate& epoch) {
    const double secondOfDay = moment.Time.MicrosecondsOfDay() / kMicrosecondsPerSecond;
    if (format == sfJulianDay) {
        const double day = kJulianDayOfSerialZero + moment.Date.Serial() + secondOfDay / kSecondsPerDay;
        AppendQuoted(out, QString::number(day, 'g', 15), u'\'');
        return;
    }
    // With the epoch 1970-01-01, ten seconds into 1970-01-02 give 1 * 86400 + 10 = 86410, and the
    // microsecond form adds six zeros to that.
    AppendInteger(out, (moment.Date.Serial() - epoch.Serial()) * kSecondsPerDay + qRound64(secondOfDay));
    if (format == sfMicroseconds)
        out += u"000000";
}

void TSlExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    BuildInsert(out, source, table, true, u"REPLACE");
}

} // namespace morvane
