#pragma once

#include <QByteArrayView>
#include <QString>

namespace morvane {

// The pieces from which the statement writers build their literals.

/// Appends `text`, each character for which `escape` answers a text replaced by that text.
template <class TEscape>
void AppendEscaped(QString& out, QStringView text, TEscape&& escape) {
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView replacement = escape(text[i].unicode());
        if (replacement.isEmpty())
            continue;
        out.append(text.sliced(copied, i - copied)).append(replacement);
        copied = i + 1;
    }
    out.append(text.sliced(copied));
}

/// Appends `text` between the two quotes, with every closing quote inside it doubled.
void AppendQuoted(QString& out, QStringView text, QChar open, QChar close);
inline void AppendQuoted(QString& out, QStringView text, QChar quote) {
    AppendQuoted(out, text, quote, quote);
}

/// Two upper-case digits for each byte.
void AppendHex(QString& out, QByteArrayView bytes);
/// "0x0AFF", or two apostrophes when there are no bytes.
void AppendPrefixedHex(QString& out, QByteArrayView bytes);
/// "x'0AFF'".
void AppendStandardHex(QString& out, QByteArrayView bytes);

} // namespace morvane
