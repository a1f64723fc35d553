/*
 * Puts texts between quotes, copying in one step when nothing inside needs doubling.
 */
#include "platform/text/quoting.h"

#include <algorithm>

namespace morvane {

void AppendEnclosed(QString& out, QStringView text, QChar open, QChar close) {
    const qsizetype start = out.size();
    out.resize(start + text.size() + 2);
    // Taken after the resize, which may move the buffer.
    QChar* const target = out.data() + start;
    target[0] = open;
    std::copy_n(text.data(), text.size(), target + 1);
    target[text.size() + 1] = close;
}

void AppendQuoted(QString& out, QStringView text, QChar open, QChar close) {
    if (!text.contains(close))
        return AppendEnclosed(out, text, open, close);
    const QChar doubled[] = {close, close};
    out += open;
    // Only the closing quote is doubled: a]b between [ and ] becomes [a]]b]. An empty view leaves
    // the unit as it is.
    AppendEscaped(out, text, [&](char16_t c) { return QStringView(doubled, c == close.unicode() ? 2 : 0); });
    out += close;
}

QString WideQuoteText(QStringView text, QChar quote) {
    QString out;
    out.reserve(text.size() + 2);
    AppendQuoted(out, text, quote);
    return out;
}

} // namespace morvane
