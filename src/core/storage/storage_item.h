#pragma once

#include <QList>
#include <QString>

#include <list>
#include <optional>

namespace morvane {

struct TStorageItemProperty {
    QString Name;
    QString Value;

    bool operator==(const TStorageItemProperty&) const = default;
};

/// The ordered name-and-value texts of a storage item. Names ignore case and may repeat; lookups take the first.
class TPropertySuite {
public:
    int GetCount() const { return static_cast<int>(properties_.size()); }
    const TStorageItemProperty& GetItem(int index) const;
    const TStorageItemProperty* Find(const QString& name) const;
    bool Exists(const QString& name) const { return Find(name) != nullptr; }
    auto begin() const { return properties_.begin(); }
    auto end() const { return properties_.end(); }

    /// The Add routines append without looking for an existing property.
    void Add(const QString& name, const QString& value) { properties_.append({name, value}); }
    void AddBool(const QString& name, bool value);
    void AddInteger(const QString& name, qint64 value);
    void AddIfDifferent(const QString& name, const QString& value, const QString& defaultValue);

    /// The Write routines set the property, appending it when it is missing.
    void WriteString(const QString& name, const QString& value);
    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, qint64 value);
    void WriteFloat(const QString& name, double value);

    /// A template that says "abc" for a number must not run as if it said 0.
    void RefuseUnreadableNumbers() { refusesUnreadableNumbers_ = true; }

    /// The Read routines give the default for a property that is missing or unreadable; a number that is not one
    /// raises instead where the suite refuses such numbers.
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    bool ReadBool(const QString& name, bool defaultValue = false) const;
    int ReadInteger(const QString& name, int defaultValue = 0) const;
    /// A width, size or count, from 0 to `most`. Past that range it is refused where numbers are, and otherwise reads
    /// as the default.
    int ReadCount(const QString& name, int defaultValue, int most, int least = 0) const;
    /// One character, or "#" and its code. What spells none is refused where numbers are, and otherwise reads as none.
    QChar ReadChar(const QString& name, QChar defaultValue) const;
    qint64 ReadInt64(const QString& name, qint64 defaultValue = 0) const;
    double ReadFloat(const QString& name, double defaultValue = 0) const;
    /// Reads an enumerator stored as its number; a number outside 0..last gives the default too.
    template <class Enum>
    Enum ReadEnum(const QString& name, Enum defaultValue, Enum last) const {
        const int value = ReadInteger(name, -1);
        return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : defaultValue;
    }

    void Clear() { properties_.clear(); }
    void Assign(const TPropertySuite& source) { *this = source; }
    bool operator==(const TPropertySuite& other) const { return properties_ == other.properties_; }

private:
    template <class T>
    T NumberOrDefault(const QString& name, const QString& text, std::optional<T> number, T defaultValue) const;

    QList<TStorageItemProperty> properties_;
    bool refusesUnreadableNumbers_ = false;
};

/// A node of the tree in which templates and option sets travel: a name, properties, and either a value or children.
/// Copies are deep. A reference to a child stays good while further children are added.
class TStorageItem {
public:
    explicit TStorageItem(QString name = {}, QString value = {}) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const QString& Value() const { return value_; }
    /// A changed value removes the children.
    void SetValue(const QString& value);
    bool HasValue() const { return !value_.isEmpty(); }
    /// Neither value nor children; properties do not count.
    bool IsEmpty() const { return children_.empty() && !HasValue(); }

    TPropertySuite& Properties() { return properties_; }
    const TPropertySuite& Properties() const { return properties_; }

    /// Appends a child and clears this item's value.
    TStorageItem& AddChild(const QString& name, const QString& value = {});
    int GetCount() const { return static_cast<int>(children_.size()); }
    const TStorageItem& GetItem(int index) const;
    const std::list<TStorageItem>& Children() const { return children_; }
    /// The first child of that name, whatever its case, or null.
    const TStorageItem* FindChild(const QString& name) const;
    TStorageItem* FindChild(const QString& name);
    /// Like FindChild, but an empty item stands in for a missing child, so that every read gives its default.
    const TStorageItem& ChildOrEmpty(const QString& name) const;
    QString ReadChildValue(const QString& name, const QString& defaultValue = {}) const;

    /// For this item and all below it.
    void RefuseUnreadableNumbers();
    /// Removes value, children and properties; the name stays.
    void Clear();
    void Assign(const TStorageItem& source) { *this = TStorageItem(source); }
    bool operator==(const TStorageItem& other) const;

private:
    QString name_;
    QString value_;
    TPropertySuite properties_;
    std::list<TStorageItem> children_;
};

/// An object that writes itself into a storage item and reads itself back.
class IStorable {
public:
    virtual ~IStorable() = default;
    virtual void Store(TStorageItem& item) const = 0;
    virtual void Restore(const TStorageItem& item) = 0;
};

/// Writes a whole tree to its destination.
class IStorer {
public:
    virtual ~IStorer() = default;
    virtual void Store(const TStorageItem& root) = 0;
};

/// Overwrites an item with the tree read from its source.
class IRestorer {
public:
    virtual ~IRestorer() = default;
    virtual void Restore(TStorageItem& root) = 0;
};

} // namespace morvane
