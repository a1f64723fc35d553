/*
 * Writes PostgreSQL literals, bulk values and upserts. An upsert is a DO block that runs an UPDATE
 * and, if that touched no row, an INSERT; both are built as ordinary statements and then embedded
 * as string literals for EXECUTE.
 */
#include "sqltext/dialects/postgresql_writer.h"

#include "core/sql/sql_text.h"
#include "platform/text/format.h"
#include "sqltext/extract/literal_text.h"

namespace morvane {

namespace {

// Writes three octal digits, from the top two bits, the middle three and the low three: 233 gives
// 3, 5 and 1, so \351.
void AppendOctalEscape(QString& out, uchar byte) {
    const char16_t escape[] = {u'\\', char16_t(u'0' + (byte >> 6)), char16_t(u'0' + ((byte >> 3) & 7)),
                               char16_t(u'0' + (byte & 7))};
    out += QStringView(escape, std::size(escape));
}

QString AsLiteral(const QString& statement) {
    QString literal;
    AppendQuoted(literal, statement, u'\'');
    return literal;
}

/// "$$", unless the body holds it: then a value could end the block and go on as SQL of its own.
QString DollarQuoteFor(const QString& body) {
    QString quote = "$$";
    // A body that holds both "$$" and "$q1$" gets "$q2$".
    for (int number = 1; body.contains(quote); ++number)
        quote = Format("$q%d$", number);
    return quote;
}

} // namespace

void TPgExtractImp::QuoteString(QString& out, QStringView text) const {
    // The search starts here because out may already hold backslashes from earlier values. A
    // backslash works as an escape for certain only in an E'' string, so the E is put before the
    // opening quote.
    const qsizetype start = out.size();
    TExtractImp::QuoteString(out, text);
    if (out.indexOf(u'\\', start) >= 0)
        out.insert(start, u'E');
}

// The server has no "\Z", and would read the digits that follow a "\0" as part of the escape.
QStringView TPgExtractImp::EscapeChar(char16_t c) const {
    switch (c) {
    case u'\0': return u"\\000";
    case u'\x1A': return u"\\032";
    default: return BackslashEscape(c);
    }
}

void TPgExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    out += u"E'";
    for (const char byte : bytes) {
        out += u'\\';
        AppendOctalEscape(out, uchar(byte));
    }
    out += u'\'';
}

void TPgExtractImp::FormatBoolean(QString& out, bool value) const {
    out += value ? u"true" : u"false";
}

void TPgExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    QString update, insert;
    BuildUpdate(update, source, table);
    if (update.isEmpty()) {
        // Every column is a key, so the row is only looked for.
        update.append(u"SELECT 1 FROM ").append(table).append(u" WHERE ");
        // A row that is found counts as 1 in ROW_COUNT, so the block skips the INSERT just as
        // after a successful UPDATE.
        FormatKeyConditions(update, source, u" ");
    }
    BuildInsert(insert, source, table);
    // EXECUTE does not set FOUND, so the block has to ask for ROW_COUNT, and must do so right
    // after the first EXECUTE.
    const QString body = Format("\r\nDECLARE\r\n"
                                "  updated int;\r\n"
                                "BEGIN\r\n"
                                "  EXECUTE %s;\r\n"
                                "  GET DIAGNOSTICS updated = ROW_COUNT;\r\n"
                                "  IF updated = 0 THEN\r\n"
                                "    EXECUTE %s;\r\n"
                                "  END IF;\r\n"
                                "END\r\n",
                                AsLiteral(update), AsLiteral(insert));
    // The quote can be chosen only once the body is complete, since the values in it decide which
    // quotes are free.
    const QString quote = DollarQuoteFor(body);
    out.append(u"DO\r\n").append(quote).append(body).append(quote);
}

void TPgExtractImp::FormatBulkText(QString& out, QStringView text) const {
    out += u'"';
    AppendEscaped(out, text, [](char16_t c) { return c == u'"' ? BackslashEscape(c) : QStringView(); });
    out += u'"';
}

void TPgExtractImp::FormatBulkBlob(QString& out, QByteArrayView bytes) const {
    out += u'"';
    // Printable ASCII is copied, with backslash and double quote doubled, and other bytes become
    // octal. The bytes A, line feed and quote give A\012"".
    for (const char byte : bytes) {
        if (uchar(byte) < ' ' || uchar(byte) > '~')
            AppendOctalEscape(out, uchar(byte));
        else if (byte == '\\' || byte == '"')
            out.append(QLatin1Char(byte)).append(QLatin1Char(byte));
        else
            out += QLatin1Char(byte);
    }
    out += u'"';
}

} // namespace morvane
