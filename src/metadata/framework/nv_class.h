/// Descriptors of the framework's classes, which answer for a kind of object without an instance at hand.
#pragma once

#include "core/objects/persistent.h"

#include <vector>

namespace morvane {

class TNvObject;

class TNvClass : public TClass {
public:
    using TPrototypeGetter = const TNvObject& (*)();

    TNvClass(const char* name, const TNvClass* parent, TFactory factory, TPrototypeGetter prototype);

    /// A bare instance that stands for the kind. Ask it only what the headers call class operations.
    template <class T = TNvObject>
    const T& Prototype() const {
        return *As<const T>(&prototype_());
    }

    template <class T>
    bool Is() const {
        return InheritsFrom(T::StaticClass());
    }

    /// A prototype is never completed by AfterConstruction, which is why constructors have to stay trivial.
    template <class T>
    static const TNvObject& PrototypeOf() {
        static const T prototype(nullptr);
        return prototype;
    }

private:
    TPrototypeGetter prototype_;
};

using TNvClassRef = const TNvClass*;

/// An ordered set of classes.
class TNvClassList {
public:
    TNvClassList() = default;
    TNvClassList(std::initializer_list<TNvClassRef> classes) : classes_(classes) {}

    int GetCount() const { return int(classes_.size()); }
    bool IsEmpty() const { return classes_.empty(); }
    TNvClassRef GetItem(int index) const { return classes_.at(index); }
    auto begin() const { return classes_.begin(); }
    auto end() const { return classes_.end(); }

    /// Does nothing for a class that is already there.
    void Add(TNvClassRef objectClass);
    template <class... T>
    void Add() {
        (Add(T::StaticClass()), ...);
    }
    void Delete(int index);
    void Clear() { classes_.clear(); }

    bool Contains(TNvClassRef objectClass) const;
    bool ContainsAncestorOf(TNvClassRef objectClass) const;
    bool ContainsDescendantOf(TNvClassRef objectClass) const;

private:
    std::vector<TNvClassRef> classes_;
};

} // namespace morvane

/// MORVANE_CLASS for descendants of TNvObject; it also inherits the constructor. Like MORVANE_CLASS, it stands
/// where access is public and leaves access as it was.
#define MORVANE_NV_CLASS(Self, Parent)                                                                                 \
    using Inherited = Parent;                                                                                          \
    using Inherited::Inherited;                                                                                        \
    static ::morvane::TNvClassRef StaticClass() {                                                                      \
        static const ::morvane::TNvClass descriptor(#Self, Parent::StaticClass(), &::morvane::TClass::Factory<Self>,   \
                                                    &::morvane::TNvClass::PrototypeOf<Self>);                          \
        return &descriptor;                                                                                            \
    }                                                                                                                  \
    ::morvane::TNvClassRef ClassType() const override {                                                                \
        return StaticClass();                                                                                          \
    }
