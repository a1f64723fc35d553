#pragma once

#include <QStringList>

namespace morvane {

/// Names a database object.
struct TObjectIdentifier {
    QString Name;
    /// Its number in the catalog, where the metadata engine knows it.
    qint64 Id = 0;
};

using TObjectIdentifiers = QList<TObjectIdentifier>;

/// Restricts a metadata load to the given owners and objects. An empty filter loads everything.
struct TMetadataFilter {
    TObjectIdentifiers Owners;
    TObjectIdentifiers Objects;

    bool IsEmpty() const { return Owners.isEmpty() && Objects.isEmpty(); }
};

inline void ClearMetadataFilter(TMetadataFilter& filter) {
    filter = {};
}

QStringList GetIdentifierNames(const TObjectIdentifiers& identifiers);
TObjectIdentifiers IdentifiersFromStrings(const QStringList& names);

} // namespace morvane
