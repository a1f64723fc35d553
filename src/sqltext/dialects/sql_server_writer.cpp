#include "sqltext/dialects/sql_server_writer.h"

#include "sqltext/extract/literal_text.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr QStringView kConversionStart = u"CONVERT(datetime, ";
constexpr QStringView kConversionEnd = u", 120)";

} // namespace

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

void TMsExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    AppendPrefixedHex(out, bytes);
}

void TMsExtractImp::FormatDate(QString& out, const TDate& date) const {
    out += kConversionStart;
    TExtractImp::FormatDate(out, date);
    out += kConversionEnd;
}

void TMsExtractImp::FormatTime(QString& out, const TTime& time) const {
    out += kConversionStart;
    TExtractImp::FormatTime(out, time);
    out += kConversionEnd;
}

void TMsExtractImp::FormatTimestamp(QString& out, const TTimestamp& timestamp) const {
    out += kConversionStart;
    TExtractImp::FormatTimestamp(out, timestamp);
    out += kConversionEnd;
}

void TMsExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    BuildUpdate(out, source, table, {.OneLine = false});
    out += u";\r\nIF @@ROWCOUNT = 0\r\n  ";
    BuildInsert(out, source, table);
}

} // namespace morvane
