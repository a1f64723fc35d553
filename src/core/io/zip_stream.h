#pragma once

#include "platform/files/file.h"
#include "platform/files/zip.h"

namespace morvane {

/// Extracts every entry, overwriting existing files.
void UnzipToFolder(const QString& archiveFile, const QString& folder);
void UnzipStreamToFolder(QIODevice& archive, const QString& folder);

/// An open, seekable, read-only stream over the first file at the top of a zip archive.
class TZipStream : public QIODevice {
public:
    explicit TZipStream(const QString& fileName, bool readOnly = true);

    qint64 size() const override { return content_->size(); }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::unique_ptr<TOutputFile> content_;
};

} // namespace morvane
