#pragma once

#include "sqltext/grammar/token.h"

#include <optional>

// Searches through stored definitions, token by token, so that comments, literals and quoted names never match.

namespace morvane {

/// Byte offsets into the UTF-16 text, as tokens have them; -1 for a phrase that is not there.
struct TTokenRange {
    qsizetype Start = -1;
    qsizetype End = -1;

    bool IsFound() const { return Start >= 0; }
    qsizetype StartChar() const { return Start / 2; }
    qsizetype EndChar() const { return End / 2; }
};

/// Without blanks, comments and the end mark.
std::vector<TToken> SignificantTokens(QStringView text);
/// The first occurrence of the phrase, ignoring case.
TTokenRange FindTokenSequence(QStringView text, QStringView phrase);
/// Empty when no token follows the position.
QString FirstTokenFrom(QStringView text, qsizetype position);

/// The names of a list that commas separate, as a user types it: a quoted name loses its quotes and may hold commas
/// and blanks, any other item is taken as it stands, trimmed. Empty items are left out.
QStringList SplitNameList(const QString& text);

/// The text from the phrase on, or after it, trimmed; nothing when the phrase is not there.
std::optional<QString> TextFromPhrase(const QString& text, QStringView phrase);
std::optional<QString> TextAfterPhrase(const QString& text, QStringView phrase);

} // namespace morvane
