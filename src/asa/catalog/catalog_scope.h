#pragma once

#include <QStringList>

namespace morvane {

/// What one catalog query is to cover.
struct TCatalogScope {
    /// Names from the outermost container inward, such as owner, table, column. The shorter the path, the more rows:
    /// an empty one asks for the whole database.
    QStringList Path;
    /// The profile's filter; an empty list admits everything.
    QStringList OwnerNames;
    QStringList ObjectNames;
    bool ShowSystemObjects = false;
    /// All properties are wanted, not only names and identities.
    bool Detail = false;
};

} // namespace morvane
