#include "core/sql/sql_text.h"

#include "core/text/lines.h"
#include "core/text/strings.h"

namespace morvane {
namespace {

qsizetype FindWord(QStringView text, QStringView word, QStringView delimiters, bool wholeWord,
                   const TSQLMarkers& markers, Qt::CaseSensitivity sensitivity) {
    const auto isBoundary = [&](qsizetype position) {
        return !wholeWord || position < 0 || position >= text.size() || delimiters.contains(text[position]);
    };
    for (qsizetype position = 0; !word.isEmpty() && position < text.size();) {
        if (const TSQLSpan span = SQLSpanAt(text, position, markers); span.Kind != TSQLSpanKind::None)
            position = span.End;
        else if (text.sliced(position).startsWith(word, sensitivity) && isBoundary(position - 1) &&
                 isBoundary(position + word.size()))
            return position;
        else
            ++position;
    }
    return -1;
}

} // namespace

QStringView BackslashEscape(char16_t c) {
    switch (c) {
    case u'\0': return u"\\0";
    case u'\b': return u"\\b";
    case u'\t': return u"\\t";
    case u'\n': return u"\\n";
    case u'\r': return u"\\r";
    case u'\x1A': return u"\\Z";
    case u'"': return u"\\\"";
    case u'\\': return u"\\\\";
    default: return {};
    }
}

QString EscapeLiteralChar(QChar character) {
    const QStringView escape = character == u'\'' ? QStringView(u"''") : BackslashEscape(character.unicode());
    return escape.isEmpty() ? QString(character) : escape.toString();
}

QString DateToSQLText(const TDate& date, bool quoted) {
    return QuoteTextIf(date.ToIso(), quoted);
}

QString Parenthesize(const QString& text, bool force, bool multiLine) {
    if (text.isEmpty() && !force)
        return {};
    const QString gap = multiLine ? kLineBreak : QString();
    return u'(' + gap + text + gap + u')';
}

TSQLSpan SQLSpanAt(QStringView text, qsizetype position, const TSQLMarkers& markers) {
    const struct {
        TSQLSpanKind Kind;
        QStringView Open, Close;
    } forms[] = {{TSQLSpanKind::String, u"'", u"'"},
                 {TSQLSpanKind::QuotedName, markers.QuoteOpen, markers.QuoteClose},
                 {TSQLSpanKind::BlockComment, markers.CommentStart, markers.CommentEnd},
                 {TSQLSpanKind::LineComment, markers.LineCommentStart, u"\n"}};
    for (const auto& [kind, open, close] : forms) {
        if (open.isEmpty() || !text.sliced(position).startsWith(open))
            continue;
        const qsizetype closing = text.indexOf(close, position + open.size());
        if (closing < 0)
            return {kind, text.size()};
        return {kind, kind == TSQLSpanKind::LineComment ? closing : closing + close.size()};
    }
    return {};
}

QString StripSQLComments(const QString& text) {
    const TSQLMarkers standard;
    const TSQLMarkers hash{.LineCommentStart = "#"};
    QString result;
    for (qsizetype position = 0; position < text.size();) {
        const TSQLSpan span = SQLSpanAt(text, position, text[position] == u'#' ? hash : standard);
        const qsizetype end = std::max(span.End, position + 1);
        if (span.Kind == TSQLSpanKind::BlockComment)
            result += u' ';
        else if (span.Kind != TSQLSpanKind::LineComment)
            result += QStringView(text).sliced(position, end - position);
        position = end;
    }
    return result;
}

qsizetype FindWordInSQL(const QString& text, const QString& word, const QString& delimiters, bool wholeWord,
                        const TSQLMarkers& markers) {
    return FindWord(text, word, delimiters, wholeWord, markers, Qt::CaseInsensitive);
}

qsizetype FindTextOutsideQuotes(const QString& text, const QString& word, bool wholeWord, const QString& delimiters) {
    return FindWord(text, word, delimiters, wholeWord, {}, Qt::CaseSensitive);
}

} // namespace morvane
