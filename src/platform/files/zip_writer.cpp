#include "platform/files/file.h"
#include "platform/files/zip.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

#include <QBuffer>
#include <QThread>
#include <deque>
#include <future>
#include <minizip/zip.h>

namespace morvane {
namespace {

constexpr qint64 kBlockSize = 1 << 20;
constexpr qsizetype kWindowSize = 32 * 1024;
constexpr int kMaxBlocksInFlight = 8;
// A little under 4 GiB, as a block that does not compress grows by a few bytes.
constexpr qint64 kZip64Threshold = 0xFF000000;
constexpr int kUtf8NameFlag = 1 << 11;

Bytef* AsBytes(const char* data) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(data));
}

/// A piece of a deflate stream that ends on a byte, so that pieces made apart can be joined.
/// `history` is the input just before the block, which matches may refer to.
QByteArray DeflateBlock(const QByteArray& block, const QByteArray& history, bool last) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const auto cleanUp = qScopeGuard([&] { deflateEnd(&stream); });
    if (!history.isEmpty())
        deflateSetDictionary(&stream, AsBytes(history.constData()), uInt(history.size()));

    QByteArray out(qsizetype(deflateBound(&stream, uLong(block.size()))) + 16, Qt::Uninitialized);
    stream.next_in = AsBytes(block.constData());
    stream.avail_in = uInt(block.size());
    stream.next_out = AsBytes(out.data());
    stream.avail_out = uInt(out.size());
    MORVANE_ASSERT(deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) == (last ? Z_STREAM_END : Z_OK));
    out.truncate(qsizetype(stream.total_out));
    return out;
}

zip_fileinfo EntryInfo() {
    const QDateTime now = Now();
    zip_fileinfo info{};
    info.tmz_date.tm_year = now.date().year();
    info.tmz_date.tm_mon = now.date().month() - 1;
    info.tmz_date.tm_mday = now.date().day();
    info.tmz_date.tm_hour = now.time().hour();
    info.tmz_date.tm_min = now.time().minute();
    info.tmz_date.tm_sec = now.time().second();
    return info;
}

} // namespace

/// The library writes through our own checked file, so that a failure carries its reason.
struct TZipWriter::TArchive {
    TOutputFile file;
    zipFile handle = nullptr;
    /// Exceptions cannot cross the library: the first is kept, and raised when the call has returned.
    std::exception_ptr failure;

    explicit TArchive(const QString& path) : file(path) {
        zlib_filefunc64_def functions{};
        functions.opaque = this;
        functions.zopen64_file = [](voidpf self, const void*, int) { return self; };
        functions.zwrite_file = [](voidpf self, voidpf, const void* data, uLong size) -> uLong {
            return Try(self, [&](TOutputFile& out) { out.write(static_cast<const char*>(data), qint64(size)); }) ? size
                                                                                                                 : 0;
        };
        functions.ztell64_file = [](voidpf self, voidpf) { return ZPOS64_T(static_cast<TArchive*>(self)->file.pos()); };
        functions.zseek64_file = [](voidpf self, voidpf, ZPOS64_T offset, int origin) -> long {
            const auto seek = [&](TOutputFile& out) { out.seek(qint64(offset)); };
            return origin == ZLIB_FILEFUNC_SEEK_SET && Try(self, seek) ? 0 : -1;
        };
        functions.zclose_file = functions.zerror_file = [](voidpf, voidpf) { return 0; };
        handle = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
        Check(handle ? ZIP_OK : ZIP_INTERNALERROR);
    }

    ~TArchive() {
        if (handle)
            zipClose(handle, nullptr);
    }

    template <class TAction>
    static bool Try(voidpf self, const TAction& action) noexcept {
        auto& archive = *static_cast<TArchive*>(self);
        try {
            if (!archive.failure)
                action(archive.file);
        } catch (...) {
            archive.failure = std::current_exception();
        }
        return !archive.failure;
    }

    void Check(int result) const {
        if (failure)
            std::rethrow_exception(failure);
        if (result != ZIP_OK)
            throw EZipFileError(Format("Cannot write archive \"%s\" (error %d)", file.Path(), result));
    }

    void Write(const QByteArray& bytes) {
        Check(zipWriteInFileInZip(handle, bytes.constData(), unsigned(bytes.size())));
    }
};

TZipWriter::TZipWriter(const QString& path) : archive_(std::make_unique<TArchive>(path)) {}

TZipWriter::~TZipWriter() = default;

void TZipWriter::Add(const QString& name, QByteArrayView content, TZipMethod method) {
    QByteArray bytes = QByteArray::fromRawData(content.data(), content.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Add(name, buffer, method);
}

void TZipWriter::AddFile(const QString& name, const QString& path, TZipMethod method) {
    Add(name, *OpenInputFile(path), method);
}

void TZipWriter::Add(const QString& name, QIODevice& content, TZipMethod method) {
    const bool deflated = method == TZipMethod::Deflate;
    const QByteArray utf8Name = name.toUtf8();
    const zip_fileinfo info = EntryInfo();
    const qint64 size = content.size();
    content.seek(0);
    archive_->Check(zipOpenNewFileInZip4_64(
        archive_->handle, utf8Name, &info, nullptr, 0, nullptr, 0, nullptr, deflated ? Z_DEFLATED : 0,
        deflated ? Z_DEFAULT_COMPRESSION : 0, true, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
        utf8Name.size() == name.size() ? 0 : kUtf8NameFlag, size >= kZip64Threshold));

    const size_t threads = size_t(std::clamp(QThread::idealThreadCount(), 1, kMaxBlocksInFlight));
    std::deque<std::future<QByteArray>> inFlight;
    QByteArray history;
    uLong checksum = 0;
    qint64 left = size;
    do {
        QByteArray block(std::min(left, kBlockSize), Qt::Uninitialized);
        if (ReadBytes(content, block.data(), block.size()) != block.size())
            throw EZipFileError(Format("The content of \"%s\" ended early", name));
        left -= block.size();
        checksum = crc32(checksum, AsBytes(block.constData()), uInt(block.size()));
        if (!deflated) {
            archive_->Write(block);
            continue;
        }
        const auto policy = size > kBlockSize ? std::launch::async : std::launch::deferred;
        inFlight.push_back(std::async(policy, DeflateBlock, block, history, left == 0));
        history = block.right(kWindowSize);
        for (; inFlight.size() >= (left == 0 ? 1 : threads); inFlight.pop_front())
            archive_->Write(inFlight.front().get());
    } while (left > 0);
    archive_->Check(zipCloseFileInZipRaw64(archive_->handle, ZPOS64_T(size), checksum));
}

void TZipWriter::Close() {
    if (archive_->handle)
        archive_->Check(zipClose(std::exchange(archive_->handle, nullptr), nullptr));
    archive_->file.Close();
}

} // namespace morvane
