#pragma once

#include "core/objects/core_object.h"

namespace morvane {

/// Follows an object that may be destroyed and made again, as a table is by a refresh: drops it when it dies, and
/// finds it again on the next request.
class TCoreObjectReference : public TCoreObject {
public:
    MORVANE_CLASS(TCoreObjectReference, TCoreObject)

    /// Null when nothing is held and nothing is found.
    TCoreObject* GetObject();
    void SetObject(TCoreObject* object) { SetObjectEx(object, true); }
    /// With `remember`, the object's identity replaces the remembered one.
    void SetObjectEx(TCoreObject* object, bool remember);
    /// Drops the object but keeps its identity.
    void Clear() { SetObjectEx(nullptr, false); }
    void Refresh();

    TMultiNotifier& GetChangingNotifier() const { return changingNotifier_; }
    TMultiNotifier& GetChangedNotifier() const { return changedNotifier_; }

    void BeforeDestruction() override;

protected:
    /// The object that is held now, without looking for one.
    TCoreObject* HeldObject() const { return object_; }

    virtual TCoreObject* FindObject() = 0;
    virtual void RememberIdentity();
    virtual void ForgetIdentity();
    virtual void Subscribe();
    virtual void Unsubscribe();
    void ObjectDestroyed();

private:
    TCoreObject* object_ = nullptr;
    TSubscription destruction_;
    bool assigning_ = false;
    bool detaching_ = false;
    mutable TMultiNotifier changingNotifier_{this};
    mutable TMultiNotifier changedNotifier_{this};
};

} // namespace morvane
