#pragma once

#include <QString>

// How texts are written into statements and read out of the catalog's flag columns.

namespace morvane {

/// What stands for a character inside a string literal; empty for the character itself. The server reads \n, \xHH
/// and \\ as escapes, so every backslash is written twice.
constexpr QStringView EscapeInASAString(char16_t character) {
    switch (character) {
    case u'\'': return u"''";
    case u'\\': return u"\\\\";
    case u'\0': return u"\\x00";
    default: return {};
    }
}

/// The one way to write a string literal for the server.
QString QuoteASAString(const QString& text);
/// The text as a delimited identifier, whether or not it needs the quotes.
QString QuoteASAIdentifier(const QString& text);

bool IsYesFlag(const QString& text, bool defaultValue);
/// True for a name that the server made up for an unnamed key or check.
bool IsGeneratedConstraintName(const QString& name);

} // namespace morvane
