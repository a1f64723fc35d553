/*
 * Reads the archive's directory once into names, positions and a case-folded index, then closes
 * the archive. Each entry stream opens the file again on a handle of its own and goes to the
 * stored position, so streams share no state with the reader or each other. The file must
 * therefore stay in place, unchanged, while entries are still to be opened. Reads count down the
 * size that the directory states, which is how a stream knows its end.
 */
#include "platform/files/file.h"
#include "platform/files/zip.h"
#include "platform/text/format.h"

#include <QDir>
#include <minizip/unzip.h>

namespace morvane {
namespace {

using TArchiveHandle = std::unique_ptr<void, int (*)(unzFile)>;

[[noreturn]] void FailDamaged(const QString& path) {
    throw EZipFileError(Format("File \"%s\" is not a zip archive, or is damaged", path));
}

// The end record of an archive without entries, and its comment, are all that it holds. The unzip library refuses
// such an archive, which is no damage, only empty.
bool IsEmptyArchive(const QString& path) {
    // The comment's length is a 16-bit field, so a larger file cannot match and is not read.
    constexpr qsizetype kEndRecord = 22;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kEndRecord || file.size() > kEndRecord + 0xFFFF)
        return false;
    const QByteArray bytes = file.readAll();
    // Little-endian 16-bit fields: two counts of entries at 8 and 10, the comment's length at 20.
    // A file of 27 bytes matches only if that length is 5, since 27 - 22 = 5.
    const auto word = [&](qsizetype at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    return bytes.startsWith("PK\x05\x06") && word(8) == 0 && word(10) == 0 && word(20) == bytes.size() - kEndRecord;
}

TArchiveHandle OpenArchive(const QString& path) {
    TArchiveHandle archive(unzOpen64(QFile::encodeName(path).constData()), unzClose);
    if (!archive) {
        // Tells a missing or unreadable file from a damaged one.
        OpenInputFile(path);
        FailDamaged(path);
    }
    return archive;
}

class TEntryStream : public QIODevice {
public:
    TEntryStream(const QString& path, const unz64_file_pos& position) : archive_(OpenArchive(path)) {
        setObjectName(path);
        unz_file_info64 info;
        if (unzGoToFilePos64(archive_.get(), &position) != UNZ_OK ||
            unzGetCurrentFileInfo64(archive_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(archive_.get()) != UNZ_OK)
            FailDamaged(path);
        left_ = info.uncompressed_size;
        open(ReadOnly | Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return left_ == 0 && QIODevice::atEnd(); }

protected:
    qint64 readData(char* data, qint64 size) override {
        if (left_ == 0 || size == 0)
            return 0;
        const int count = unzReadCurrentFile(archive_.get(), data, unsigned(std::min<qint64>(size, 1 << 30)));
        // Bytes are still due here, so 0 means that the entry ended early; more than left_ would
        // wrap the subtraction below.
        if (count <= 0 || quint64(count) > left_)
            FailDamaged(objectName());
        left_ -= quint64(count);
        // Closing is what compares the checksum.
        if (left_ == 0 && unzCloseCurrentFile(archive_.get()) != UNZ_OK)
            FailDamaged(objectName());
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TArchiveHandle archive_;
    quint64 left_ = 0;
};

} // namespace

// The same index in names and positions means the same entry, and byFoldedName leads to that
// index.
struct TZipReader::TDirectory {
    QString path;
    QStringList names;
    std::vector<unz64_file_pos> positions;
    QHash<QString, qsizetype> byFoldedName;
};

TZipReader::TZipReader(const QString& path) : directory_(std::make_unique<TDirectory>()) {
    directory_->path = path;
    if (IsEmptyArchive(path))
        return;
    const TArchiveHandle archive = OpenArchive(path);
    unz_global_info64 totals;
    if (unzGetGlobalInfo64(archive.get(), &totals) != UNZ_OK)
        FailDamaged(path);

    // A name's length is a 16-bit field, so 65536 bytes hold the longest.
    QByteArray buffer(0x10000, Qt::Uninitialized);
    for (quint64 i = 0; i < totals.number_entry; ++i) {
        unz_file_info64 info;
        unz64_file_pos position;
        if ((i == 0 ? unzGoToFirstFile(archive.get()) : unzGoToNextFile(archive.get())) != UNZ_OK ||
            unzGetCurrentFileInfo64(archive.get(), &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzGetFilePos64(archive.get(), &position) != UNZ_OK)
            FailDamaged(path);
        // ExtractAll relies on this when it splits names on slashes alone.
        const QString name = QString::fromUtf8(buffer.constData(), qsizetype(info.size_filename)).replace(u'\\', u'/');
        // Of names that differ only in case, the last wins: after "A.txt" and "a.txt" both stay in
        // names, but OpenEntry gives the second for either.
        directory_->byFoldedName.insert(name.toCaseFolded(), directory_->names.size());
        directory_->names += name;
        directory_->positions.push_back(position);
    }
}

TZipReader::~TZipReader() = default;

const QStringList& TZipReader::EntryNames() const {
    return directory_->names;
}

bool TZipReader::Contains(const QString& name) const {
    return directory_->byFoldedName.contains(name.toCaseFolded());
}

std::unique_ptr<QIODevice> TZipReader::OpenEntry(const QString& name) const {
    const qsizetype index = directory_->byFoldedName.value(name.toCaseFolded(), -1);
    if (index < 0)
        throw EZipFileError(Format("Archive \"%s\" has no entry \"%s\"", directory_->path, name));
    return std::make_unique<TEntryStream>(directory_->path, directory_->positions[index]);
}

void TZipReader::ExtractAll(const QString& folder) const {
    const QStringList& names = directory_->names;
    for (const QString& name : names) {
        // Whole parts are compared, so "a/../b" raises and "a..b/c" does not.
        if (name.startsWith(u'/') || name.contains(QChar()) || name.split(u'/').contains(u".."))
            throw EZipFileError(
                Format("Entry \"%s\" of \"%s\" leads out of the target folder", name, directory_->path));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString target = folder + u'/' + names[i];
        // For an entry such as "docs/" this cut gives the folder itself, so nothing is left to
        // write.
        CreateFolders(target.left(target.lastIndexOf(u'/')));
        if (target.endsWith(u'/'))
            continue;
        // Goes by index rather than through OpenEntry, which would give the last entry's content
        // for each name that differs only in case.
        TEntryStream entry(directory_->path, directory_->positions[i]);
        TOutputFile file(target);
        CopyStream(entry, file);
        file.Close();
    }
}

} // namespace morvane
