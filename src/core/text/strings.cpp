/*
 * Joins, cuts, quotes and compares texts, mostly as thin layers over a few shared routines.
 * AddLine, AddParagraph and JoinStrings build on AddWithDelimiter, quoted input is read by
 * ReadQuoted, and the replacements that report a position end in ReplaceAt. Routines that take a
 * `QString&` change the caller's text in place, and the others return a new one. Callers that cut
 * a text piece by piece, as SplitByChars does, keep their progress in the text itself.
 */
#include "core/text/strings.h"

#include "core/errors.h"
#include "core/text/lines.h"

#include <QRegularExpression>

#include <algorithm>

namespace morvane {
namespace {

constexpr QStringView kEllipsis = u"...";

/// Reads the quoted text that opens at the position, and moves the position past its closing quote.
QString ReadQuoted(QStringView text, qsizetype& position) {
    // The opening quote, whichever character it is, also closes the text, and a doubled one inside
    // stands for one. For `"a""b"c` from 0 the result is `a"b` and the position ends at 6, on the
    // `c`. Without a closing quote everything up to the end is taken.
    const QChar quote = text[position++];
    QString content;
    while (position < text.size()) {
        const QChar character = text[position++];
        if (character == quote) {
            if (!text.sliced(position).startsWith(quote))
                break;
            ++position;
        }
        content += character;
    }
    return content;
}

bool EndsCommaTextItem(QChar character) {
    return character <= u' ' || character == u',';
}

// Takes the result of a search as it comes. QString finds an empty text everywhere, so without the
// check on `find` a replacement would become an insertion.
qsizetype ReplaceAt(QString& text, qsizetype position, const QString& find, const QString& replacement) {
    if (position < 0 || find.isEmpty())
        return -1;
    text.replace(position, find.size(), replacement);
    return position;
}

} // namespace

void AddWithDelimiter(QString& text, const QString& value, const QString& delimiter) {
    if (!value.isEmpty())
        text += text.isEmpty() ? value : delimiter + value;
}

void AddLine(QString& text, const QString& value) {
    AddWithDelimiter(text, value, kLineBreak);
}

void AddParagraph(QString& text, const QString& value) {
    AddWithDelimiter(text, value, kLineBreak + kLineBreak);
}

// A forced empty value still gives a line, because the caption keeps AddLine from ignoring it.
void AddCaptionedLine(QString& text, const QString& name, const QString& value, bool force) {
    if (force || !value.isEmpty())
        AddLine(text, name + ": " + value);
}

QString JoinStrings(const QStringList& items, const QString& delimiter) {
    QString text;
    for (const QString& item : items)
        AddWithDelimiter(text, item, delimiter);
    return text;
}

void AddLeadingBlank(QString& text) {
    if (!text.isEmpty())
        text.prepend(u' ');
}

void AddTrailingBlank(QString& text) {
    if (!text.isEmpty())
        text.append(u' ');
}

void IncludeTrailingText(QString& text, const QString& suffix) {
    if (!text.isEmpty() && !text.endsWith(suffix, Qt::CaseInsensitive))
        text += suffix;
}

void ExcludeTrailingText(QString& text, const QString& suffix) {
    if (text.endsWith(suffix, Qt::CaseInsensitive))
        text.chop(suffix.size());
}

// Removing first keeps a text that already ends in an ellipsis from getting six dots.
QString AddEllipsis(const QString& text) {
    return RemoveEllipsis(text).append(kEllipsis);
}

QString RemoveEllipsis(const QString& text) {
    return text.endsWith(kEllipsis) ? text.chopped(kEllipsis.size()) : text;
}

QString TruncateText(const QString& text, qsizetype maxLength, bool ellipsis) {
    if (text.size() <= maxLength)
        return text;
    // The ellipsis counts towards `maxLength`: "abcdefgh" cut to 6 gives "abc...". A limit of 3
    // leaves no room for text beside it, and gives a plain "abc".
    const QStringView ending = ellipsis && maxLength > kEllipsis.size() ? kEllipsis : QStringView();
    QString kept = text.first(std::max<qsizetype>(maxLength - ending.size(), 0));
    // A cut inside a surrogate pair would leave half a character, so that half goes too and the
    // result is one shorter.
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept.append(ending);
}

QString QuoteText(const QString& text, bool plain) {
    return plain ? u'\'' + text + u'\'' : WideQuoteText(text, u'\'');
}

QString QuoteTextIf(const QString& text, bool condition) {
    return condition ? QuoteText(text) : text;
}

QString UnquoteText(const QString& text, QChar quote) {
    qsizetype position = 0;
    return text.size() > 1 && text.front() == quote ? ReadQuoted(text, position) : text;
}

QString UnquoteDoubleQuoted(const QString& text) {
    return UnquoteText(text, u'"');
}

bool IsEnclosed(QStringView text, QChar open, QChar close) {
    // `()` and `""` do not count as enclosed, so StripEnclosure leaves them whole, while
    // UnquoteDoubleQuoted turns `""` into an empty text.
    return text.size() > 2 && text.front() == open && text.back() == close;
}

QString StripEnclosure(const QString& text, QChar open, QChar close) {
    return IsEnclosed(text, open, close) ? text.sliced(1, text.size() - 2) : text;
}

QString StripDoubleQuotes(const QString& text) {
    return StripEnclosure(text, u'"', u'"');
}

QString StripParentheses(const QString& text) {
    const QString trimmed = TrimLineBreaks(text);
    return IsEnclosed(trimmed, u'(', u')') ? StripEnclosure(trimmed, u'(', u')') : text;
}

QString CutToken(QString& text, const QString& delimiter) {
    const QString head = CopyBefore(text, delimiter);
    // Without the delimiter the head is the whole text, and `remove` stops at the end, which
    // leaves the text empty.
    text.remove(0, head.size() + delimiter.size());
    return head;
}

// The delimiter after the word stays for the next call to skip: with a blank as delimiter, " a b"
// gives "a" and leaves " b". A text of delimiters alone gives an empty word and ends up empty.
QString CutFirstWord(QString& text, QStringView delimiters) {
    const auto isDelimiter = [delimiters](QChar character) { return delimiters.contains(character); };
    const auto first = std::find_if_not(text.cbegin(), text.cend(), isDelimiter);
    const auto last = std::find_if(first, text.cend(), isDelimiter);
    const QString word(first, last - first);
    text.remove(0, last - text.cbegin());
    return word;
}

void CutRight(QString& text, qsizetype count) {
    if (count >= 0)
        text.chop(count);
    else
        text.remove(0, -count);
}

QString CopyBefore(const QString& text, const QString& marker) {
    // An empty marker would be found at 0 and give an empty text; here it counts as not found.
    const qsizetype position = marker.isEmpty() ? -1 : text.indexOf(marker);
    return position < 0 ? text : text.first(position);
}

qsizetype FirstDelimiterPos(QStringView delimiters, QStringView text) {
    const auto found = std::ranges::find_first_of(text, delimiters);
    return found == text.end() ? -1 : found - text.begin();
}

QStringList SplitByChars(const QString& text, QStringView delimiters) {
    QStringList parts;
    QString rest = text;
    // CutFirstWord gives an empty word only when no part is left, which ends the loop.
    for (QString part = CutFirstWord(rest, delimiters); !part.isEmpty(); part = CutFirstWord(rest, delimiters))
        parts.append(part);
    return parts;
}

QStringList SplitQuotedList(const QString& text, QChar separator) {
    QStringList fields;
    for (qsizetype position = 0; position < text.size(); ++position) {
        const qsizetype start = position;
        const bool quoted = text[start] == u'"';
        // Moves the position past the closing quote, so that a separator inside the quotes does
        // not end the field. `"a,b"x,,c` split at commas gives `a,b` and `c`; the `x` is dropped.
        const QString content = quoted ? ReadQuoted(text, position) : QString();
        position = std::find(text.begin() + position, text.end(), separator) - text.begin();
        // Two separators in a row leave the position at the start, and no field is added. A quoted
        // field has moved it, so `""` adds an empty one.
        if (position > start)
            fields.append(TrimLineBreaks(quoted ? content : text.sliced(start, position - start)));
    }
    return fields;
}

QString ToCommaText(const QStringList& items) {
    QStringList texts;
    for (const QString& item : items) {
        // A list of one empty item becomes `""`, since an empty text would read back as no items.
        // Two empty items become ",", which FromCommaText reads as two.
        const bool needsQuotes = std::ranges::any_of(item, EndsCommaTextItem) || item.contains(u'"') ||
                                 (item.isEmpty() && items.size() == 1);
        texts.append(needsQuotes ? WideQuoteText(item, u'"') : item);
    }
    return texts.join(u',');
}

QStringList FromCommaText(const QString& text) {
    QStringList items;
    qsizetype position = 0;
    const auto skipWhile = [&](auto belongs) {
        const qsizetype start = position;
        position = std::find_if_not(text.begin() + position, text.end(), belongs) - text.begin();
        return text.sliced(start, position - start);
    };
    const auto isBlank = [](QChar character) { return character <= u' '; };

    for (skipWhile(isBlank); position < text.size(); skipWhile(isBlank)) {
        // An unquoted item also ends at a blank, so "a b" gives two items just as "a,b" does.
        items.append(text[position] == u'"' ? ReadQuoted(text, position) : skipWhile(std::not_fn(EndsCommaTextItem)));
        skipWhile(isBlank);
        // Steps over the comma. After a comma at the very end the loop does not run again, so the
        // empty last item of "a," is added here.
        if (position < text.size() && text[position] == u',' && ++position == text.size())
            items.append(QString());
    }
    return items;
}

QString RepeatText(const QString& text, int count) {
    if (count < 0)
        throw EArgumentOutOfRangeError("ACount must be greater or equal to 0");
    return text.repeated(count);
}

QString CapitalizeText(const QString& text) {
    return ProperCaseText(text, {});
}

QString ProperCaseText(const QString& text, QStringView delimiters) {
    QString result = text.toLower();
    bool startsWord = true;
    for (QChar& character : result) {
        // Acts on the flag that the previous character left, and stores for the next one whether
        // this is a delimiter.
        if (std::exchange(startsWord, delimiters.contains(character)))
            character = character.toUpper();
    }
    return result;
}

QString ReplaceMacro(const QString& text, const QString& name, const QString& value) {
    return QString(text).replace(u'%' + name + u'%', value, Qt::CaseInsensitive);
}

QString ReplaceMacros(const QString& text, const QStringList& names, const QStringList& values) {
    MORVANE_ASSERT(names.size() == values.size());
    QString result = text;
    // Each pass works on the result of the one before, so a value that holds the macro of a later
    // name is expanded too. The order of the names matters.
    for (qsizetype index = 0; index < names.size(); ++index)
        result = ReplaceMacro(result, names[index], values[index]);
    return result;
}

qsizetype ReplaceFirstTextFrom(QString& text, const QString& find, const QString& replacement, qsizetype from) {
    return ReplaceAt(text, text.indexOf(find, from, Qt::CaseInsensitive), find, replacement);
}

qsizetype DeleteFirstText(QString& text, const QString& find, qsizetype from) {
    return ReplaceFirstTextFrom(text, find, {}, from);
}

qsizetype ReplaceLastText(QString& text, const QString& find, const QString& replacement, qsizetype end) {
    // `left` gives the whole text for a negative length, hence the lower bound. The occurrence
    // must lie wholly before `end`: for "abc" in "abcabc", 5 finds the one at 0 and 6 the one at
    // 3.
    const QString searched = text.left(std::max<qsizetype>(end, 0));
    return ReplaceAt(text, searched.lastIndexOf(find, Qt::CaseInsensitive), find, replacement);
}

QString StripHtmlTags(const QString& text) {
    static const QRegularExpression tag("<[^>]*>");
    return QString(text).remove(tag);
}

QString ReplaceTrademarkSign(const QString& text) {
    return QString(text).replace(u'\u2122', "(tm)");
}

QString MakeNumberedName(int index, const QString& name, const QString& suffix) {
    QString result = name + u'_' + QString::number(index + 1).rightJustified(3, u'0');
    AddWithDelimiter(result, suffix, "_");
    return result;
}

bool IsEmptyText(const QString& text, bool trim) {
    return (trim ? TrimLineBreaks(text) : text).isEmpty();
}

bool TextAtPos(QStringView part, QStringView text, qsizetype position) {
    return part.isEmpty() || (position >= 0 && text.mid(position).startsWith(part, Qt::CaseInsensitive));
}

// Falls back only to the last run on a mismatch; an earlier one need not grow, since the last can
// take up the same characters. For "abcbd" and "a*bd" the run takes nothing, then "b", then "bc",
// and the rest matches.
bool MatchesMask(QStringView text, QStringView mask, QChar anyChar, QChar anyRun) {
    qsizetype inText = 0, inMask = 0;
    // Where to try again, with one more character given to the last run, after a mismatch.
    qsizetype retryText = 0, retryMask = -1;
    while (inText < text.size()) {
        const bool maskLeft = inMask < mask.size();
        if (maskLeft && mask[inMask] == anyRun) {
            retryMask = ++inMask;
            retryText = inText;
        } else if (maskLeft && (mask[inMask] == anyChar || mask[inMask].toUpper() == text[inText].toUpper())) {
            ++inMask;
            ++inText;
        } else if (retryMask >= 0) {
            inMask = retryMask;
            inText = ++retryText;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the mask may only be runs, which can match nothing.
    return mask.sliced(inMask).count(anyRun) == mask.size() - inMask;
}

bool TextMatchesAny(const QStringList& values, const QString& text, bool exact) {
    // An empty value is passed over unless exact, because every text contains the empty text.
    return std::ranges::any_of(
        values, [&](const QString& value) { return exact ? text == value : !value.isEmpty() && text.contains(value); });
}

bool StringListsEqual(const QStringList& left, const QStringList& right, bool sameOrder) {
    // Duplicates count in either case: "a", "a", "b" does not equal "a", "b", "b".
    return sameOrder ? left == right : std::ranges::is_permutation(left, right);
}

void AddHistoryItem(QStringList& history, const QString& item) {
    history.removeIf([&](const QString& entry) { return entry.compare(item, Qt::CaseInsensitive) == 0; });
    history.prepend(item);
}

} // namespace morvane
