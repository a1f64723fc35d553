/*
 * Writes texts as SQL literals or identifiers and interprets flags and names from the catalog.
 */
#include "asa/sql/asa_literals.h"

#include "core/text/strings.h"
#include "sqltext/extract/literal_text.h"

namespace morvane {

QString QuoteASAString(const QString& text) {
    QString literal(u'\'');
    AppendEscaped(literal, text, EscapeInASAString);
    return literal + u'\'';
}

QString QuoteASAIdentifier(const QString& text) {
    return WideQuoteText(text, u'"');
}

bool IsYesFlag(const QString& text, bool defaultValue) {
    // Any text but Y and N, an empty one or a small y included, gives the default.
    return text == u"Y" || (text != u"N" && defaultValue);
}

bool IsGeneratedConstraintName(const QString& name) {
    return name.startsWith(u"ASA");
}

} // namespace morvane
