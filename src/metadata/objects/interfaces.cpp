/*
 * Supplies default captions from the language strings and finds an object's database through its
 * IDatabaseObject interface.
 */
#include "metadata/objects/interfaces.h"

#include "core/localization/localizer.h"
#include "metadata/framework/nv_object.h"

namespace morvane {

QString IDataContainer::GetDataCaption() const {
    return LookupLangString("langData", "Data");
}

QString IBodyContainer::GetDefinitionCaption() const {
    return LookupLangString("langDefinition", "Definition");
}

TMetaDatabase* GetDatabaseOf(const TNvObject* object) {
    // A null object is allowed: dynamic_cast then yields null, and so does the function.
    const auto* databaseObject = dynamic_cast<const IDatabaseObject*>(object);
    return databaseObject ? databaseObject->GetDatabase() : nullptr;
}

} // namespace morvane
