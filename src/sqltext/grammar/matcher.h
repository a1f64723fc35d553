#pragma once

#include "platform/errors.h"
#include "sqltext/grammar/parse_tree.h"

namespace morvane {

/// A text does not match a grammar.
class EGrammarError : public EError {
public:
    explicit EGrammarError(int furthestPosition) : EError("Grammar failed"), furthestPosition_(furthestPosition) {}

    /// The index of the furthest token that any attempt reached.
    int FurthestPosition() const { return furthestPosition_; }

private:
    int furthestPosition_;
};

/// The state of one parse. It remembers the outcome of every rule at every token, so that no rule is tried twice at
/// one place and the cost stays linear in the text.
class TMatcher {
public:
    TMatcher(TParseTree& tree, int memoSlotCount);

    /// Matches the symbol at the current token. On success the match becomes the next child of the rule that is being
    /// matched; on failure nothing has moved. Throws `EGrammarError` when rules nest deeper than the stack allows.
    bool Match(const TSymbol& symbol);

    TTokenIterator& Tokens() { return tokens_; }
    const TMatch* LastMatch() const { return children_.back(); }

private:
    /// An index into the tree's matches, or one of the two marks.
    using TOutcome = int;
    static constexpr TOutcome kUntried = -1;
    static constexpr TOutcome kFailed = -2;

    TOutcome Recall(const TSymbol& symbol);
    TOutcome Attempt(const TSymbol& symbol);
    int LastTokenSince(int start) const;

    TParseTree& tree_;
    TTokenIterator tokens_;
    int memoSlotCount_;
    /// By token, then by memo slot. A token at which no rule starts keeps an empty row.
    std::vector<std::vector<TOutcome>> memo_;
    /// The children matched so far by all the rules under way, the innermost rule's last.
    std::vector<const TMatch*> children_;
    int depth_ = 0;
};

} // namespace morvane
