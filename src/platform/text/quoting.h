/// Escaping and quoting of texts, shared by the statement writers, the file writers and the engine.
#pragma once

#include <QString>

namespace morvane {

/// Appends `text`, every code unit for which `escape` answers a non-empty text replaced by that text.
/// `escape` maps a char16_t to anything that converts to QStringView: a view, or a `const char16_t*` that is null
/// for a unit that stays.
template <class TEscape>
void AppendEscaped(QString& out, QStringView text, TEscape&& escape) {
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView replacement(escape(text[i].unicode()));
        if (replacement.isEmpty())
            continue;
        out.append(text.sliced(copied, i - copied)).append(replacement);
        copied = i + 1;
    }
    out.append(text.sliced(copied));
}

template <class TEscape>
QString Escaped(QStringView text, TEscape&& escape) {
    QString out;
    AppendEscaped(out, text, escape);
    return out;
}

/// Appends `text` between the two quotes as it stands, in one step: a text without a unit to escape is common, and
/// three appends cost more than the copy.
void AppendEnclosed(QString& out, QStringView text, QChar open, QChar close);

/// Appends `text` between the two quotes, with every closing quote inside it doubled.
void AppendQuoted(QString& out, QStringView text, QChar open, QChar close);
inline void AppendQuoted(QString& out, QStringView text, QChar quote) {
    AppendQuoted(out, text, quote, quote);
}

/// Encloses the text in the quote and doubles every quote inside.
QString WideQuoteText(QStringView text, QChar quote);

} // namespace morvane
