#include "core/objects/metadata_filter.h"

namespace morvane {

QStringList GetIdentifierNames(const TObjectIdentifiers& identifiers) {
    QStringList names;
    for (const TObjectIdentifier& identifier : identifiers)
        names.append(identifier.Name);
    return names;
}

TObjectIdentifiers IdentifiersFromStrings(const QStringList& names) {
    TObjectIdentifiers identifiers;
    for (const QString& name : names)
        identifiers.append({name});
    return identifiers;
}

} // namespace morvane
