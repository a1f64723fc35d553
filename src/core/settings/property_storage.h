#pragma once

#include "core/objects/persistent.h"

#include <functional>

namespace morvane {

/// What the storages of an object's Q_PROPERTY list share: the bound object, the hooks and the filters.
/// Properties marked `STORED false` and 64-bit integers are left out.
class TPropertyStorage {
public:
    /// May change a text on its way; this is how passwords are protected.
    using TStringHook = std::function<void(const QObject& object, const QString& property, QString& text)>;
    /// False leaves the property out.
    using TFilter = std::function<bool(const QObject& object, const QString& property)>;

    explicit TPropertyStorage(QObject* object) : object_(object) {}

    QObject* Object() const { return object_; }
    void SetObject(QObject* object) { object_ = object; }

    TStringHook OnReadString;
    TStringHook OnWriteString;
    TFilter ReadFilter;
    TFilter WriteFilter;

private:
    QObject* object_;
};

/// Keeps an object's properties below a registry key: held objects and sets in subkeys, list items in numbered ones.
class TRegistryStorage : public TPropertyStorage {
public:
    explicit TRegistryStorage(QObject* object = nullptr, QString key = {})
        : TPropertyStorage(object), key_(std::move(key)) {}

    const QString& Key() const { return key_; }
    void SetKey(const QString& key) { key_ = key; }

    /// A value that is missing or of the wrong type leaves its property as it is.
    void Load();
    void Save();

private:
    QString key_;
};

/// Reads an object's properties from an INI file, as older templates hold them. It never writes.
class TIniStorage : public TPropertyStorage {
public:
    explicit TIniStorage(QObject* object = nullptr, QString fileName = {}, QString rootSection = {})
        : TPropertyStorage(object), fileName_(std::move(fileName)), rootSection_(std::move(rootSection)) {}

    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    void SetRootSection(const QString& section) { rootSection_ = section; }

    /// False, with nothing read, when no section of the file mentions the root section.
    bool Load();

private:
    QString fileName_;
    QString rootSection_;
};

/// An object that loads and saves itself.
class TStoringPersistent : public TPersistent {
public:
    MORVANE_CLASS(TStoringPersistent, TPersistent)

    virtual bool Load() = 0;
    virtual bool Save() = 0;
};

/// An object that keeps its properties below a registry key. Load and Save report a failure as false.
class TRegStoringPersistent : public TStoringPersistent {
public:
    MORVANE_CLASS(TRegStoringPersistent, TStoringPersistent)

    bool Load() override;
    bool Save() override;

    QString GetRegistryKey() const { return registry_.Key(); }
    void SetRegistryKey(const QString& key) { registry_.SetKey(key); }
    void SetOnReadString(TPropertyStorage::TStringHook hook) { registry_.OnReadString = std::move(hook); }
    void SetOnWriteString(TPropertyStorage::TStringHook hook) { registry_.OnWriteString = std::move(hook); }
    TRegistryStorage& RegistryStorage() { return registry_; }

private:
    TRegistryStorage registry_{this};
};

/// The same with an INI storage beside the registry's. Its Save lets errors pass to the caller.
class TUniStoringPersistent : public TRegStoringPersistent {
public:
    MORVANE_CLASS(TUniStoringPersistent, TRegStoringPersistent)

    bool Save() override;

    TIniStorage& IniStorage() { return ini_; }

private:
    TIniStorage ini_{this};
};

} // namespace morvane
