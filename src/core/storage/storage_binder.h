/// Lets one description of stored keys serve both ways: a routine written once over either of these two classes
/// stores an object or restores it, so that a key cannot be written under one name and read under another.
#pragma once

#include "core/io/encoding.h"
#include "core/storage/storage_item.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace morvane {

namespace binding {

/// Lists of objects hold them by pointer, lists of records by value.
template <class T>
const auto& Deref(const T& element) {
    if constexpr (std::is_pointer_v<T>)
        return *element;
    else if constexpr (requires { element.get(); })
        return *element.get();
    else
        return element;
}

} // namespace binding

class TOptionStorer {
public:
    static constexpr bool Restoring = false;

    explicit TOptionStorer(TStorageItem& item) : item_(item) {}

    /// The last argument is what restoring gives for a missing key.
    void Bind(const QString& key, const QString& value, const QString& = {}) { Properties().WriteString(key, value); }
    void Bind(const QString& key, bool value, bool = false) { Properties().WriteBool(key, value); }
    void Bind(const QString& key, int value, int = 0) { Properties().WriteInteger(key, value); }
    void BindCount(const QString& key, int value, int /*fallback*/, int /*most*/, int /*least*/ = 0) {
        Bind(key, value);
    }
    void Bind(const QString& key, double value, double) { Properties().WriteFloat(key, value); }
    void Bind(const QString& key, QChar value, QChar);
    template <class TEnum>
    void Bind(const QString& key, TEnum value, TEnum /*fallback*/, TEnum /*last*/) {
        Properties().WriteInteger(key, value);
    }
    /// A value of a type that keeps itself in one key, through the StoreKey and RestoreKey routines of its own header.
    template <class T>
    void Bind(const QString& key, const T& value) {
        StoreKey(Properties(), key, value);
    }
    /// Writes the key only where the value is not `skip`; restoring reads it as Bind does.
    void BindUnless(const QString& key, const auto& value, const auto& skip, auto... fallback) {
        if (value != skip)
            Bind(key, value, fallback...);
    }
    /// A key that names the element, written here and read by the `add` of Children when restoring.
    void BindName(const QString& key, const QString& name) { Properties().WriteString(key, name); }
    /// A value that an object hands out through `get` and takes through `set`, each a member function or a routine
    /// that is given the object (so that the setter of a const object is never compiled); restoring calls `set` once.
    void BindAccess(const QString& key, const auto& object, auto get, auto /*set*/, auto... fallback) {
        Bind(key, std::invoke(get, object), fallback...);
    }
    void BindAccessUnless(const QString& key, const auto& object, auto get, auto /*set*/, const auto& skip,
                          auto... fallback) {
        if (std::invoke(get, object) != skip)
            Bind(key, std::invoke(get, object), fallback...);
    }

    /// The text is the value of a child; an empty text writes no child.
    void BindText(const QString& name, const QString& text);
    /// The lines are the value of a child.
    void BindLines(const QString& name, const QStringList& lines);
    /// Like BindLines, but no lines write no child.
    void BindLinesUnlessEmpty(const QString& name, const QStringList& lines);
    /// The value of a child, which is written even when empty, through a getter and a setter as for BindAccess.
    void BindValue(const QString& name, const auto& object, auto get, auto /*set*/) {
        item_.AddChild(name, std::invoke(get, object));
    }
    /// This item's own value.
    void BindOwnValue(const QString& value) { item_.SetValue(value); }

    /// Calls `bind` with a binder of the child.
    void Child(const QString& name, auto bind) { bind(TOptionStorer(item_.AddChild(name))); }
    void ChildOrEmpty(const QString& name, auto bind) { Child(name, bind); }
    /// One child `name` for each element, bound by `bindElement(binder, element)`.
    void Children(const QString& name, const auto& elements, auto bindElement, auto... /*add*/) {
        for (const auto& element : elements)
            bindElement(TOptionStorer(item_.AddChild(name)), binding::Deref(element));
    }
    /// One child for each element, named `nameOf(number, element)` by the number of children written before it
    /// (a registry gives keys back in the order of their names); restoring takes every child, whatever its name.
    void NumberedChildren(auto nameOf, const auto& elements, auto bindElement, auto... /*add*/) {
        int number = 0;
        for (const auto& element : elements) {
            const auto& bound = binding::Deref(element);
            bindElement(TOptionStorer(item_.AddChild(nameOf(number++, bound))), bound);
        }
    }
    /// One key for each text, named `nameOf(index)`.
    void NumberedKeys(auto nameOf, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            Properties().WriteString(nameOf(i), texts[i]);
    }
    void Bind(const IStorable& object) { object.Store(item_); }
    /// The object keeps itself, through its Store and Restore, in the child `name`.
    void BindChild(const QString& name, const auto& object) { object.Store(item_.AddChild(name)); }

private:
    TPropertySuite& Properties() { return item_.Properties(); }

    TStorageItem& item_;
};

class TOptionRestorer {
public:
    static constexpr bool Restoring = true;

    explicit TOptionRestorer(const TStorageItem& item) : item_(item) {}

    void Bind(const QString& key, QString& value, const QString& fallback = {}) {
        value = Properties().ReadString(key, fallback);
    }
    void Bind(const QString& key, bool& value, bool fallback = false) { value = Properties().ReadBool(key, fallback); }
    void Bind(const QString& key, int& value, int fallback = 0) { value = Properties().ReadInteger(key, fallback); }
    void BindCount(const QString& key, int& value, int fallback, int most, int least = 0) {
        value = Properties().ReadCount(key, fallback, most, least);
    }
    void Bind(const QString& key, double& value, double fallback) { value = Properties().ReadFloat(key, fallback); }
    void Bind(const QString& key, QChar& value, QChar fallback);
    template <class TEnum>
    void Bind(const QString& key, TEnum& value, TEnum fallback, TEnum last) {
        value = Properties().ReadEnum(key, fallback, last);
    }
    /// An unknown encoding would have the data read or written in another than the one named, so a template refuses
    /// it as it does a width past its range.
    void Bind(const QString& key, TNvTextFileEncoding& value, TNvTextFileEncoding fallback, TNvTextFileEncoding last) {
        value = static_cast<TNvTextFileEncoding>(Properties().ReadCount(key, fallback, last));
    }
    template <class T>
    void Bind(const QString& key, T& value) {
        RestoreKey(Properties(), key, value);
    }
    void BindUnless(const QString& key, auto& value, const auto& /*skip*/, auto... fallback) {
        Bind(key, value, fallback...);
    }
    void BindName(const QString&, const QString&) {}
    void BindAccess(const QString& key, auto& object, auto get, auto set, auto... fallback) {
        std::remove_cvref_t<decltype(std::invoke(get, object))> value{};
        Bind(key, value, fallback...);
        std::invoke(set, object, value);
    }
    void BindAccessUnless(const QString& key, auto& object, auto get, auto set, const auto& /*skip*/,
                          auto... fallback) {
        BindAccess(key, object, get, set, fallback...);
    }

    /// A missing child gives the empty text.
    void BindText(const QString& name, QString& text) { text = item_.ReadChildValue(name); }
    void BindLines(const QString& name, QStringList& lines);
    void BindLinesUnlessEmpty(const QString& name, QStringList& lines) { BindLines(name, lines); }
    void BindValue(const QString& name, auto& object, auto /*get*/, auto set) {
        std::invoke(set, object, item_.ReadChildValue(name));
    }
    void BindOwnValue(QString& value) { value = item_.Value(); }

    /// Does nothing when there is no such child.
    void Child(const QString& name, auto bind) {
        if (const TStorageItem* child = item_.FindChild(name))
            bind(TOptionRestorer(*child));
    }
    /// Binds an empty item where the child is missing, so that every key gives its fallback.
    void ChildOrEmpty(const QString& name, auto bind) { bind(TOptionRestorer(item_.ChildOrEmpty(name))); }
    /// Binds an element for each child `name`, whatever its case. Without `add`, the list is emptied first and
    /// appends a new element for each child. `add(elements, binder)` is given the list and the child's binder, and
    /// answers the element, new or found, or null to pass the child over; the list is not emptied then.
    void Children(const QString& name, auto&& elements, auto bindElement, auto... add) {
        const auto named = [&](const TStorageItem& child) {
            return child.Name().compare(name, Qt::CaseInsensitive) == 0;
        };
        EachChild(named, elements, bindElement, add...);
    }
    /// As Children, for every child.
    void NumberedChildren(auto /*nameOf*/, auto&& elements, auto bindElement, auto... add) {
        EachChild([](const TStorageItem&) { return true; }, elements, bindElement, add...);
    }
    /// The keys `nameOf(index)` for the indexes below the number of keys, in that order; a missing one is passed over.
    void NumberedKeys(auto nameOf, QStringList& texts) {
        texts.clear();
        for (int i = 0; i < Properties().GetCount(); ++i) {
            if (const TStorageItemProperty* key = Properties().Find(nameOf(i)))
                texts.append(key->Value);
        }
    }
    /// The key's text, for an `add` that looks an element up by it.
    QString Key(const QString& key) const { return Properties().ReadString(key); }
    /// For the keys of older versions, which are only ever read.
    const TPropertySuite& Keys() const { return Properties(); }
    void Bind(IStorable& object) { object.Restore(item_); }
    /// Leaves the object as it is when the child is missing.
    void BindChild(const QString& name, auto& object) {
        if (const TStorageItem* child = item_.FindChild(name))
            object.Restore(*child);
    }

private:
    const TPropertySuite& Properties() const { return item_.Properties(); }

    void EachChild(auto accepts, auto&& elements, auto bindElement, auto... add) {
        if constexpr (sizeof...(add) == 0)
            elements.clear();
        for (const TStorageItem& child : item_.Children()) {
            if (!accepts(child))
                continue;
            if constexpr (sizeof...(add) == 0) {
                bindElement(TOptionRestorer(child), elements.emplace_back());
            } else if (auto* element = (add(elements, TOptionRestorer(child)), ...)) {
                bindElement(TOptionRestorer(child), *element);
            }
        }
    }

    const TStorageItem& item_;
};

} // namespace morvane
