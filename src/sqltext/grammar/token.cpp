/*
 * Moves from one significant token to the next and records the furthest position visited.
 */
#include "sqltext/grammar/token.h"

#include "platform/errors.h"

namespace morvane {

TTokenIterator::TTokenIterator(const TCompositeToken& tokens) : tokens_(&tokens) {
    First();
}

void TTokenIterator::First() {
    furthest_ = 0;
    MoveToSignificant(0);
}

void TTokenIterator::Next() {
    MoveToSignificant(position_ + 1);
}

const TToken& TTokenIterator::GetCurrent() const {
    MORVANE_ASSERT(!AtEnd());
    return (*tokens_)[position_];
}

void TTokenIterator::SetPosition(int position) {
    position_ = position;
    // Going back does not lower it, so a failed parse can still report how far it got.
    furthest_ = std::max(furthest_, position);
}

void TTokenIterator::MoveToSignificant(int position) {
    SetPosition(position);
    // The end-of-text token counts as significant and stops the walk.
    while (!AtEnd() && !GetCurrent().IsSignificant())
        SetPosition(position_ + 1);
}

} // namespace morvane
