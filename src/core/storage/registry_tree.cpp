#include "core/storage/registry_tree.h"

#include "core/system/registry_routines.h"
#include "core/text/conversions.h"
#include "platform/system/registry.h"

namespace morvane {
namespace {

const QString kContentKey = QStringLiteral("#content");
const QString kContentValue = QStringLiteral("#content_value");

void RemoveStaleEntries(const TRegistryKey& key, const TStorageItem& item) {
    for (const QString& name : key.ValueNames()) {
        if (!item.Properties().Exists(name))
            key.DeleteValue(name);
    }
    for (const QString& name : key.KeyNames()) {
        if (const TStorageItem* child = item.FindChild(UnescapeBackslashes(name)))
            RemoveStaleEntries(key.SubKey(name), *child);
        else
            key.SubKey(name).Delete();
    }
}

void WriteItem(const TRegistryKey& key, const TStorageItem& item) {
    key.Create();
    for (const TStorageItemProperty& property : item.Properties())
        key.WriteString(property.Name, property.Value);
    if (item.HasValue())
        key.SubKey(kContentKey).WriteString(kContentValue, item.Value());
    for (const TStorageItem& child : item.Children())
        WriteItem(key.SubKey(EscapeBackslashes(child.Name())), child);
}

QString PropertyText(const TRegistryValue& value) {
    if (const auto* number = std::get_if<qint32>(&value))
        return QString::number(*number);
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return BufferToHex(*bytes);
    return std::get<QString>(value);
}

void ReadItem(const TRegistryKey& key, TStorageItem& item) {
    for (const QString& name : key.ValueNames())
        item.Properties().Add(name, PropertyText(key.Read(name).value_or(QString())));
    const QStringList subKeys = key.KeyNames();
    if (subKeys.size() == 1 && subKeys.first().compare(kContentKey, Qt::CaseInsensitive) == 0) {
        item.SetValue(key.SubKey(kContentKey).ReadString(kContentValue));
        return;
    }
    for (const QString& name : subKeys)
        ReadItem(key.SubKey(name), item.AddChild(UnescapeBackslashes(name)));
}

} // namespace

void TRegistryStorer::Store(const TStorageItem& root) {
    const TRegistryKey key(keyPath_);
    if (deleteFirst_)
        key.Delete();
    else
        RemoveStaleEntries(key, root);
    WriteItem(key, root);
    SyncRegistry();
}

void TRegistryRestorer::Restore(TStorageItem& root) {
    const TRegistryKey key(keyPath_);
    if (!key.Exists())
        return;
    root = TStorageItem(UnescapeBackslashes(key.Name()));
    ReadItem(key, root);
}

void StoreToRegistry(const IStorable& object, const QString& keyPath, bool deleteFirst) {
    TStorageItem root(TRegistryKey(keyPath).Name());
    object.Store(root);
    TRegistryStorer(keyPath, deleteFirst).Store(root);
}

void RestoreFromRegistry(IStorable& object, const QString& keyPath) {
    TStorageItem root;
    TRegistryRestorer(keyPath).Restore(root);
    object.Restore(root);
}

} // namespace morvane
