#pragma once

#include "platform/text/quoting.h"

#include <QStringList>

namespace morvane {

/// Routines that join, cut, quote and compare texts, where QString has none of its own.

/// Appends the value, after the delimiter when the text is not empty. An empty value changes nothing.
void AddWithDelimiter(QString& text, const QString& value, const QString& delimiter);
void AddLine(QString& text, const QString& value);
void AddParagraph(QString& text, const QString& value);
/// Appends the line "name: value"; an empty value only when forced.
void AddCaptionedLine(QString& text, const QString& name, const QString& value, bool force = false);
/// Skips empty items.
QString JoinStrings(const QStringList& items, const QString& delimiter);
/// An empty text stays empty.
void AddLeadingBlank(QString& text);
void AddTrailingBlank(QString& text);

/// These two ignore case. An empty text stays empty.
void IncludeTrailingText(QString& text, const QString& suffix);
void ExcludeTrailingText(QString& text, const QString& suffix);
QString AddEllipsis(const QString& text);
QString RemoveEllipsis(const QString& text);
QString TruncateText(const QString& text, qsizetype maxLength, bool ellipsis = true);

/// In single quotes; `plain` leaves the quotes inside as they are.
QString QuoteText(const QString& text, bool plain = false);
QString QuoteTextIf(const QString& text, bool condition);
/// The quoted part of a text that starts with the quote, doubled quotes reduced; any other text as it is.
QString UnquoteText(const QString& text, QChar quote);
QString UnquoteDoubleQuoted(const QString& text);
/// Whether the text stands between the two characters, with something inside.
bool IsEnclosed(QStringView text, QChar open, QChar close);
QString StripEnclosure(const QString& text, QChar open, QChar close);
QString StripDoubleQuotes(const QString& text);
QString StripParentheses(const QString& text);

/// Removes the text up to and including the first delimiter, or all of it, and gives what stood before.
QString CutToken(QString& text, const QString& delimiter);
/// Removes leading delimiters and the word after them, and gives the word.
QString CutFirstWord(QString& text, QStringView delimiters);
/// Removes characters from the end, or for a negative count from the start.
void CutRight(QString& text, qsizetype count);
QString CopyBefore(const QString& text, const QString& marker);
/// -1 when none of the delimiters occurs.
qsizetype FirstDelimiterPos(QStringView delimiters, QStringView text);
/// Skips empty parts.
QStringList SplitByChars(const QString& text, QStringView delimiters);
/// Splits a list whose fields may stand in double quotes. Fields are trimmed, and empty ones skipped.
QStringList SplitQuotedList(const QString& text, QChar separator);

/// A string list as one text: items separated by commas, in double quotes where they need them.
QString ToCommaText(const QStringList& items);
QStringList FromCommaText(const QString& text);

/// Raises EArgumentOutOfRangeError for a negative count.
QString RepeatText(const QString& text, int count);
QString CapitalizeText(const QString& text);
/// Capitalizes every run of characters that are not delimiters.
QString ProperCaseText(const QString& text, QStringView delimiters);

/// Replaces "%name%", whatever its case.
QString ReplaceMacro(const QString& text, const QString& name, const QString& value);
QString ReplaceMacros(const QString& text, const QStringList& names, const QStringList& values);
/// These three ignore case, and give the position of the occurrence or -1.
qsizetype ReplaceFirstTextFrom(QString& text, const QString& find, const QString& replacement, qsizetype from = 0);
qsizetype DeleteFirstText(QString& text, const QString& find, qsizetype from = 0);
/// The last occurrence that ends before the position `end`.
qsizetype ReplaceLastText(QString& text, const QString& find, const QString& replacement, qsizetype end);
QString StripHtmlTags(const QString& text);
QString ReplaceTrademarkSign(const QString& text);
/// Index 0 and "Item" give "Item_001".
QString MakeNumberedName(int index, const QString& name, const QString& suffix = {});

/// Equality that ignores case.
inline bool SameText(QStringView left, QStringView right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}
bool IsEmptyText(const QString& text, bool trim = true);
/// Whether `part` stands at the position, ignoring case.
bool TextAtPos(QStringView part, QStringView text, qsizetype position);
/// Ignores case.
bool MatchesMask(QStringView text, QStringView mask, QChar anyChar = u'?', QChar anyRun = u'*');
/// Whether the text equals one of the values or, unless exact, holds one.
bool TextMatchesAny(const QStringList& values, const QString& text, bool exact);
bool StringListsEqual(const QStringList& left, const QStringList& right, bool sameOrder);
/// Puts the item first, in place of any entry that differs from it at most in case.
void AddHistoryItem(QStringList& history, const QString& item);

constexpr bool IsDigitChar(QChar character) {
    return character >= u'0' && character <= u'9';
}
constexpr bool IsHexDigitChar(QChar character) {
    return IsDigitChar(character) || (character >= u'a' && character <= u'f') ||
           (character >= u'A' && character <= u'F');
}
/// Character 0 for an empty text.
inline QChar FirstCharOf(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace morvane
