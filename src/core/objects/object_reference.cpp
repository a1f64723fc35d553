#include "core/objects/object_reference.h"

#include "core/errors.h"

#include <QScopedValueRollback>

namespace morvane {

TCoreObject* TCoreObjectReference::GetObject() {
    if (!object_ && !assigning_)
        Refresh();
    return object_;
}

void TCoreObjectReference::SetObjectEx(TCoreObject* object, bool remember) {
    if (object == object_)
        return;
    const QScopedValueRollback assigning(assigning_, true);
    changingNotifier_.Notify();
    if (object_)
        Unsubscribe();
    object_ = object;
    if (object_)
        Subscribe();
    if (remember && object_)
        RememberIdentity();
    else if (remember)
        ForgetIdentity();
    changedNotifier_.Notify();
}

void TCoreObjectReference::Refresh() {
    SetObjectEx(detaching_ ? nullptr : FindObject(), false);
}

void TCoreObjectReference::BeforeDestruction() {
    Inherited::BeforeDestruction();
    Clear();
}

void TCoreObjectReference::RememberIdentity() {
    RaiseOperationNotImplemented();
}

void TCoreObjectReference::ForgetIdentity() {
    RaiseOperationNotImplemented();
}

void TCoreObjectReference::Subscribe() {
    destruction_ = object_->GetNotifier().Subscribe([this] { ObjectDestroyed(); });
}

void TCoreObjectReference::Unsubscribe() {
    destruction_.Cancel();
}

void TCoreObjectReference::ObjectDestroyed() {
    const QScopedValueRollback detaching(detaching_, true);
    changingNotifier_.Notify();
    Clear();
    changedNotifier_.Notify();
}

} // namespace morvane
