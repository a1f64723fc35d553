/// Weak links to objects, alone and in lists.
#pragma once

#include "metadata/framework/nv_object.h"

#include <QPointer>

namespace morvane {

/// Refers to an object for as long as that object lives.
template <class T>
class TLinkTo {
public:
    explicit TLinkTo(T* object = nullptr) : object_(object) {}

    T* GetObject() const { return object_ && !object_->IsDestroying() ? static_cast<T*>(object_.data()) : nullptr; }
    void SetObject(T* object) { object_ = object; }

private:
    QPointer<TNvObject> object_;
};

using TNvObjectLink = TLinkTo<TNvObject>;

/// Objects that belong elsewhere, each at most once: a selection, the load of a drag. Destroyed ones drop out.
class TNvLinkList {
public:
    void Add(TNvObject* object) { Insert(GetCount(), object); }
    void Insert(int index, TNvObject* object);
    void Remove(TNvObject* object);
    void Clear();

    int GetCount() const { return int(objects_.size()); }
    TNvObject* GetItem(int index) const;
    int IndexOf(const TNvObject* object) const;
    std::vector<TNvObject*> Items() const { return objects_; }
    /// The distinct classes of the objects.
    TNvClassList GetClasses() const;

    TNvLinkList() = default;
    ~TNvLinkList() { Clear(); }
    Q_DISABLE_COPY_MOVE(TNvLinkList)

private:
    std::vector<TNvObject*> objects_;
};

/// A set of object lists, such as those whose members can be given privileges.
using TNvListCollection = TNvLinkList;

} // namespace morvane
