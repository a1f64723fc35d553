/*
 * Writes MySQL literals for scripts and quoted values for bulk files. Long text and bulk text
 * share AppendByPairs and differ in the quote and the escape function passed to it; bulk bytes
 * take the same path as text.
 */
#include "sqltext/dialects/mysql_writer.h"

#include "core/sql/sql_text.h"
#include "sqltext/extract/literal_text.h"

namespace morvane {

namespace {

// An empty result leaves the character as it is, here for backspace and tab.
QStringView EscapeInLongText(char16_t c) {
    switch (c) {
    case u'\b':
    case u'\t': return {};
    case u'\'': return u"\\'";
    default: return BackslashEscape(c);
    }
}

QStringView EscapeInBulkText(char16_t c) {
    switch (c) {
    case u'\r': return u"\\\r";
    case u'\0':
    case u'"':
    case u'\\': return BackslashEscape(c);
    default: return {};
    }
}

/// Escapes the text, except for each CR LF that begins at an even offset.
void AppendByPairs(QString& out, QStringView text, QChar quote, QStringView (*escape)(char16_t)) {
    out += quote;
    qsizetype copied = 0;
    // In "ab\r\n" the CR is at offset 2 and the pair is copied raw; in "a\r\n" it is at 1, so both
    // characters go through the escape function.
    for (qsizetype pair = 0; pair + 1 < text.size(); pair += 2) {
        if (text[pair] != u'\r' || text[pair + 1] != u'\n')
            continue;
        AppendEscaped(out, text.sliced(copied, pair - copied), escape);
        out += u"\r\n";
        copied = pair + 2;
    }
    AppendEscaped(out, text.sliced(copied), escape);
    out += quote;
}

} // namespace

QStringView TMyExtractImp::EscapeChar(char16_t c) const {
    return BackslashEscape(c);
}

void TMyExtractImp::FormatTextBlob(QString& out, QStringView text) const {
    AppendByPairs(out, text, u'\'', EscapeInLongText);
}

void TMyExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    AppendPrefixedHex(out, bytes);
}

void TMyExtractImp::FormatBoolean(QString& out, bool value) const {
    out += value ? u"b'1'" : u"b'0'";
}

void TMyExtractImp::FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const {
    // REPLACE deletes the row with the same key before inserting, so columns not listed get their
    // defaults.
    BuildInsert(out, source, table, true, u"REPLACE");
}

void TMyExtractImp::FormatBulkText(QString& out, QStringView text) const {
    AppendByPairs(out, text, u'"', EscapeInBulkText);
}

void TMyExtractImp::FormatBulkBlob(QString& out, QByteArrayView bytes) const {
    // Latin-1 maps each byte to the character of the same number, so no byte is lost or merged.
    FormatBulkText(out, QString::fromLatin1(bytes));
}

void TMyExtractImp::FormatBulkBoolean(QString& out, bool value) const {
    out += GetBulkQuoteChar();
    FormatBoolean(out, value);
    out += GetBulkQuoteChar();
}

} // namespace morvane
