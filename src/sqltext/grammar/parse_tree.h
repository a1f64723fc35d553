#pragma once

#include "sqltext/grammar/symbol.h"

#include <deque>

namespace morvane {

/// A symbol that matched, with the tokens that it covers.
struct TMatch {
    const TSymbol* Symbol = nullptr;
    /// Indexes of the first and last significant token. Last lies before First when the match took no token.
    int FirstToken = 0;
    int LastToken = -1;
    /// The matched children in order. A delimited list holds all its items and delimiters side by side.
    std::vector<const TMatch*> Children;

    bool Is(QStringView symbolName) const { return Symbol->GetName() == symbolName; }
    /// The first match of the named symbol below this one, depth first; null when there is none.
    const TMatch* FindSymbol(QStringView symbolName) const;
    /// Whether this match, its first child, that one's first child and so on include the named symbol.
    bool StartsWith(QStringView symbolName) const;
};

/// The outcome of a parse: the tokens of the text and the tree matched over them. It borrows the grammar's symbols.
struct TParseTree {
    TCompositeToken Tokens;
    const TMatch* Root = nullptr;
    /// Owns the matches.
    std::deque<TMatch> Matches;

    TParseTree() = default;
    TParseTree(TParseTree&&) = default;
    TParseTree& operator=(TParseTree&&) = default;
};

} // namespace morvane
