/*
 * Holds on to an object through its name, so that a successor can be found once the object is
 * gone. While an object is held its display name counts; on unsubscribing that name is stored, and
 * FindObject later passes it to the resolver. The database variant supplies a resolver that tries
 * its classes in turn.
 */
#include "metadata/loading/object_reference.h"

#include "metadata/database/database.h"

namespace morvane {

TMetaObjectReference::TMetaObjectReference(TResolver resolve) : resolve_(std::move(resolve)) {
    MORVANE_ASSERT(resolve_ != nullptr);
}

QString TMetaObjectReference::GetObjectName() const {
    return HeldObject() ? As<TMetaObject>(HeldObject())->GetDisplayName() : name_;
}

void TMetaObjectReference::SetObjectName(const QString& name) {
    if (name == GetObjectName())
        return;
    Clear();
    // The new name must be in place before Refresh, because FindObject reads it.
    name_ = name;
    Refresh();
}

void TMetaObjectReference::Subscribe() {
    Inherited::Subscribe();
    name_ = GetObjectName();
    rename_ = As<TMetaObject>(HeldObject())->GetObservers().Subscribe([this] { renameNotifier_.Notify(); });
}

void TMetaObjectReference::Unsubscribe() {
    // The last name is the one under which a successor is looked for.
    name_ = GetObjectName();
    rename_.Cancel();
    Inherited::Unsubscribe();
}

// The resolver uses members that are initialised after the base, so the base constructor may store
// it but not call it.
TDatabaseObjectReference::TDatabaseObjectReference(TMetaDatabase* database, TNvClassList classes)
    : TMetaObjectReference([this](const QString& name) { return Resolve(name); }), database_(database),
      classes_(std::move(classes)) {}

TMetaDatabase* TDatabaseObjectReference::GetDatabase() const {
    return As<TMetaDatabase>(database_.GetObject());
}

void TDatabaseObjectReference::SetDatabase(TMetaDatabase* database) {
    if (database == GetDatabase())
        return;
    database_.SetObject(database);
    Clear();
    Refresh();
}

TMetaObject* TDatabaseObjectReference::Resolve(const QString& name) const {
    const TMetaDatabase* database = GetDatabase();
    for (const TNvClassRef objectClass : classes_) {
        // The order of the classes decides when objects of two classes share the name.
        if (TMetaObject* object = database ? database->FindObjectOfClass(name, objectClass) : nullptr)
            return object;
    }
    return nullptr;
}

} // namespace morvane
