#include "platform/files/file.h"

#include "platform/files/early_sync.h"
#include "platform/files/write_behind.h"

#include "platform/text/format.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {
namespace {

constexpr qsizetype kBufferSize = 128 * 1024;

[[noreturn]] void FailOn(const char* action, const QString& path, const QString& reason) {
    throw EFileError(Format("Cannot %s \"%s\". %s", action, path, reason));
}

[[noreturn]] void FailOnStream(const char* action, const QIODevice& stream) {
    if (const auto* file = qobject_cast<const QFileDevice*>(&stream))
        FailOn(action, file->fileName(), stream.errorString());
    FailOn(action, stream.objectName(), stream.errorString());
}

/// A renamed file's new name is an entry of its folder, which a power cut can take back until the folder is synced.
void SyncFolder(const QString& folder, const QString& file) {
    const int descriptor = ::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!synced)
        FailOn("replace file", file, qt_error_string(error));
}

/// In each staging folder: the number of the process that writes there, which marks the folder as ours.
constexpr char kStageOwner[] = ".morvane-stage";

/// A process that still runs, or one that this one may not signal, may be writing.
bool IsProcessGone(pid_t process) {
    return process > 0 && ::kill(process, 0) != 0 && errno == ESRCH;
}

/// The process that a name of the form ".random.process.new" gives; `named` says whether it gives one.
pid_t NamedProcess(const QString& name, bool& named) {
    static const QRegularExpression form(R"(\A\.[0-9a-z]+\.([1-9][0-9]{0,9})\.new\z)");
    const QRegularExpressionMatch match = form.match(name);
    const pid_t process = match.hasMatch() ? match.captured(1).toInt(&named) : 0;
    named = match.hasMatch() && named;
    return process;
}

QString LeftoverRemovedMessage(const QString& path) {
    return Format("Removed %s, which an earlier run that was ended had left", path);
}

QString RandomName() {
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

QString NewTemporaryPath() {
    return QDir::tempPath() + "/morvane-" + RandomName();
}

int OpenFlags(TWriteMode mode) {
    switch (mode) {
    case TWriteMode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    case TWriteMode::Update: return O_RDWR;
    default: return O_WRONLY | O_CREAT | O_TRUNC;
    }
}

mode_t Permissions(TFileAccess access) {
    return access == TFileAccess::Private ? 0600 : 0666;
}

} // namespace

std::unique_ptr<QFile> OpenInputFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (path.isEmpty())
        FailOn("open file", path, qt_error_string(ENOENT));
    if (!file->open(QIODevice::ReadOnly))
        FailOn("open file", path, file->errorString());
    return file;
}

QByteArray ReadWholeFile(const QString& path) {
    const auto file = OpenInputFile(path);
    QByteArray content = file->readAll();
    if (file->error() != QFileDevice::NoError)
        FailOnStream("read file", *file);
    return content;
}

qint64 ReadBytes(QIODevice& stream, char* data, qint64 size) {
    qint64 total = 0;
    while (total < size) {
        const qint64 count = stream.read(data + total, size - total);
        if (count < 0)
            FailOnStream("read file", stream);
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

void WriteBytes(QIODevice& stream, QByteArrayView bytes) {
    if (!bytes.isEmpty() && stream.write(bytes.data(), bytes.size()) != bytes.size())
        FailOnStream("write file", stream);
}

void CopyStream(QIODevice& source, QIODevice& target) {
    QByteArray block(kBufferSize, Qt::Uninitialized);
    while (const qint64 count = ReadBytes(source, block.data(), block.size()))
        WriteBytes(target, QByteArrayView(block).first(count));
}

TOutputFile::TOutputFile(const QString& path, TWriteMode mode, TFileAccess access) : path_(path) {
    const QFileInfo target(path);
    // A device or a pipe has to be written to, not replaced.
    const bool special = target.exists() && !target.isFile();
    if (mode == TWriteMode::Replace && !special)
        OpenReplacement(access);
    else
        descriptor_ = ::open(QFile::encodeName(path), OpenFlags(mode) | O_CLOEXEC, Permissions(access));
    if (descriptor_ < 0)
        Fail(mode == TWriteMode::Update ? "open file" : "create file");
    if (access == TFileAccess::Private && !special)
        ::fchmod(descriptor_, Permissions(access));

    // A file written whole is synced when it is done, as it replaces another or as its run commits; the disk takes it
    // while it is being written, so that the sync waits only for the last of it.
    writeback_ = (mode == TWriteMode::Create || mode == TWriteMode::Replace) && !special;
    open((mode == TWriteMode::Update ? ReadWrite : WriteOnly) | Unbuffered);
    if (mode == TWriteMode::Append && !special)
        QIODevice::seek(target.size());
    buffer_.reserve(kBufferSize);
}

void TOutputFile::OpenReplacement(TFileAccess access) {
    // A symbolic link stays a link: the file that it points to is replaced.
    const QFileInfo target(path_);
    replacedPath_ = QFile::encodeName(target.exists() ? target.canonicalFilePath() : path_);
    struct stat old {};
    const bool exists = ::stat(replacedPath_, &old) == 0;
    if (exists && ::access(replacedPath_, W_OK) != 0)
        return;
    // The name tells which process writes it, so that a later run can tell one that a killed run left behind.
    newPath_ = QFile::encodeName(QFileInfo(QFile::decodeName(replacedPath_)).path() + "/." + RandomName() + u'.' +
                                 QString::number(::getpid()) + ".new");
    descriptor_ = ::open(newPath_, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, Permissions(access));
    if (descriptor_ >= 0 && exists && access == TFileAccess::Default)
        ::fchmod(descriptor_, old.st_mode & 0777);
}

TOutputFile::~TOutputFile() {
    if (descriptor_ >= 0) {
        // Only an unwinding caller gets here, and its own error is the one to report. A new file that was to replace
        // another goes; any other file keeps what was written to it, in order.
        const bool keep = newPath_.isEmpty();
        if (behind_ && !keep)
            behind_->Abandon();
        const bool failed = behind_ && behind_->Wait() != 0;
        behind_.reset();
        earlySync_.reset();
        if (keep && !failed)
            std::ignore = ::write(descriptor_, buffer_.constData(), size_t(buffer_.size()));
        ::close(descriptor_);
    }
    if (!newPath_.isEmpty())
        ::unlink(newPath_);
}

void TOutputFile::Fail(const char* action) const {
    FailOn(action, path_, qt_error_string(errno));
}

void TOutputFile::FailWrite(int error) {
    writeFailed_ = true;
    buffer_.resize(0);
    FailOn("write file", path_, qt_error_string(error));
}

int TOutputFile::WriteAll(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t count = ::write(descriptor_, bytes.data(), size_t(bytes.size()));
        if (count >= 0) {
            bytes = bytes.sliced(count);
            StartWriteback(count);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

void TOutputFile::WriteThrough(QByteArrayView bytes) {
    if (const int error = WriteAll(bytes))
        FailWrite(error);
}

// A file written whole goes to the kernel on a thread of its own, a full buffer at a time, so that the caller fills
// the next buffer meanwhile. What comes before a seek, a read or the end waits until those buffers are written.
void TOutputFile::WriteBehind(QByteArrayView bytes) {
    while (buffer_.size() + bytes.size() >= kBufferSize) {
        const qsizetype room = kBufferSize - buffer_.size();
        buffer_.append(bytes.first(room));
        bytes = bytes.sliced(room);
        HandOver();
    }
    buffer_.append(bytes);
}

void TOutputFile::HandOver() {
    if (!behind_)
        behind_ = std::make_unique<TWriteBehind>([this](QByteArrayView bytes) { return WriteAll(bytes); }, kBufferSize);
    if (const int error = behind_->HandOver(buffer_))
        FailWrite(error);
}

void TOutputFile::Flush() {
    if (behind_)
        if (const int error = behind_->Wait())
            FailWrite(error);
    WriteThrough(buffer_);
    buffer_.resize(0);
}

void TOutputFile::Close() {
    if (descriptor_ < 0)
        return;
    Flush();
    behind_.reset();
    FinishEarlySync();
    const bool replacing = !newPath_.isEmpty();
    if (replacing && writeFailed_)
        FailOn("write file", path_, "An earlier write failed");
    if (replacing && ::fsync(descriptor_) != 0)
        Fail("write file");
    QIODevice::close();
    if (::close(std::exchange(descriptor_, -1)) != 0)
        Fail("close file");
    if (replacing && ::rename(newPath_, replacedPath_) != 0)
        Fail("replace file");
    if (replacing)
        SyncFolder(QFileInfo(QFile::decodeName(replacedPath_)).path(), path_);
    newPath_.clear();
}

bool TOutputFile::seek(qint64 position) {
    Flush();
    if (::lseek(descriptor_, position, SEEK_SET) < 0)
        Fail("seek in file");
    return QIODevice::seek(position);
}

qint64 TOutputFile::size() const {
    struct stat status {};
    ::fstat(descriptor_, &status);
    return std::max<qint64>(status.st_size, pos());
}

qint64 TOutputFile::readData(char* data, qint64 size) {
    Flush();
    const ssize_t count = ::read(descriptor_, data, size_t(size));
    if (count < 0)
        Fail("read file");
    return count;
}

void TOutputFile::FinishEarlySync() {
    const std::unique_ptr<TEarlySync> sync = std::move(earlySync_);
    if (const int error = sync ? sync->Finish() : 0)
        FailWrite(error);
}

void TOutputFile::StartWriteback(qsizetype written) {
    constexpr qsizetype kWritebackStep = 8 << 20;
    unsent_ += written;
    if (!writeback_ || unsent_ < kWritebackStep)
        return;
    // Only a hint: what it fails to start, the sync at the end still writes.
    ::sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!earlySync_)
        earlySync_ = std::make_unique<TEarlySync>(descriptor_);
    earlySync_->Written(std::exchange(unsent_, 0));
}

qint64 TOutputFile::writeData(const char* data, qint64 size) {
    if (behind_)
        if (const int error = behind_->Error())
            FailWrite(error);
    if (writeback_) {
        WriteBehind({data, size});
        return size;
    }
    if (buffer_.size() + size > kBufferSize)
        Flush();
    if (size >= kBufferSize / 2 && buffer_.isEmpty())
        WriteThrough({data, size});
    else
        buffer_.append(data, size);
    return size;
}

void ReplaceFile(const QString& path, QByteArrayView content, TFileAccess access) {
    TOutputFile file(path, TWriteMode::Replace, access);
    file.Write(content);
    file.Close();
}

void CreateFolders(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error && !path.isEmpty())
        FailOn("create folder", path, QString::fromStdString(error.message()));
}

TTemporaryFile::TTemporaryFile(const QString& extension) : path_(NewTemporaryPath() + extension) {
    const int descriptor = ::open(QFile::encodeName(path_), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        FailOn("create file", path_, qt_error_string(errno));
    ::close(descriptor);
}

TTemporaryFile::~TTemporaryFile() {
    QFile::remove(path_);
}

TTemporaryFolder::TTemporaryFolder() : path_(NewTemporaryPath()) {
    if (::mkdir(QFile::encodeName(path_), 0700) != 0)
        FailOn("create folder", path_, qt_error_string(errno));
}

TTemporaryFolder::~TTemporaryFolder() {
    QDir(path_).removeRecursively();
}

TStagedFiles::TStagedFiles(const QString& path) : path_(path) {
    const QFileInfo target(path);
    // A link may lead to another file system, where no rename reaches.
    if (target.isSymLink() || (target.exists() && (!target.isFile() || !target.isWritable())))
        return;
    folder_ = path.left(path.lastIndexOf(u'/') + 1);
    RemoveLeftovers();
    // The folder names its process from the start: a run killed before it wrote the owner file leaves it ours.
    stage_ = folder_ + "." + RandomName() + "." + QString::number(::getpid()) + ".new/";
    if (::mkdir(QFile::encodeName(stage_), 0700) != 0)
        FailOn("create folder", stage_.chopped(1), qt_error_string(errno));
    QFile owner(stage_ + kStageOwner);
    if (!owner.open(QIODevice::WriteOnly) || owner.write(QByteArray::number(::getpid())) < 0 || !owner.flush())
        FailOn("create file", owner.fileName(), owner.errorString());
    path_ = stage_ + target.fileName();
}

// A run that was killed leaves its folder behind. Only folders that name their process are ours, and only those whose
// process is gone are left over: another run may be writing into the same folder right now.
void TStagedFiles::RemoveLeftovers() {
    const QDir folder(folder_.isEmpty() ? QStringLiteral(".") : folder_);
    for (const QString& name : folder.entryList({".*.new"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile owner(folder.filePath(name + "/" + kStageOwner));
        bool isNumber = false;
        pid_t process = owner.open(QIODevice::ReadOnly) ? owner.readAll().toInt(&isNumber) : 0;
        if (!isNumber)
            process = NamedProcess(name, isNumber);
        if (isNumber && IsProcessGone(process) && QDir(folder.filePath(name)).removeRecursively())
            removed_ << LeftoverRemovedMessage(folder_ + name);
    }
}

QStringList RemoveLeftoverReplacements(const QString& folderPath) {
    const QDir folder(folderPath.isEmpty() ? QStringLiteral(".") : folderPath);
    QStringList removed;
    for (const QString& name : folder.entryList({".*.new"}, QDir::Files | QDir::Hidden)) {
        bool named = false;
        const pid_t process = NamedProcess(name, named);
        if (named && IsProcessGone(process) && QFile::remove(folder.filePath(name)))
            removed << LeftoverRemovedMessage(folder.filePath(name));
    }
    return removed;
}

TStagedFiles::~TStagedFiles() {
    if (!stage_.isEmpty())
        QDir(stage_).removeRecursively();
}

QString TStagedFiles::FinalPath(const QString& path) const {
    return !stage_.isEmpty() && path.startsWith(stage_) ? folder_ + path.sliced(stage_.size()) : path;
}

QString TStagedFiles::FinalNames(QString message) const {
    return stage_.isEmpty() ? message : message.replace(stage_, folder_);
}

void TStagedFiles::WriteThenCommit(const std::function<void()>& write) {
    try {
        write();
    } catch (const EError& error) {
        const QString message = FinalNames(error.Message());
        if (message == error.Message())
            throw;
        throw EError(message);
    }
    Commit();
}

void TStagedFiles::Commit() {
    if (stage_.isEmpty())
        return;
    const QString stage = QDir(stage_).path();
    QDirIterator files(stage, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QHash<QString, QString> renamedInto;
    while (files.hasNext()) {
        const QFileInfo staged = files.nextFileInfo();
        if (staged.filePath() == stage_ + kStageOwner)
            continue;
        const QString final = folder_ + staged.filePath().sliced(stage.size() + 1);
        CreateFolders(QFileInfo(final).path());
        const QByteArray from = QFile::encodeName(staged.filePath());
        // An old file keeps who may read it. A link among the files that a run adds is replaced.
        const QByteArray to = QFile::encodeName(final);
        struct stat status {};
        if (::stat(to, &status) == 0)
            ::chmod(from, status.st_mode & 0777);
        const int descriptor = ::open(from, O_RDONLY | O_CLOEXEC);
        const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!synced || ::rename(from, to) != 0)
            FailOn("replace file", final, qt_error_string(errno));
        renamedInto.insert(QFileInfo(final).path(), final);
    }
    for (const auto& [folder, file] : renamedInto.asKeyValueRange())
        SyncFolder(folder, file);
}

std::unique_ptr<TOutputFile> CreateSpoolFile() {
    const TTemporaryFile name;
    return std::make_unique<TOutputFile>(name.Path(), TWriteMode::Update);
}

} // namespace morvane
