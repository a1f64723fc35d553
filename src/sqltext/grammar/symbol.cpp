/*
 * Matches terminals and rules, and writes a rule back as text. A MatchHere that fails halfway
 * undoes nothing, because TMatcher resets the position and drops the children. Rules must
 * therefore try their children through Match and not call MatchHere on them.
 */
#include "sqltext/grammar/symbol.h"

#include "platform/errors.h"
#include "sqltext/grammar/matcher.h"

#include <QStringList>

#include <algorithm>

namespace morvane {

namespace {

// Quotes a name that does not begin with a letter: a comma shows as ',' and an optional one as
// [','].
QString TextInRule(const TProduction::TChild& child) {
    QString text = child.Symbol->GetName();
    if (!text.front().isLetter())
        text = u'\'' + text + u'\'';
    return child.Required ? text : QString(u'[' + text + u']');
}

} // namespace

bool TTerminal::MatchHere(TMatcher& matcher) const {
    if (!Accepts(matcher.Tokens().GetCurrent()))
        return false;
    matcher.Tokens().Next();
    return true;
}

void TProduction::Define(TMatchingStrategy strategy, std::vector<TChild> children) {
    MORVANE_ASSERT(strategy != TMatchingStrategy::DelimitedList || children.size() == 2);
    strategy_ = strategy;
    children_ = std::move(children);
}

QString TProduction::GetRuleText() const {
    QStringList words;
    for (const TChild& child : children_)
        words.append(TextInRule(child));
    // A list is written as a recursive rule: item A and delimiter ',' in rule L give L ::= A ',' L
    // | A.
    if (strategy_ == TMatchingStrategy::DelimitedList)
        words += QStringList{GetName(), "|", words.first()};
    return GetName() + " ::= " + words.join(strategy_ == TMatchingStrategy::ByOr ? " | " : " ");
}

bool TProduction::MatchHere(TMatcher& matcher) const {
    switch (strategy_) {
    case TMatchingStrategy::Linear: return MatchLinear(matcher);
    case TMatchingStrategy::ByOr: return MatchByOr(matcher);
    case TMatchingStrategy::DelimitedList: return MatchDelimitedList(matcher);
    }
    return false;
}

bool TProduction::MatchLinear(TMatcher& matcher) const {
    for (const TChild& child : children_) {
        // A missing optional child leaves the position unchanged, so the next child is tried at
        // the same token.
        if (!matcher.Match(*child.Symbol) && child.Required)
            return false;
    }
    return true;
}

bool TProduction::MatchByOr(TMatcher& matcher) const {
    for (const TChild& child : children_) {
        // The choice is final: when the calling rule fails later on, the remaining alternatives
        // are not tried.
        if (matcher.Match(*child.Symbol))
            return true;
    }
    return false;
}

// A loop, not a recursion: lists of many thousand values are common in generated scripts.
bool TProduction::MatchDelimitedList(TMatcher& matcher) const {
    const TSymbol& item = *children_[0].Symbol;
    const TSymbol& delimiter = *children_[1].Symbol;
    do {
        if (!matcher.Match(item))
            return false;
    } while (matcher.Match(delimiter));
    return true;
}

} // namespace morvane
