#include "core/sql/sql_names.h"

namespace morvane {
namespace {

/// Where the part that begins at `start` ends: at the next dot outside its quotes, or at the end of the text. The part
/// may be enclosed in either pair of quotes.
qsizetype PartEnd(QStringView text, qsizetype start, TQuotes quotes, TQuotes other = {}) {
    qsizetype from = start;
    for (const TQuotes& pair : {quotes, other}) {
        if (!pair.Open.isNull() && text.sliced(start).startsWith(pair.Open)) {
            from = std::max(start, ClosingQuotePos(text, start, pair.Close));
            break;
        }
    }
    const qsizetype dot = text.indexOf(u'.', from);
    return dot < 0 ? text.size() : dot;
}

QStringList SplitParts(const QString& name, TQuotes quotes, TQuotes other = {}) {
    QStringList parts;
    for (qsizetype start = 0; start <= name.size();) {
        const qsizetype end = PartEnd(name, start, quotes, other);
        parts.append(name.sliced(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

QString QualifyName(const QString& qualifier, const QString& name) {
    return qualifier.isEmpty() ? name : qualifier + u'.' + name;
}

TQualifiedName SplitQualifiedName(const QString& text) {
    const QChar open = text.startsWith(u'[') || text.startsWith(u'`') ? text.front() : u'"';
    const qsizetype end = PartEnd(text, 0, {open, open == u'[' ? u']' : open});
    if (end == text.size())
        return {{}, text};
    return {text.first(end), text.sliced(end + 1)};
}

QStringList SplitNameParts(const QString& name, QChar open, QChar close) {
    return SplitParts(name, {open, close});
}

QString QuoteIdentifier(const QString& name, QChar open, QChar close) {
    if (open.isNull())
        return name;
    QString bare = UnquoteIdentifier(name, open, close);
    if (bare == name)
        bare = StripEnclosure(name, open, close);
    return open + bare.replace(close, QString(2, close)) + close;
}

qsizetype ClosingQuotePos(QStringView text, qsizetype start, QChar close) {
    qsizetype position = text.indexOf(close, start + 1);
    while (position >= 0 && text.sliced(position + 1).startsWith(close))
        position = text.indexOf(close, position + 2);
    return position;
}

qsizetype OpeningQuotePos(QStringView text, QChar open, QChar close) {
    if (!text.endsWith(close))
        return -1;
    qsizetype position = text.chopped(1).lastIndexOf(open);
    while (open == close && position > 0 && text[position - 1] == open)
        position = text.first(position - 1).lastIndexOf(open);
    return position;
}

QString UnquoteIdentifier(const QString& name, QChar open, QChar close) {
    if (!IsEnclosed(name, open, close) || ClosingQuotePos(name, 0, close) != name.size() - 1)
        return name;
    return StripEnclosure(name, open, close).replace(QString(2, close), close);
}

QString QuoteQualifiedName(const QString& name, QChar open, QChar close) {
    QStringList parts = SplitNameParts(name, open, close);
    for (QString& part : parts)
        part = QuoteIdentifier(part, open, close);
    return parts.join(u'.');
}

QString RequoteQualifiedName(const QString& name, TQuotes from, TQuotes to) {
    QStringList parts = SplitParts(name, from, to);
    for (QString& part : parts) {
        if (UnquoteIdentifier(part, to.Open, to.Close) != part)
            continue;
        part = QuoteIdentifier(UnquoteIdentifier(part, from.Open, from.Close), to.Open, to.Close);
    }
    return parts.join(u'.');
}

QString UnquoteQualifiedName(const QString& name, QChar open, QChar close) {
    QString result;
    for (QString part : SplitNameParts(name, open, close)) {
        const QString bare = UnquoteIdentifier(part, open, close);
        // A name that is still being typed may lack a quote.
        result = QualifyName(result, bare != part ? bare : part.remove(open).remove(close));
    }
    return result;
}

const QList<TQuoteStyle>& QuoteStyles() {
    static const QList<TQuoteStyle> styles = {
        {"None (table_name)", {}, {}},
        {"Double quotes (\"table_name\")", u'"', u'"'},
        {"Backticks (`table_name`)", u'`', u'`'},
        {"Square brackets ([table_name])", u'[', u']'},
        {"Single quotes ('table_name')", u'\'', u'\''},
    };
    return styles;
}

QStringList QuoteStyleNames() {
    QStringList names;
    for (const TQuoteStyle& style : QuoteStyles())
        names.append(style.Name);
    return names;
}

} // namespace morvane
