/*
 * Archives are unpacked through TZipReader, either whole into a folder or one entry into a
 * TZipStream. The stream's constructor copies that entry into a spool file, and all later reads
 * and seeks go to the copy, not to the archive.
 */
#include "core/io/zip_stream.h"

#include "core/errors.h"
#include "core/io/files.h"
#include "platform/text/format.h"

#include <QFileInfo>

namespace morvane {
namespace {

QString FirstTopLevelFile(const TZipReader& archive) {
    QStringList names = archive.EntryNames();
    // A slash means the entry lies in a folder. Of "b.sql", "A.sql" and "dir/a.sql" the first two
    // remain, and sorting without case picks "A.sql" whatever the archive's order.
    names.removeIf([](const QString& name) { return name.contains(u'/'); });
    if (names.isEmpty())
        throw EZipFileError("Archive file does not contain any files");
    names.sort(Qt::CaseInsensitive);
    return names.first();
}

} // namespace

void UnzipToFolder(const QString& archiveFile, const QString& folder) {
    TZipReader(archiveFile).ExtractAll(folder);
}

void UnzipStreamToFolder(QIODevice& archive, const QString& folder) {
    // The reader is given a file name, so the stream is first saved to a temporary file that must
    // outlive the extraction.
    const TTemporaryFile copy(".zip");
    SaveStreamToFile(archive, copy.Path());
    UnzipToFolder(copy.Path(), folder);
}

TZipStream::TZipStream(const QString& fileName, bool readOnly) {
    if (!readOnly)
        throw EOperationNotSupported("Compressing operations not supported");
    if (const QFileInfo file(fileName); !file.exists())
        throw EFileError(Format("Cannot open file \"%s\". %s", file.absoluteFilePath(), qt_error_string(ENOENT)));
    const TZipReader archive(fileName);
    content_ = CreateSpoolFile();
    CopyStream(*archive.OpenEntry(FirstTopLevelFile(archive)), *content_);
    // Copying leaves the spool file at its end; reading has to begin at 0.
    content_->seek(0);
    // Open for writing too, so that a write reaches writeData and raises instead of failing quietly.
    open(ReadWrite | Unbuffered);
}

bool TZipStream::seek(qint64 position) {
    // Both positions must move together, because readData reads from wherever content_ stands.
    return QIODevice::seek(position) && content_->seek(position);
}

qint64 TZipStream::readData(char* data, qint64 size) {
    return content_->read(data, size);
}

qint64 TZipStream::writeData(const char*, qint64) {
    throw EOperationNotSupported("Writing into zip stream is not supported");
}

} // namespace morvane
