#pragma once

#include <QRect>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

namespace morvane {

class TRegistryKey;

/// A window whose place on the screen can be stored.
class IPlaceableForm {
public:
    virtual ~IPlaceableForm() = default;

    /// The bounds that it has when it is not maximized.
    virtual QRect NormalBounds() const = 0;
    virtual void SetNormalBounds(const QRect& bounds) = 0;
    virtual bool IsMaximized() const = 0;
    virtual void SetMaximized(bool maximized) = 0;
};

/// Keeps a form's placement, chosen properties of its children and named values in the registry. Nothing happens by
/// itself: the form calls SavePlacement and RestorePlacement. Placement is kept for forms that are an IPlaceableForm.
class TFormStorer {
public:
    /// Raising the version discards whatever older builds of the form have stored.
    TFormStorer(QObject& form, bool storePosition, bool storeState, int version = 0);

    /// The registry key; by default "Software\" and the program's name.
    QString GetIniFileName() const;
    void SetIniFileName(const QString& key) { key_ = key; }
    /// The form's subkey; by default its name.
    QString GetIniSection() const;
    void SetIniSection(const QString& section) { section_ = section; }
    bool GetStorePosition() const { return storePosition_; }
    void SetStorePosition(bool store) { storePosition_ = store; }
    bool GetStoreState() const { return storeState_; }
    void SetStoreState(bool store) { storeState_ = store; }

    /// The path is a child's object name, a dot and one of its Qt properties.
    void AddStoredProp(const QString& path);
    void RemoveStoredProp(const QString& path);

    /// Declares a value with its default, unless it exists already.
    void AddStoredValue(const QString& name, const QVariant& value);
    bool HasStoredValue(const QString& name) const;
    int ReadInteger(const QString& name, int defaultValue = 0) const;
    bool ReadBool(const QString& name, bool defaultValue = false) const;
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    void WriteInteger(const QString& name, int value) { SetValue(name, value); }
    void WriteBool(const QString& name, bool value) { SetValue(name, value); }
    void WriteString(const QString& name, const QString& value) { SetValue(name, value); }

    void SavePlacement() const;
    void RestorePlacement();

private:
    struct TNameOrder {
        bool operator()(const QString& left, const QString& right) const {
            return left.compare(right, Qt::CaseInsensitive) < 0;
        }
    };

    void SetValue(const QString& name, const QVariant& value) { values_[name] = value; }
    TRegistryKey FormKey() const;
    void SaveWindow(const TRegistryKey& key) const;
    void RestoreWindow(const TRegistryKey& key);

    QObject& form_;
    bool storePosition_;
    bool storeState_;
    int version_;
    QString key_;
    QString section_;
    QStringList storedProps_;
    std::map<QString, QVariant, TNameOrder> values_;
};

using IFormStorer = TFormStorer;

inline std::unique_ptr<IFormStorer> CreateFormStorer(QObject& form, bool storePosition, bool storeState,
                                                     int version = 0) {
    return std::make_unique<TFormStorer>(form, storePosition, storeState, version);
}

} // namespace morvane
