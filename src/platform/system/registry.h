/// The user's settings: a tree of keys with typed values, in one private file under $XDG_CONFIG_HOME.
#pragma once

#include "platform/errors.h"

#include <QStringList>
#include <optional>
#include <variant>

namespace morvane {

class ERegistryError : public EError {
public:
    using EError::EError;
};

using TRegistryValue = std::variant<QString, qint32, QByteArray>;

/// One key, named by its path with "\" between the levels. Names ignore case and keep their spelling.
/// Reading a key that does not exist finds nothing; writing a value creates the key. Any thread may use it.
class TRegistryKey {
public:
    explicit TRegistryKey(const QString& path);

    /// Without a leading "\".
    QString Path() const { return levels_.join(u'\\'); }
    QString Name() const { return levels_.isEmpty() ? QString() : levels_.last(); }
    TRegistryKey SubKey(const QString& relativePath) const;

    bool Exists() const;
    void Create() const;
    /// With everything below it.
    void Delete() const;
    /// Sorted by name.
    QStringList KeyNames() const;
    /// In the order in which they were first written.
    QStringList ValueNames() const;

    bool ValueExists(const QString& name) const { return Read(name).has_value(); }
    std::optional<TRegistryValue> Read(const QString& name) const;
    // A missing value, or one of another type, gives the fallback.
    QString ReadString(const QString& name, const QString& fallback = {}) const;
    int ReadInteger(const QString& name, int fallback = 0) const;
    bool ReadBool(const QString& name, bool fallback = false) const { return ReadInteger(name, fallback) != 0; }
    double ReadFloat(const QString& name, double fallback = 0) const;
    QByteArray ReadBinary(const QString& name) const;

    void Write(const QString& name, const TRegistryValue& value) const;
    void WriteString(const QString& name, const QString& value) const { Write(name, value); }
    void WriteInteger(const QString& name, int value) const { Write(name, value); }
    void WriteBool(const QString& name, bool value) const { Write(name, int(value)); }
    /// As the eight bytes of the double.
    void WriteFloat(const QString& name, double value) const;
    void WriteBinary(const QString& name, const QByteArray& value) const { Write(name, value); }
    void DeleteValue(const QString& name) const;

private:
    QStringList levels_;
};

/// Writes this process's changes to the file, merged with those of other processes, and takes theirs over.
/// Call it after saving a set of settings: only it can report a failure (ERegistryError). The process's end does it
/// too.
void SyncRegistry();

/// The file that holds the registry.
QString RegistryFileName();

} // namespace morvane
