#include "sqltext/script/dollar_quote.h"

#include <QIODevice>

namespace morvane {

namespace {

/// Reads up to and including the closing tag. The first piece is body even when it spells the tag, as no quote
/// character stands before it.
std::optional<QByteArray> ReadBody(QIODevice& stream, char quote, const QByteArray& tag) {
    std::optional<QByteArray> body = ReadUpToChar(stream, quote);
    while (body) {
        const std::optional<QByteArray> piece = ReadUpToChar(stream, quote);
        if (!piece)
            return std::nullopt;
        if (*piece == tag)
            break;
        body->append(quote).append(*piece);
    }
    return body;
}

} // namespace

std::optional<QByteArray> ReadUpToChar(QIODevice& stream, char stop) {
    const qint64 start = stream.pos();
    QByteArray text;
    for (char c = 0; stream.getChar(&c); text += c) {
        if (c == stop)
            return text;
    }
    stream.seek(start);
    return std::nullopt;
}

std::optional<TTaggedString> ExtractQuotedStr(QIODevice& stream, char quote) {
    const qint64 start = stream.pos();
    if (const std::optional<QByteArray> tag = ReadUpToChar(stream, quote)) {
        if (const std::optional<QByteArray> body = ReadBody(stream, quote, *tag))
            return TTaggedString{*tag, *body};
    }
    stream.seek(start);
    return std::nullopt;
}

} // namespace morvane
