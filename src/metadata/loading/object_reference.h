/// References that hold a database object by its name, and so survive the object's being reloaded.
#pragma once

#include "core/objects/object_reference.h"
#include "metadata/objects/meta_object.h"

namespace morvane {

class TMetaObjectReference : public TCoreObjectReference {
public:
    MORVANE_CLASS(TMetaObjectReference, TCoreObjectReference)

    using TResolver = std::function<TMetaObject*(const QString& name)>;

    explicit TMetaObjectReference(TResolver resolve);

    TMetaObject* GetMetaObject() { return As<TMetaObject>(GetObject()); }
    /// The display name of the object, or the name to look for while there is none.
    QString GetObjectName() const;
    void SetObjectName(const QString& name);
    /// Fires when the object is renamed.
    TMultiNotifier& GetRenameNotifier() { return renameNotifier_; }

protected:
    TCoreObject* FindObject() override { return name_.isEmpty() ? nullptr : resolve_(name_); }
    void RememberIdentity() override { name_ = GetObjectName(); }
    void ForgetIdentity() override { name_.clear(); }
    void Subscribe() override;
    void Unsubscribe() override;

private:
    TResolver resolve_;
    QString name_;
    TSubscription rename_;
    TMultiNotifier renameNotifier_{this};
};

/// Looks its name up in a database, as an object of each of the classes in turn.
class TDatabaseObjectReference : public TMetaObjectReference {
public:
    MORVANE_CLASS(TDatabaseObjectReference, TMetaObjectReference)

    TDatabaseObjectReference(TMetaDatabase* database, TNvClassList classes);

    TMetaDatabase* GetDatabase() const;
    /// Moves on to the object of the same name in that database.
    void SetDatabase(TMetaDatabase* database);

private:
    TMetaObject* Resolve(const QString& name) const;

    TMetaObjectLink database_;
    TNvClassList classes_;
};

} // namespace morvane
