#include "core/objects/persistent.h"

#include "core/errors.h"

namespace morvane {

const TClass* TPersistent::StaticClass() {
    static const TClass descriptor("TPersistent", nullptr, &TClass::Factory<TPersistent>);
    return &descriptor;
}

QString TPersistent::ClassName() const {
    return ClassType()->Name();
}

bool TPersistent::InheritsFrom(const TClass* ancestor) const {
    return ClassType()->InheritsFrom(ancestor);
}

void TPersistent::Assign(const TPersistent& source) {
    source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& target) const {
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassName(), target.ClassName()));
}

void TPersistentDeleter::operator()(TPersistent* object) const noexcept {
    try {
        object->BeforeDestruction();
    } catch (const std::exception& error) {
        // Nobody can be told from here, and the object has to go all the same.
        qWarning("Error while destroying an object: %s", error.what());
    }
    delete object;
}

void RaiseInvalidCast() {
    throw EError("Invalid class typecast");
}

bool TClass::InheritsFrom(const TClass* ancestor) const {
    for (const TClass* current = this; current; current = current->parent_) {
        if (current == ancestor)
            return true;
    }
    return false;
}

TOwned<TPersistent> TClass::Instantiate(const std::any& arguments) const {
    TOwned<TPersistent> object = factory_(arguments);
    if (!object)
        throw EOperationNotSupported(QStringLiteral("Cannot create an object of class %1").arg(Name()));
    return object;
}

} // namespace morvane
