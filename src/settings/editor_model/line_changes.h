#pragma once

#include <map>
#include <vector>

namespace morvane {

enum class TLineState { Untouched, Modified, Saved };
enum class TEditOrigin { User, Undo, Redo };

/// Knows which lines were edited since the text was loaded, and since it was saved. It holds touched lines only, so
/// the size of the text does not matter. Lines count from 0.
class TLineChanges {
public:
    /// An edit began in the line, and added lines after it or, with a negative number, removed them.
    void Follow(int line, int linesAdded, TEditOrigin origin);
    void MarkSaved();
    TLineState StateOf(int line) const;
    std::vector<int> TouchedLines() const;

private:
    /// For each touched line, the edits that lie between it and its saved form; negative after undoing past a save.
    using TCounts = std::map<int, int>;
    /// Lines that an undo or redo may bring back, keyed by their distance from the edited line.
    struct TRemovedLines {
        TCounts Counts;
        int SaveNumber;
    };
    using TStack = std::vector<TRemovedLines>;

    void BeginNewHistory();
    void Insert(int line, int count, TStack& source);
    void Remove(int line, int count, TStack& target);
    void ShiftAfter(int line, int distance);

    TCounts counts_;
    TStack forUndo_;
    TStack forRedo_;
    int saveNumber_ = 0;
    bool undone_ = false;
};

} // namespace morvane
