#pragma once

#include <QByteArray>

#include <optional>

class QIODevice;

namespace morvane {

// Reading of dollar-quoted strings, "$tag$ body $tag$". A read that fails leaves the stream where it was.

struct TTaggedString {
    QByteArray Tag;
    QByteArray Body;
};

/// The bytes before the next `stop`, which is consumed too.
std::optional<QByteArray> ReadUpToChar(QIODevice& stream, char stop);
/// Reads on from just after the first quote character.
std::optional<TTaggedString> ExtractQuotedStr(QIODevice& stream, char quote);

} // namespace morvane
