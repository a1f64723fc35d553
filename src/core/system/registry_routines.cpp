#include "core/system/registry_routines.h"

#include "core/io/text_file.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "platform/system/registry.h"

#include <QIODevice>

namespace morvane {
namespace {

const QString kEscapedBackslash = QStringLiteral("$BACKSLASH$");
constexpr qsizetype kMaxKeyNameLength = 254;
constexpr qsizetype kMaxRecentItems = 10;

QString ExportedValue(const TRegistryValue& value) {
    if (const auto* number = std::get_if<qint32>(&value))
        return QString::asprintf("dword:%08X", static_cast<uint>(*number));
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return "hex:" + QString::fromLatin1(bytes->toHex(',').toUpper());
    return u'"' + QString(std::get<QString>(value)).replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n") +
           u'"';
}

void AppendExportedKey(QStringList& lines, const TRegistryKey& key, bool includeSubKeys) {
    lines << QString() << "[HKEY_CURRENT_USER\\" + key.Path() + u']';
    for (const QString& name : key.ValueNames())
        lines << u'"' + name + "\"=" + ExportedValue(key.Read(name).value_or(QString()));
    if (!includeSubKeys)
        return;
    for (const QString& name : key.KeyNames())
        AppendExportedKey(lines, key.SubKey(name), true);
}

} // namespace

bool RegistryKeyExists(const QString& key) {
    return TRegistryKey(key).Exists();
}

void DeleteRegistryKey(const QString& key) {
    TRegistryKey(key).Delete();
    SyncRegistry();
}

void WriteRegistryString(const QString& key, const QString& name, const QString& value, bool deleteWhenEmpty) {
    const TRegistryKey target(key);
    target.Create();
    if (value.isEmpty() && deleteWhenEmpty)
        target.DeleteValue(name);
    else
        target.WriteString(name, value);
    SyncRegistry();
}

void WriteRegistryInteger(const QString& key, const QString& name, int value) {
    TRegistryKey(key).WriteInteger(name, value);
    SyncRegistry();
}

int ReadRegistryInteger(const QString& key, const QString& name, int defaultValue) {
    return TRegistryKey(key).ReadInteger(name, defaultValue);
}

QString EscapeBackslashes(const QString& name) {
    return QString(name).replace(u'\\', kEscapedBackslash).left(kMaxKeyNameLength);
}

QString UnescapeBackslashes(const QString& name) {
    return QString(name).replace(kEscapedBackslash, "\\", Qt::CaseInsensitive);
}

QStringList LoadMRUList(const QString& key) {
    const TRegistryKey source(key);
    QStringList names = source.ValueNames();
    names.sort();
    QStringList items;
    for (const QString& name : std::as_const(names))
        items.append(source.ReadString(name));
    return items;
}

void SaveMRUList(QStringList& list, const QString& item, const QString& key) {
    if (key.isEmpty())
        return;
    // The items are file names, and two that differ in case are two files.
    list.removeAll(item);
    list.prepend(item);
    list.removeIf([](const QString& entry) { return IsEmptyText(entry); });
    list = list.mid(0, kMaxRecentItems);

    const TRegistryKey target(key);
    target.Delete();
    target.Create();
    for (int index = 0; index < list.size(); ++index)
        target.WriteString(QChar(u'a' + index), list[index]);
    SyncRegistry();
}

void ExportRegistryKey(QIODevice& stream, const QString& key, bool includeSubKeys) {
    const TRegistryKey source(key);
    if (!source.Exists())
        return;
    QStringList lines;
    if (stream.size() == 0)
        lines << "REGEDIT4";
    AppendExportedKey(lines, source, includeSubKeys);
    WriteWideTextToStream(stream, LinesToText(lines), teAnsi, false);
}

} // namespace morvane
