#include "import/readers/source_file.h"

#include "import/options/import_locale.h"
#include "import/readers/byte_cursor.h"
#include "platform/errors.h"
#include "platform/text/format.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace morvane {

namespace {

constexpr qint64 kChunkSize = 64 << 10;

} // namespace

QStringList FindSourceFiles(const QString& fileNameOrMask) {
    const QFileInfo info(fileNameOrMask);
    if (info.isFile())
        return {fileNameOrMask};
    // Only "*" and "?" are wildcards: brackets are common in file names.
    const QString pattern = info.fileName().replace(u'[', QStringLiteral("[[]"));
    if (pattern.isEmpty())
        return {};
    const QString folder = fileNameOrMask.chopped(info.fileName().size());
    QStringList files = info.dir().entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (QString& file : files)
        file.prepend(folder);
    return files;
}

void CheckSourceFileExists(const QString& fileName) {
    if (fileName.isEmpty())
        throw EError(TDocImportLocale::Message(TDocImportLocale::kNoFileName));
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile())
        throw EError(NotARegularFileMessage(fileName));
    if (!info.isFile())
        throw EError(Format(TDocImportLocale::Message(TDocImportLocale::kFileDoesNotExist), fileName));
}

QString NotARegularFileMessage(const QString& fileName) {
    // A source is read more than once (its columns, then its rows) and watched for changes while it is read, which a
    // pipe, a device or a folder cannot give.
    return Format("%s is not a regular file, and only a regular file can be imported", fileName);
}

namespace {

struct TFileState {
    qint64 Size = 0;
    qint64 Changed = 0;
};

TFileState StateOf(const QFile& file) {
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        throw EError(Format("Cannot read %s. %s", file.fileName(), qt_error_string(errno)));
    return {status.st_size, qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

} // namespace

TSourceFile::TSourceFile(const QString& fileName) : file_(fileName) {
    if (!file_.open(QIODevice::ReadOnly))
        throw EError(file_.errorString());
    const TFileState state = StateOf(file_);
    size_ = state.Size;
    changed_ = state.Changed;
}

// Only at the end, where a read comes back short, so that the rows pay nothing for it.
void TSourceFile::CheckUnchanged() {
    const TFileState now = StateOf(file_);
    if (file_.pos() < size_) {
        throw EError(Format("The file %s ended after %d of its %d bytes: it was cut short while it was read",
                            file_.fileName(), file_.pos(), size_));
    }
    if (now.Size != size_ || now.Changed != changed_)
        throw EError(Format("The file %s was changed while it was read", file_.fileName()));
}

void TSourceFile::Seek(qint64 position) {
    if (position > Size() || !file_.seek(position))
        FailAsDamagedSource();
}

QByteArray TSourceFile::ReadChunk() {
    return Read(kChunkSize);
}

QByteArray TSourceFile::ReadExactly(qint64 size) {
    // A large size may be a damaged length field: nothing is allocated for it unless the file holds as much.
    const bool plausible = size >= 0 && (size <= kChunkSize || size <= Size() - file_.pos());
    QByteArray bytes = plausible ? Read(size) : QByteArray();
    if (bytes.size() != size)
        FailAsDamagedSource();
    return bytes;
}

QByteArray TSourceFile::Read(qint64 maxSize) {
    QByteArray bytes(maxSize, Qt::Uninitialized);
    const qint64 size = file_.read(bytes.data(), maxSize);
    if (size < 0)
        throw EError(file_.errorString());
    if (size < maxSize)
        CheckUnchanged();
    bytes.truncate(size);
    return bytes;
}

} // namespace morvane
