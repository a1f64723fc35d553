#pragma once

#include "core/storage/storage_item.h"

namespace morvane {

/// Writes a storage tree below a registry key: an item is a key, a property a string value. Whatever the key held
/// that the tree does not is removed.
class TRegistryStorer : public IStorer {
public:
    explicit TRegistryStorer(QString keyPath, bool deleteFirst = false)
        : keyPath_(std::move(keyPath)), deleteFirst_(deleteFirst) {}
    void Store(const TStorageItem& root) override;

private:
    QString keyPath_;
    bool deleteFirst_;
};

/// Reads a storage tree from a registry key; children come back sorted by name. A missing key changes nothing.
class TRegistryRestorer : public IRestorer {
public:
    explicit TRegistryRestorer(QString keyPath) : keyPath_(std::move(keyPath)) {}
    void Restore(TStorageItem& root) override;

private:
    QString keyPath_;
};

void StoreToRegistry(const IStorable& object, const QString& keyPath, bool deleteFirst = false);
/// A missing key hands the object an empty item.
void RestoreFromRegistry(IStorable& object, const QString& keyPath);

} // namespace morvane
