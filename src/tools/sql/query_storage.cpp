/*
 * Keeps the texts of an editor's queries in the registry, and moves those that do not fit there
 * into files of a folder per alias. SaveQueries writes the whole set through StoreQuery and drops
 * what is no longer in it through DeleteQuery; ReadQuery follows a reference to its file. A
 * registry value and its file change together, in an order that keeps the value from naming a file
 * already removed. OwnFile decides which files this class may overwrite or delete.
 */
#include "tools/sql/query_storage.h"

#include "core/io/files.h"
#include "core/io/text_file.h"
#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "gui/forms/db_nav_child.h"
#include "platform/files/file.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace morvane {
namespace {

const QString kFilePrefix = QStringLiteral("$$$FILE$$$=");
const QString kQueriesKey = QStringLiteral("Queries");
const QString kStoredAsUTF8 = QStringLiteral("QueriesStoredAsUTF8");
const QString kActiveQuery = QStringLiteral("ActiveQuery");
constexpr qsizetype kMaxStoredBytes = 2048;

// The folder name alone would be shared by "a.b" and "a b"; a digest of the alias keeps them apart.
QString AliasFolderName(const QString& alias) {
    const QString safe = MakeSafeFileName(alias);
    // A name that needed no change is used as it is. Others, and an empty one, get the first eight
    // hex digits of the SHA-1 of the alias.
    if (safe == alias && !safe.isEmpty())
        return safe;
    const QByteArray digest = QCryptographicHash::hash(alias.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return safe + u'_' + QString::fromLatin1(digest);
}

// The registry keeps the UTF-8 bytes of a text one to a character.
QString AsStoredBytes(const QByteArray& utf8) {
    // "é" is the bytes C3 A9 and is stored as two characters. ReadQuery reverses this with
    // toLatin1 and fromUtf8, so both must change together.
    return QString::fromLatin1(utf8);
}

QByteArray CheckedRead(const QString& path) {
    try {
        return ReadWholeFile(path);
    } catch (const EFileError&) {
        return {};
    }
}

} // namespace

TSQLEditorQueryStorage::TSQLEditorQueryStorage(const QString& alias)
    : key_(GetChildWindowsKey() + u'\\' + AliasStorageSection(alias) + "\\Tools\\SQLEditor") {
    const TCommonAppSettings* settings = CommonAppSettings();
    MORVANE_ASSERT(settings);
    folder_ = QDir(GetAppDataDir(*settings)).filePath(AliasFolderName(alias) + "/SQLEditor");
}

QStringList TSQLEditorQueryStorage::QueryNames() const {
    return TRegistryKey(key_).SubKey(kQueriesKey).ValueNames();
}

int TSQLEditorQueryStorage::ActiveQuery() const {
    return TRegistryKey(key_).ReadInteger(kActiveQuery, 0);
}

QString TSQLEditorQueryStorage::ReadQuery(const QString& name) const {
    const TRegistryKey key(key_);
    const QString value = key.SubKey(kQueriesKey).ReadString(name);
    if (name.isEmpty() || value.isEmpty())
        return {};
    // The flag covers all queries under the key. When it is not set, a stored value is returned as
    // it stands and a file is read in the local 8-bit encoding.
    const bool utf8 = key.ReadBool(kStoredAsUTF8, false);
    if (IsFileReference(value)) {
        const QByteArray content = CheckedRead(FileReferenceName(value));
        return utf8 ? QString::fromUtf8(content) : QString::fromLocal8Bit(content);
    }
    return utf8 ? QString::fromUtf8(value.toLatin1()) : value;
}

// Gives a path only for a file that lies directly in this storage's folder. A reference to any
// other place gives an empty text, so that file is read but neither overwritten nor removed.
QString TSQLEditorQueryStorage::OwnFile(const QString& value) const {
    if (!IsFileReference(value))
        return {};
    const QFileInfo file(FileReferenceName(value));
    return file.absolutePath() == QFileInfo(folder_).absoluteFilePath() ? file.absoluteFilePath() : QString();
}

QString TSQLEditorQueryStorage::NewQueryFile() const {
    return MakeUniqueFileName(folder_, "Query", ".sql");
}

void TSQLEditorQueryStorage::StoreQuery(const QString& name, const QString& text) const {
    try {
        const TRegistryKey queries = TRegistryKey(key_).SubKey(kQueriesKey);
        queries.Create();
        const QString old = queries.ReadString(name);
        // The limit counts UTF-8 bytes and not characters: 1100 times "é" makes 2200 bytes and
        // goes to a file, while 2048 bytes still fit in the registry.
        const QByteArray utf8 = text.toUtf8();
        const QString own = OwnFile(old);
        QString value = AsStoredBytes(utf8);
        // A text that looks like a file reference must not be taken for one when it is read back.
        if (utf8.size() > kMaxStoredBytes || IsFileReference(text)) {
            CreateFolders(folder_);
            // A query that already has a file here keeps it, so repeated saves do not leave a
            // trail of new files.
            const QString path = own.isEmpty() ? NewQueryFile() : own;
            ReplaceFile(path, utf8, TFileAccess::Private);
            value = kFilePrefix + QDir::toNativeSeparators(path);
        }
        queries.WriteString(name, value);
        SyncRegistry();
        // The old file goes only after the registry has the new value. This happens when a long
        // text became short enough to be stored inline; a reused file has the same path and stays.
        if (!own.isEmpty() && OwnFile(value) != own)
            QFile::remove(own);
    } catch (const EAbort&) {
        throw;
    } catch (const EError&) {
        throw EError(
            Format(LookupLangString("langCantSaveQuery", "Can't save query \"%s\": query is too large."), name));
    }
}

QStringList TSQLEditorQueryStorage::SaveQueries(const std::vector<TEditorQuery>& queries, int activeQuery) const {
    const TRegistryKey key(key_);
    const TRegistryKey stored = key.SubKey(kQueriesKey);
    QStringList failures;
    QStringList kept;
    for (const TEditorQuery& query : queries) {
        // Noted before the attempt, so that a query whose save fails is not deleted below and
        // keeps what was stored for it.
        kept << query.Name;
        try {
            StoreQuery(query.Name, query.Text);
        } catch (const EError& error) {
            failures << error.Message();
        }
    }
    // StoreQuery writes UTF-8, and without this flag ReadQuery would return its bytes undecoded.
    key.WriteBool(kStoredAsUTF8, true);
    key.WriteInteger(kActiveQuery, activeQuery);
    // The names are read once before the loop, so deleting values does not disturb it. The
    // comparison ignores case as the registry does; otherwise a query renamed from "Q" to "q"
    // would be deleted after it was stored.
    for (const QString& name : stored.ValueNames()) {
        if (!kept.contains(name, Qt::CaseInsensitive))
            DeleteQuery(name);
    }
    SyncRegistry();
    return failures;
}

void TSQLEditorQueryStorage::RemoveFileOf(const QString& value) const {
    if (const QString own = OwnFile(value); !own.isEmpty())
        QFile::remove(own);
}

void TSQLEditorQueryStorage::DeleteQuery(const QString& name) const {
    const TRegistryKey queries = TRegistryKey(key_).SubKey(kQueriesKey);
    // Read before the value is deleted, since it is the only link to the query's file.
    const QString value = queries.ReadString(name);
    queries.DeleteValue(name);
    SyncRegistry();
    RemoveFileOf(value);
}

void TSQLEditorQueryStorage::RenameQuery(const QString& oldName, const QString& newName) const {
    const TRegistryKey queries = TRegistryKey(key_).SubKey(kQueriesKey);
    if (oldName == newName || !queries.ValueExists(oldName))
        return;
    const QString value = queries.ReadString(oldName);
    // Names ignore case, so a change of case alone would otherwise delete what it wrote.
    queries.DeleteValue(oldName);
    // Only the name of the value changes. A query kept in a file goes on using the same file.
    queries.WriteString(newName, value);
    SyncRegistry();
}

} // namespace morvane
