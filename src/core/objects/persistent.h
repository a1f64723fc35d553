#pragma once

#include <QObject>
#include <QString>

#include <any>
#include <concepts>
#include <memory>
#include <tuple>

namespace morvane {

class TClass;

/// The base of objects that can be copied with Assign, made through a class descriptor, and stored by their
/// Q_PROPERTY list. It is a QObject for the sake of those properties alone: it never has a Qt parent.
class TPersistent : public QObject {
public:
    /// The constructor arguments that TClass::Create passes. The root of a family redefines them for its descendants.
    using TCreateArgs = std::tuple<>;

    TPersistent() = default;

    static const TClass* StaticClass();
    virtual const TClass* ClassType() const { return StaticClass(); }
    QString ClassName() const;
    bool InheritsFrom(const TClass* ancestor) const;

    /// Copies another object into this one. Here it leaves the work to the source's AssignTo, which raises.
    virtual void Assign(const TPersistent& source);

    /// Run by Create<T> once the whole object stands, so virtual calls reach the descendant.
    virtual void AfterConstruction() {}
    /// Run by the deleter of TOwned while the whole object still stands. Overrides call the inherited one.
    virtual void BeforeDestruction() {}

protected:
    virtual void AssignTo(TPersistent& target) const;
};

/// Gives an object its BeforeDestruction call, then deletes it.
struct TPersistentDeleter {
    TPersistentDeleter() = default;
    template <class T>
    TPersistentDeleter(std::default_delete<T>) {}
    void operator()(TPersistent* object) const noexcept;
};

template <class T>
using TOwned = std::unique_ptr<T, TPersistentDeleter>;

/// Constructs an object and completes it with AfterConstruction.
template <class T, class... Args>
TOwned<T> Create(Args&&... args) {
    TOwned<T> object(new T(std::forward<Args>(args)...));
    static_cast<TPersistent*>(object.get())->AfterConstruction();
    return object;
}

[[noreturn]] void RaiseInvalidCast();

/// A checked downcast; null stays null.
template <class T, class Source>
T* As(Source* object) {
    T* result = dynamic_cast<T*>(object);
    if (object && !result)
        RaiseInvalidCast();
    return result;
}

/// A checked downcast that carries the ownership along.
template <class T, class Source>
TOwned<T> As(TOwned<Source> object) {
    As<T>(object.get());
    return TOwned<T>(dynamic_cast<T*>(object.release()));
}

/// Describes a class at run time: its name, its parent and how to make one. Descriptors compare by address.
class TClass {
public:
    using TFactory = TOwned<TPersistent> (*)(const std::any& arguments);

    constexpr TClass(const char* name, const TClass* parent, TFactory factory)
        : name_(name), parent_(parent), factory_(factory) {}
    Q_DISABLE_COPY_MOVE(TClass)

    QString Name() const { return QString::fromLatin1(name_); }
    const TClass* Parent() const { return parent_; }
    /// True for the class itself too.
    bool InheritsFrom(const TClass* ancestor) const;

    /// Makes an object of the described class, which descends from Base, with the arguments of Base::TCreateArgs.
    template <class Base, class... Args>
    TOwned<Base> Create(Args&&... args) const {
        return As<Base>(Instantiate(typename Base::TCreateArgs(std::forward<Args>(args)...)));
    }

    /// The factory of T; it yields null when T is abstract or has no public constructor for the arguments.
    template <class T>
    static TOwned<TPersistent> Factory(const std::any& arguments) {
        if (const auto* own = std::any_cast<typename T::TCreateArgs>(&arguments))
            return std::apply([](const auto&... values) { return TryCreate<T>(values...); }, *own);
        return std::any_cast<std::tuple<>>(&arguments) ? TryCreate<T>() : nullptr;
    }

private:
    template <class T, class... Args>
    static TOwned<TPersistent> TryCreate([[maybe_unused]] const Args&... args) {
        if constexpr (std::constructible_from<T, const Args&...>)
            return morvane::Create<T>(args...);
        else
            return nullptr;
    }

    TOwned<TPersistent> Instantiate(const std::any& arguments) const;

    const char* name_;
    const TClass* parent_;
    TFactory factory_;
};

} // namespace morvane

/// Gives a descendant of TPersistent its descriptor and the alias `Inherited`. It opens no access section of its
/// own: write it where access is public, as the descriptor must be.
#define MORVANE_CLASS(Self, Parent)                                                                                    \
    using Inherited = Parent;                                                                                          \
    static const ::morvane::TClass* StaticClass() {                                                                    \
        static const ::morvane::TClass descriptor(#Self, Parent::StaticClass(), &::morvane::TClass::Factory<Self>);    \
        return &descriptor;                                                                                            \
    }                                                                                                                  \
    const ::morvane::TClass* ClassType() const override {                                                              \
        return StaticClass();                                                                                          \
    }
