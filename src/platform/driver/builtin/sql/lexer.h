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

/// Comments are left out, and the last token is tkEnd. The tokens borrow from `sql`.
std::vector<TToken> Tokenize(QStringView sql);

} // namespace morvane::builtin
