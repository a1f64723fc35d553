#pragma once

#include "asa/types/asa_default_kind.h"

namespace morvane {

/// What the dialect knows about a data type. The initial values are those of a type without a length, such as a domain.
struct TASADataTypeState {
    bool UsesSize = false;
    bool UsesScale = false;
    int MaxSize = 0;
    int DefaultSize = 0;
    int DefaultScale = 2;
    /// What the server takes when a declaration leaves them out; -1 for nothing.
    int ServerDefaultSize = -1;
    int ServerDefaultScale = -1;
    bool IsBinary = false;
    TASADefaultKinds AllowedDefaultKinds = DefaultKinds(dkNone);
};

/// Ignores case. Any name that is not a built-in type has the state of a domain.
const TASADataTypeState& FindASADataTypeState(const QString& typeName);

/// The built-in types that the editors offer.
const QStringList& ASATypeNames();

} // namespace morvane
