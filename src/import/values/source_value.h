#pragma once

#include "platform/data/value.h"

namespace morvane {

/// One value of a source record: typed where the source knows the type, else text.
/// It borrows from the reader, and is good until the next record is read.
struct TSourceValue {
    QStringView Text;
    const TValue* Typed = nullptr;

    QString ToText() const { return Typed ? Typed->ToText() : Text.toString(); }
};

} // namespace morvane
