/*
 * Matches symbols against tokens with backtracking. Match gets an outcome from Recall or Attempt
 * and then moves the position or puts it back, while a symbol's MatchHere calls Match again for
 * its children. Pending matches wait in children_ until their parent's Attempt collects them.
 */
#include "sqltext/grammar/matcher.h"

namespace morvane {

namespace {

/// Enough for some 200 nested parentheses or 2000 chained conditions, in about 2 MB of stack.
constexpr int kMaxDepth = 4500;

} // namespace

TMatcher::TMatcher(TParseTree& tree, int memoSlotCount)
    : tree_(tree), tokens_(tree.Tokens), memoSlotCount_(memoSlotCount), memo_(tree.Tokens.size()) {}

bool TMatcher::Match(const TSymbol& symbol) {
    const int start = tokens_.GetPosition();
    const TOutcome outcome = symbol.MemoSlot() < 0 ? Attempt(symbol) : Recall(symbol);
    if (outcome == kFailed) {
        tokens_.SetPosition(start);
        return false;
    }
    const TMatch& match = tree_.Matches[outcome];
    // The pointer stays valid because a deque does not move its elements when it grows at the end.
    children_.push_back(&match);
    // Next goes from the last significant token past blanks. An empty match at token 5 has
    // LastToken 4, so Next returns to 5.
    tokens_.SetPosition(match.LastToken);
    tokens_.Next();
    return true;
}

TMatcher::TOutcome TMatcher::Recall(const TSymbol& symbol) {
    std::vector<TOutcome>& row = memo_[tokens_.GetPosition()];
    if (row.empty())
        row.assign(memoSlotCount_, kUntried);
    // The reference survives the nested calls because a row gets its full size at once.
    TOutcome& outcome = row[symbol.MemoSlot()];
    if (outcome == kUntried)
        outcome = Attempt(symbol);
    return outcome;
}

TMatcher::TOutcome TMatcher::Attempt(const TSymbol& symbol) {
    if (++depth_ > kMaxDepth)
        throw EGrammarError(tokens_.FurthestPosition());
    const int start = tokens_.GetPosition();
    const size_t firstChild = children_.size();
    TOutcome outcome = kFailed;
    if (symbol.MatchHere(*this)) {
        outcome = TOutcome(tree_.Matches.size());
        tree_.Matches.push_back(
            {&symbol, start, LastTokenSince(start), {children_.begin() + firstChild, children_.end()}});
    }
    // Also drops the children that a failed symbol had matched before it gave up.
    children_.resize(firstChild);
    --depth_;
    return outcome;
}

int TMatcher::LastTokenSince(int start) const {
    int last = tokens_.GetPosition() - 1;
    while (last >= start && !tree_.Tokens[last].IsSignificant())
        --last;
    return last;
}

} // namespace morvane
