#include "sqltext/dialects/sql_server_writer.h"

#include "sqltext/extract/literal_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace morvane {

namespace {

constexpr QStringView kConversionStart = u"CONVERT(datetime, ";
constexpr QStringView kWideConversionStart = u"CONVERT(datetime2, ";
constexpr QStringView kConversionEnd = u", 120)";

// datetime holds the years from 1753 on, in steps of 1/300 s, so that the last millisecond of 9999 rounds out of it.
// datetime2 holds every date, and converts to whatever date column takes the value.
bool FitsDatetime(const TTimestamp& moment) {
    return moment.Date.Year >= 1753 && moment < TTimestamp{{9999, 12, 31}, {23, 59, 59, 998000}};
}

QStringView ConversionFor(const TTimestamp& moment) {
    return FitsDatetime(moment) ? kConversionStart : kWideConversionStart;
}

} // namespace

// The server drops a backslash that ends a line, together with the line break. One more such pair gives it something
// to drop that is not part of the value.
void TMsExtractImp::QuoteString(QString& out, QStringView text) const {
    static const QRegularExpression continuation(R"((?<=\\)(\r?\n))");
    if (text.contains(u'\\'))
        TExtractImp::QuoteString(out, text.toString().replace(continuation, R"(\\1\1)"));
    else
        TExtractImp::QuoteString(out, text);
}

// Without the N the server squeezes a literal into its own code page, whatever the column could hold.
void TMsExtractImp::FormatAnsiString(QString& out, QStringView text) const {
    if (std::ranges::any_of(text, [](QChar c) { return c.unicode() > 0x7F; }))
        FormatWideString(out, text);
    else
        QuoteString(out, text);
}

void TMsExtractImp::FormatWideString(QString& out, QStringView text) const {
    out += u'N';
    QuoteString(out, text);
}

// The server converts no text to binary by itself, so no bytes are "0x" rather than ''.
void TMsExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    out += u"0x";
    AppendHex(out, bytes);
}

void TMsExtractImp::FormatDate(QString& out, const TDate& date) const {
    out += ConversionFor({date, {}});
    TExtractImp::FormatDate(out, date);
    out += kConversionEnd;
}

void TMsExtractImp::FormatTime(QString& out, const TTime& time) const {
    out += kConversionStart;
    TExtractImp::FormatTime(out, time);
    out += kConversionEnd;
}

void TMsExtractImp::FormatTimestamp(QString& out, const TTimestamp& timestamp) const {
    out += ConversionFor(timestamp);
    TExtractImp::FormatTimestamp(out, timestamp);
    out += kConversionEnd;
}

void TMsExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    const qsizetype start = out.size();
    BuildUpdate(out, source, table, {.OneLine = false});
    if (out.size() > start) {
        out += u";\r\nIF @@ROWCOUNT = 0\r\n  ";
    } else {
        // Every column is a key. Without an UPDATE, @@ROWCOUNT would be that of the row before.
        out.append(u"IF NOT EXISTS (SELECT 1 FROM ").append(table).append(u" WHERE ");
        FormatKeyConditions(out, source, u" ");
        out += u")\r\n  ";
    }
    BuildInsert(out, source, table);
}

} // namespace morvane
