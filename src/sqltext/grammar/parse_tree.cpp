/*
 * Searches a finished match tree by symbol name: FindSymbol looks through everything below a
 * match, StartsWith only down the chain of first children.
 */
#include "sqltext/grammar/parse_tree.h"

namespace morvane {

const TMatch* TMatch::FindSymbol(QStringView symbolName) const {
    for (const TMatch* child : Children) {
        if (child->Is(symbolName))
            return child;
        if (const TMatch* found = child->FindSymbol(symbolName))
            return found;
    }
    return nullptr;
}

bool TMatch::StartsWith(QStringView symbolName) const {
    return Is(symbolName) || (!Children.empty() && Children.front()->StartsWith(symbolName));
}

} // namespace morvane
