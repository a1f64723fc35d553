#pragma once

#include <QMetaProperty>

#include <vector>

namespace morvane {

enum class TPropertyKind { Boolean, Ordinal, Character, Float, String, StringList, Set, Object, Other };

/// One Q_PROPERTY of one object, as the storages see it.
class TPublishedProperty {
public:
    TPublishedProperty(const QObject& object, QMetaProperty property) : object_(object), property_(property) {}

    QString Name() const { return QString::fromLatin1(property_.name()); }
    TPropertyKind Kind() const;
    bool IsStored() const { return property_.isStored() && Kind() != TPropertyKind::Other; }

    QVariant Value() const { return property_.read(&object_); }
    /// Of a Boolean, an integer, an enumeration, a character or a set.
    int Ordinal() const;
    QObject* HeldObject() const { return Value().value<QObject*>(); }
    /// The name and the bit of every element that a set can have.
    std::vector<std::pair<QString, int>> SetElements() const;

    /// These write to the object that the property was taken from.
    void SetValue(QObject& object, const QVariant& value) const { property_.write(&object, value); }
    /// A number that names no enumerator is ignored.
    void SetOrdinal(QObject& object, int ordinal) const;

private:
    const QObject& object_;
    QMetaProperty property_;
};

/// In the order of declaration, those of base classes first.
std::vector<TPublishedProperty> PublishedProperties(const QObject& object);

} // namespace morvane
