#include "platform/text/quoting.h"

namespace morvane {

void AppendQuoted(QString& out, QStringView text, QChar open, QChar close) {
    const QChar doubled[] = {close, close};
    out += open;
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
