#include "platform/system/registry.h"

#include "platform/files/file.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <mutex>
#include <unistd.h>

namespace morvane {
namespace {

// QSettings minds case, gives "/" a meaning, and knows neither empty groups nor the order of entries. So a group is
// named by its key's folded name, and holds the entry "key" with the spelling, and for each value an entry with
// position, spelling, type and data.
const QString kKeyEntry = "key";
const QString kValuePrefix = "value.";
const QString kGroupPrefix = "_";

enum TRecordPart { kPosition, kSpelling, kType, kData };

QString Folded(const QString& name) {
    return QUrl::toPercentEncoding(name.toCaseFolded());
}

QString GroupOf(const QStringList& levels) {
    QString group = "registry/";
    for (const QString& level : levels)
        group += kGroupPrefix + Folded(level) + u'/';
    return group;
}

QString EntryOf(const QStringList& levels, const QString& valueName) {
    return GroupOf(levels) + kValuePrefix + Folded(valueName);
}

/// The one settings object of the process. It leaves the writing to SyncRegistry, which keeps the file private.
class TSettingsFile : public QSettings {
public:
    explicit TSettingsFile(const QString& path) : QSettings(path, IniFormat) {}
    ~TSettingsFile() override { Sync(); }

    bool Sync() {
        const bool pending = std::exchange(changed, false);
        if (pending)
            MakePrivate();
        // The file as it was, to be put back should the new one come out cut short.
        const QByteArray path = QFile::encodeName(fileName());
        const QByteArray kept = path + ".old" + QByteArray::number(QCoreApplication::applicationPid());
        ::unlink(kept);
        const bool keeps = ::link(path, kept) == 0;
        sync();
        // Only a file that was just written can have come out cut short. One that was damaged already, by a crash
        // or by hand, is read as far as it goes, and the next save replaces it.
        const bool written = status() != AccessError && (!pending || IsWhole());
        if (keeps) {
            if (!written)
                ::rename(kept, path);
            // Where the save did not even begin (no room for its lock, say), both names are one file, and the rename
            // leaves them both.
            ::unlink(kept);
        }
        return written;
    }

    bool changed = false;

protected:
    bool event(QEvent*) override { return false; }

private:
    /// QSettings puts its new file in place even when the last write to it failed, as on a full disk. Such a file ends
    /// inside a line, or lacks the lines of the last keys; it has one line for each key.
    bool IsWhole() const {
        // Without raising: the process's end comes here too.
        QFile file(fileName());
        if (!file.exists())
            return allKeys().isEmpty();
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (file.error() != QFileDevice::NoError || (!content.isEmpty() && !content.endsWith('\n')))
            return false;
        qsizetype keys = 0;
        for (const QByteArray& line : content.split('\n'))
            keys += !line.isEmpty() && !line.startsWith('[');
        return keys >= allKeys().size();
    }

    /// QSettings keeps the permissions of the file that it replaces.
    void MakePrivate() const {
        try {
            CreateFolders(QFileInfo(fileName()).path());
            TOutputFile(fileName(), TWriteMode::Append, TFileAccess::Private).Close();
        } catch (const EFileError&) {
            // The write that follows fails too, and is reported.
        }
    }
};

/// Holds the lock for as long as the settings are used.
class TAccess {
public:
    TAccess() : lock_(mutex_) {
        const QString path = RegistryFileName();
        if (!file_ || file_->fileName() != path) {
            file_ = std::make_unique<TSettingsFile>(path);
            // No event loop is to handle it: any thread may come here.
            file_->moveToThread(nullptr);
        }
    }

    TSettingsFile* operator->() const { return file_.get(); }

    /// The names directly inside a group.
    QStringList Children(const QString& group, QStringList (QSettings::*list)() const) const {
        file_->beginGroup(group);
        const QStringList names = (file_.get()->*list)();
        file_->endGroup();
        return names;
    }

    void Set(const QString& entry, const QVariant& value) const {
        file_->setValue(entry, value);
        file_->changed = true;
    }

    void Remove(const QString& entry) const {
        file_->remove(entry);
        file_->changed = true;
    }

    void CreateKey(const QStringList& levels) const {
        for (qsizetype depth = levels.size(); depth > 0; --depth) {
            const QString entry = GroupOf(levels.first(depth)) + kKeyEntry;
            if (file_->contains(entry))
                break;
            Set(entry, levels[depth - 1]);
        }
    }

    /// The records of a key's values, by position.
    QMultiMap<qint64, QStringList> Values(const QStringList& levels) const {
        const QString group = GroupOf(levels);
        QMultiMap<qint64, QStringList> values;
        for (const QString& entry : Children(group, &QSettings::childKeys)) {
            const QStringList record = file_->value(group + entry).toStringList();
            if (entry.startsWith(kValuePrefix) && record.size() > kData)
                values.insert(record[kPosition].toLongLong(), record);
        }
        return values;
    }

    qint64 NextPosition() const {
        static const QString entry = "values-written";
        const qint64 position = file_->value(entry).toLongLong();
        Set(entry, position + 1);
        return position;
    }

    /// A failed QSettings never forgets its error; the next access starts with a new one.
    void Discard() const { file_.reset(); }

private:
    static inline std::mutex mutex_;
    static inline std::unique_ptr<TSettingsFile> file_;
    std::lock_guard<std::mutex> lock_;
};

QStringList Encode(const TRegistryValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return {"text", *text};
    if (const auto* number = std::get_if<qint32>(&value))
        return {"integer", QString::number(*number)};
    return {"binary", std::get<QByteArray>(value).toHex()};
}

template <class T>
T ValueOr(const std::optional<TRegistryValue>& value, T fallback) {
    const T* held = value ? std::get_if<T>(&*value) : nullptr;
    return held ? *held : fallback;
}

} // namespace

QString RegistryFileName() {
    return ConfigHome() + "/morvane/registry.ini";
}

void SyncRegistry() {
    const TAccess settings;
    if (!settings->Sync()) {
        settings.Discard();
        throw ERegistryError(Format("Cannot write the settings file \"%s\"", RegistryFileName()));
    }
}

TRegistryKey::TRegistryKey(const QString& path) : levels_(path.split(u'\\', Qt::SkipEmptyParts)) {}

TRegistryKey TRegistryKey::SubKey(const QString& relativePath) const {
    return TRegistryKey(Path() + u'\\' + relativePath);
}

bool TRegistryKey::Exists() const {
    return levels_.isEmpty() || TAccess()->contains(GroupOf(levels_) + kKeyEntry);
}

void TRegistryKey::Create() const {
    TAccess().CreateKey(levels_);
}

void TRegistryKey::Delete() const {
    // An empty path is a caller's mistake rather than a wish to lose every setting.
    if (!levels_.isEmpty() && Exists())
        TAccess().Remove(GroupOf(levels_));
}

QStringList TRegistryKey::KeyNames() const {
    const TAccess settings;
    const QString group = GroupOf(levels_);
    QStringList names;
    for (const QString& child : settings.Children(group, &QSettings::childGroups)) {
        if (const QVariant spelling = settings->value(group + child + u'/' + kKeyEntry); spelling.isValid())
            names += spelling.toString();
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList TRegistryKey::ValueNames() const {
    QStringList names;
    for (const QStringList& record : TAccess().Values(levels_))
        names += record[kSpelling];
    return names;
}

std::optional<TRegistryValue> TRegistryKey::Read(const QString& name) const {
    const QStringList record = TAccess()->value(EntryOf(levels_, name)).toStringList();
    if (record.size() <= kData)
        return {};
    if (record[kType] == u"integer")
        return record[kData].toInt();
    if (record[kType] == u"binary")
        return QByteArray::fromHex(record[kData].toLatin1());
    return record[kData];
}

QString TRegistryKey::ReadString(const QString& name, const QString& fallback) const {
    return ValueOr(Read(name), fallback);
}

int TRegistryKey::ReadInteger(const QString& name, int fallback) const {
    return ValueOr(Read(name), fallback);
}

QByteArray TRegistryKey::ReadBinary(const QString& name) const {
    return ValueOr(Read(name), QByteArray());
}

double TRegistryKey::ReadFloat(const QString& name, double fallback) const {
    const QByteArray bytes = ReadBinary(name);
    if (bytes.size() == sizeof fallback)
        std::memcpy(&fallback, bytes.constData(), sizeof fallback);
    return fallback;
}

void TRegistryKey::Write(const QString& name, const TRegistryValue& value) const {
    const TAccess settings;
    settings.CreateKey(levels_);
    const QString entry = EntryOf(levels_, name);
    const QStringList old = settings->value(entry).toStringList();
    const QStringList head =
        old.size() > kData ? old.first(kType) : QStringList{QString::number(settings.NextPosition()), name};
    if (const QStringList record = head + Encode(value); record != old)
        settings.Set(entry, record);
}

void TRegistryKey::WriteFloat(const QString& name, double value) const {
    Write(name, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

void TRegistryKey::DeleteValue(const QString& name) const {
    if (ValueExists(name))
        TAccess().Remove(EntryOf(levels_, name));
}

} // namespace morvane
