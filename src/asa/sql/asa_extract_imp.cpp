/*
 * Turns values into SQL Anywhere text for statements and bulk lines; both share the escapes of
 * EscapeInASAString, and the bulk form adds its own for line breaks.
 */
#include "asa/sql/asa_extract_imp.h"

#include "asa/sql/asa_literals.h"
#include "sqltext/extract/literal_text.h"

namespace morvane {

QStringView TASAExtractImp::EscapeChar(char16_t character) const {
    return EscapeInASAString(character);
}

void TASAExtractImp::FormatBytes(QString& out, QByteArrayView bytes) const {
    AppendPrefixedHex(out, bytes);
}

// A line break would end the row, even inside quotes.
void TASAExtractImp::FormatBulkString(QString& out, QStringView text) const {
    out += u'\'';
    AppendEscaped(out, text, [](char16_t character) -> QStringView {
        switch (character) {
        case u'\n': return u"\\n";
        // Written as a hex escape, 0D being the code of the carriage return.
        case u'\r': return u"\\x0D";
        default: return EscapeInASAString(character);
        }
    });
    out += u'\'';
}

} // namespace morvane
