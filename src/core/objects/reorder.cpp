/*
 * Turns the list's present order into the wanted one by single moves, front to back; hooks carry
 * out each move while a local copy of the names tracks the result.
 */
#include "core/objects/reorder.h"

#include "core/errors.h"

namespace morvane {

void TBaseReorderStrategy::Reorder(const QStringList& wantedNames) {
    QStringList names = List().OrderedNames();
    for (int index = 0; index < names.size(); ++index) {
        CheckListIndex(index, wantedNames.size());
        const QString& wanted = wantedNames[index];
        if (names[index] == wanted)
            continue;
        // Positions before index are settled, so the search starts there: from A,B,C to C,A,B
        // takes one move, 2 to 0.
        const int oldIndex = static_cast<int>(names.indexOf(wanted, index));
        CheckListIndex(oldIndex, names.size());
        MoveItem(wanted, wantedNames, index);
        names.move(oldIndex, index);
        ItemMoved(oldIndex, index);
    }
}

void ReorderWith(TNvReorderStrategy& strategy, const QStringList& wantedNames) {
    strategy.BeginReorder();
    try {
        strategy.Reorder(wantedNames);
    } catch (...) {
        strategy.EndReorder();
        throw;
    }
    strategy.EndReorder();
}

} // namespace morvane
