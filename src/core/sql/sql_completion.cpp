#include "core/sql/sql_completion.h"

#include "core/sql/sql_names.h"
#include "core/sql/sql_text.h"
#include "core/text/lines.h"

#include <QRegularExpression>

namespace morvane {
namespace {

constexpr qsizetype kSearchReach = 500;
/// Stands in an outline for what the search for keywords must not see.
constexpr QChar kHidden = u'?';

/// A stretch of a statement twice over, character for character.
struct TCode {
    /// With a blank for each string and comment.
    QString Text;
    /// The same with quoted names hidden.
    QString Outline;

    TCode Mid(qsizetype start, qsizetype length = -1) const {
        return {Text.mid(start, length), Outline.mid(start, length)};
    }
};

/// The scan starts at the top, since only from there can one tell what is inside a string or a comment.
TCode CodeBetween(const QString& text, qsizetype from, qsizetype to, const TSQLMarkers& markers = {}) {
    TCode code;
    to = std::min(to, text.size());
    for (qsizetype position = 0; position < to;) {
        const TSQLSpan span = SQLSpanAt(text, position, markers);
        const qsizetype start = std::max(position, from);
        position = std::clamp(span.End, position + 1, to);
        if (position <= from)
            continue;
        const bool isCode = span.Kind == TSQLSpanKind::None || span.Kind == TSQLSpanKind::QuotedName;
        const QString piece = isCode ? text.sliced(start, position - start) : QStringLiteral(" ");
        code.Text += piece;
        code.Outline += span.Kind == TSQLSpanKind::QuotedName ? QString(piece.size(), kHidden) : piece;
    }
    return code;
}

QString HideClosedParentheses(QString outline) {
    QList<qsizetype> open;
    for (qsizetype position = 0; position < outline.size(); ++position) {
        if (outline[position] == u'(')
            open.append(position);
        else if (outline[position] == u')' && !open.isEmpty())
            std::fill(outline.begin() + open.takeLast(), outline.begin() + position + 1, kHidden);
    }
    return outline;
}

struct TKeyword {
    QString Word;
    qsizetype Start;
    qsizetype End;
};

/// FROM and the words that end its clause, outside closed parentheses.
QList<TKeyword> ClauseKeywords(const TCode& code) {
    static const QRegularExpression keyword(
        R"(\b(from|union|intersect|except|for|order|having|group|where|limit|offset|select)\b)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<TKeyword> keywords;
    const QString outline = HideClosedParentheses(code.Outline);
    for (const QRegularExpressionMatch& match : keyword.globalMatch(outline))
        keywords.append({match.captured().toLower(), match.capturedStart(), match.capturedEnd()});
    return keywords;
}

QString ClauseAfter(const TCode& code, const QList<TKeyword>& keywords, qsizetype index) {
    const qsizetype end = index + 1 < keywords.size() ? keywords[index + 1].Start : code.Text.size();
    return TrimLineBreaks(code.Text.first(end).sliced(keywords[index].End));
}

/// The last parts of the dotted name with which the text ends, without their quotes.
QString TrailingName(QStringView text, QStringView quoteChars, int maxParts) {
    QStringList parts;
    while (!text.isEmpty() && parts.size() < maxParts) {
        const QChar open = text.back() == u']' ? u'[' : text.back();
        qsizetype start = text.size();
        if (quoteChars.contains(open)) {
            start = std::max<qsizetype>(OpeningQuotePos(text, open, text.back()), 0);
            parts.prepend(UnquoteIdentifier(text.sliced(start).toString(), open, text.back()));
        } else {
            while (start > 0 && (text[start - 1].isLetterOrNumber() || text[start - 1] == u'_'))
                --start;
            parts.prepend(text.sliced(start).toString());
        }
        text = text.first(start).trimmed();
        if (!text.endsWith(u'.'))
            break;
        text.chop(1);
    }
    return JoinStrings(parts, ".");
}

/// Drops what may stand between a table's name and its alias: AS, a star, the arguments of a routine.
QString WithoutAliasLead(QString text) {
    static const QRegularExpression lead(R"((\([^()]*\))?\s*\*?\s*(\bas)?\s*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    return TrimLineBreaks(text.remove(lead));
}

} // namespace

QString FindFromClauseBackward(const QString& text, qsizetype caret) {
    TCode code = CodeBetween(text, caret - kSearchReach, caret);
    code = code.Mid(code.Outline.lastIndexOf(u';') + 1);
    const QList<TKeyword> keywords = ClauseKeywords(code);
    for (qsizetype index = keywords.size() - 1; index >= 0 && keywords[index].Word != "select"; --index) {
        if (keywords[index].Word == "from")
            return ClauseAfter(code, keywords, index);
    }
    return {};
}

QString FindFromClauseForward(const QString& text, qsizetype caret) {
    TCode code = CodeBetween(text, caret, caret + kSearchReach);
    code = code.Mid(0, code.Outline.indexOf(u';'));
    const QList<TKeyword> keywords = ClauseKeywords(code);
    return !keywords.isEmpty() && keywords.first().Word == "from" ? ClauseAfter(code, keywords, 0) : QString();
}

QString FindTableByAlias(const QString& text, const QString& alias, qsizetype caret, const QString& quoteChars,
                         const QString& delimiters) {
    if (caret < 0 || caret > text.size())
        return {};
    QString clause = FindFromClauseBackward(text, caret);
    if (clause.isEmpty())
        clause = FindFromClauseForward(text, caret);
    const qsizetype position = FindTextOutsideQuotes(clause, alias, true, delimiters);
    if (position <= 0)
        return {};
    const QString name = TrailingName(WithoutAliasLead(clause.first(position)), quoteChars, 2);
    // What stands before a derived table is no name.
    return name.compare("join", Qt::CaseInsensitive) == 0 ? QString() : name;
}

std::optional<TCallContext> FindCallContext(const QString& text, qsizetype caret, QChar openQuote, QChar closeQuote) {
    constexpr int kMaxNameParts = 4;
    const TCode code = CodeBetween(text, 0, caret, {.QuoteOpen = openQuote, .QuoteClose = closeQuote});
    const QString outline = HideClosedParentheses(code.Outline);
    int commas = 0;
    for (qsizetype position = outline.size() - 1; position >= 0 && outline[position] != u';'; --position) {
        commas += outline[position] == u',';
        if (outline[position] != u'(')
            continue;
        const QString name = TrailingName(code.Text.first(position).trimmed(), QString(openQuote), kMaxNameParts);
        if (!name.isEmpty())
            return TCallContext{name, commas};
        commas = 0;
    }
    return std::nullopt;
}

} // namespace morvane
