/*
 * Keeps a count of edits per touched line in step with typing, undo and redo. Follow first moves
 * the entries below the edited line, through Insert or Remove, and then counts the edit on the
 * line itself. Counts of removed lines wait on one of two stacks until the opposite step brings
 * the lines back.
 */
#include "settings/editor_model/line_changes.h"

#include <cstdlib>
#include <ranges>
#include <utility>

namespace morvane {

void TLineChanges::Follow(int line, int linesAdded, TEditOrigin origin) {
    const bool undoing = origin == TEditOrigin::Undo;
    if (origin == TEditOrigin::User && std::exchange(undone_, false))
        BeginNewHistory();
    undone_ |= undoing;
    // An undo that adds lines reverses a removal, so it reads forUndo_; one that removes lines
    // leaves their counts in forRedo_ for the redo.
    if (linesAdded > 0)
        Insert(line, linesAdded, undoing ? forUndo_ : forRedo_);
    else if (linesAdded < 0)
        Remove(line, -linesAdded, undoing ? forRedo_ : forUndo_);
    counts_[line] += undoing ? -1 : 1;
}

void TLineChanges::MarkSaved() {
    for (auto& [line, count] : counts_)
        count = 0;
    ++saveNumber_;
}

TLineState TLineChanges::StateOf(int line) const {
    const auto found = counts_.find(line);
    if (found == counts_.end())
        return TLineState::Untouched;
    return found->second == 0 ? TLineState::Saved : TLineState::Modified;
}

std::vector<int> TLineChanges::TouchedLines() const {
    const auto lines = std::views::keys(counts_);
    return {lines.begin(), lines.end()};
}

// What was undone can no longer be redone, so new edits must not count a line back to its saved form.
void TLineChanges::BeginNewHistory() {
    for (auto& [line, count] : counts_)
        count = std::abs(count);
    forRedo_.clear();
}

void TLineChanges::Insert(int line, int count, TStack& source) {
    ShiftAfter(line, count);
    // Counts put aside before a save no longer measure the distance to the saved form, so such
    // lines start at 1.
    if (!source.empty() && source.back().SaveNumber == saveNumber_) {
        for (const auto& [distance, edits] : source.back().Counts)
            counts_[line + distance] = edits;
    } else {
        for (int distance = 1; distance <= count; ++distance)
            counts_[line + distance] = 1;
    }
    if (!source.empty())
        source.pop_back();
}

void TLineChanges::Remove(int line, int count, TStack& target) {
    TRemovedLines removed = {{}, saveNumber_};
    for (auto entry = counts_.upper_bound(line); entry != counts_.end() && entry->first <= line + count;) {
        removed.Counts[entry->first - line] = entry->second;
        entry = counts_.erase(entry);
    }
    target.push_back(std::move(removed));
    ShiftAfter(line, -count);
}

void TLineChanges::ShiftAfter(int line, int distance) {
    const auto first = counts_.upper_bound(line);
    // Map keys cannot change in place, so the tail is copied out and added again in ascending
    // order.
    const std::vector<std::pair<int, int>> moved(first, counts_.end());
    counts_.erase(first, counts_.end());
    for (const auto& [number, edits] : moved)
        counts_.emplace_hint(counts_.end(), number + distance, edits);
}

} // namespace morvane
