#pragma once

#include "platform/data/date_time.h"

namespace morvane {

/// Literals, and searches through SQL text that leave strings, quoted names and comments alone.

/// The backslash escape of a character; empty for one that has none.
QStringView BackslashEscape(char16_t c);
/// What stands for the character inside a string literal that knows backslash escapes.
QString EscapeLiteralChar(QChar character);
QString DateToSQLText(const TDate& date, bool quoted);
/// An empty text stays empty unless forced.
QString Parenthesize(const QString& text, bool force = false, bool multiLine = false);

/// ASCII letters, digits and "_".
constexpr bool IsWordChar(QChar character) {
    const char16_t code = character.unicode();
    return (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z') ||
           code == u'_';
}

/// How a dialect writes quoted names and comments. An empty marker means that it has none.
struct TSQLMarkers {
    QString QuoteOpen = QStringLiteral("\"");
    QString QuoteClose = QStringLiteral("\"");
    QString CommentStart = QStringLiteral("/*");
    QString CommentEnd = QStringLiteral("*/");
    QString LineCommentStart = QStringLiteral("--");
};

enum class TSQLSpanKind { None, String, QuotedName, BlockComment, LineComment };

struct TSQLSpan {
    TSQLSpanKind Kind = TSQLSpanKind::None;
    /// Just after it. A line comment ends before its line feed, and what is never closed ends with the text.
    qsizetype End = 0;
};

/// The string, quoted name or comment that begins at the position, if one does.
TSQLSpan SQLSpanAt(QStringView text, qsizetype position, const TSQLMarkers& markers);

/// Turns a block comment into a blank, and drops "--" and "#" comments up to their line feed.
QString StripSQLComments(const QString& text);

/// The position of the word outside strings, quoted names and comments, ignoring case; -1 when it is not there.
/// A whole word has an end of the text or one of the delimiters on either side.
qsizetype FindWordInSQL(const QString& text, const QString& word, const QString& delimiters, bool wholeWord,
                        const TSQLMarkers& markers = {});
/// The same with the standard markers and an exact comparison.
qsizetype FindTextOutsideQuotes(const QString& text, const QString& word, bool wholeWord, const QString& delimiters);

} // namespace morvane
