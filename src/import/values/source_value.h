#pragma once

#include "platform/data/held_bytes.h"

namespace morvane {

/// One value of a source record: typed where the source knows the type, else text.
/// It borrows from the reader, and is good until the next record is read.
struct TSourceValue {
    /// From this many characters on, a reader keeps a text in a string of its own, which the value can take over.
    static constexpr qsizetype kLongText = 1 << 20;

    QStringView Text;
    const TValue* Typed = nullptr;
    /// Where set, the string of the reader that holds `Text` and no more. Whoever converts the value may swap it for
    /// a string of its own, rather than copy a text of many megabytes; the record is not read again after that.
    QString* Whole = nullptr;
    /// The text holds a U+FFFD that the reader put for bytes which the source's encoding does not spell: it is not the
    /// text of the source, and is not stored as if it were.
    bool Replaced = false;

    QString ToText() const { return Typed ? Typed->ToText() : Text.toString(); }
};

} // namespace morvane
