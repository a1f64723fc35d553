#pragma once

namespace morvane {

/// A place in an editor as the user sees it: both count from 1, the column in UTF-16 units.
struct TCaretPos {
    int Column = 1;
    int Line = 1;

    bool operator==(const TCaretPos&) const = default;
};

/// A stretch of the control's own text, which is UTF-8; the end is not included.
struct TByteRange {
    int Start = 0;
    int End = 0;

    int Length() const { return End - Start; }
    bool IsEmpty() const { return Start == End; }
};

} // namespace morvane
