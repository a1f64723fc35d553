#pragma once

// Cuts SQL Anywhere text into tokens. It shares nothing with the dialect's writers, so that it catches their mistakes.

#include <QStringView>

#include <vector>

namespace morvane::builtin {

struct TToken {
    enum TKind { tkEnd, tkWord, tkQuotedName, tkString, tkNumber, tkBinary, tkVariable, tkParameter, tkSymbol };

    TKind Kind = tkEnd;
    /// Of a "?": how many came before it.
    int ParameterIndex = 0;
    /// As it stands in the statement, with its quotes.
    QStringView Text;
};

inline bool IsSqlDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

inline bool IsSqlSpace(char16_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool IsSqlWordCharacter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsSqlDigit(c) || c == '_' || c == '$' || c == '#' ||
           c == '@' || c >= 0x80;
}

/// Where the digits, fraction and exponent of a decimal number that starts at `at` end.
const char16_t* EndOfNumber(const char16_t* at, const char16_t* end);

/// Comments are left out, and the last token is tkEnd. The tokens borrow from `sql`.
std::vector<TToken> Tokenize(QStringView sql);

} // namespace morvane::builtin
