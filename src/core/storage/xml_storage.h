#pragma once

#include "core/storage/storage_item.h"
#include "platform/errors.h"

namespace morvane {

class EInvalidXML : public EError {
public:
    EInvalidXML() : EError("Invalid XML") {}
};

/// Writes a storage tree as an XML file that only its owner can read, since it may hold a password. Missing folders
/// are made, and an existing file is replaced only once the new one is complete.
class TXMLStorer : public IStorer {
public:
    explicit TXMLStorer(QString fileName) : fileName_(std::move(fileName)) {}
    void Store(const TStorageItem& root) override;

private:
    QString fileName_;
};

/// Reads a storage tree from an XML file; an unreadable, empty or truncated file raises EInvalidXML.
class TRealXMLRestorer : public IRestorer {
public:
    explicit TRealXMLRestorer(QString fileName) : fileName_(std::move(fileName)) {}
    void Restore(TStorageItem& root) override;

private:
    QString fileName_;
};

void StoreToXMLFile(const IStorable& object, const QString& fileName, const QString& rootName);
void RestoreFromXMLFile(IStorable& object, const QString& fileName);

/// The bytes of a tree's file, and the tree of such bytes.
QByteArray StorageToXML(const TStorageItem& root);
TStorageItem StorageFromXML(const QByteArray& xml);

/// Escapes " & < > by name and everything outside ASCII by number.
QString XMLEscape(QStringView text);

} // namespace morvane
