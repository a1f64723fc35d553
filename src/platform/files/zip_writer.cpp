/*
 * Writes zip archives whose entries are compressed on several threads, with minizip used only to
 * frame them. An added entry is opened in raw mode, cut into 1 MiB blocks, deflated through
 * `TBlockDeflater`, whose sink writes to the archive in order, and closed with the size and
 * checksum counted here. A `TDeflatedSpool` does the same work ahead of time into a spool file, so
 * that a long middle can later be joined between a head and a tail. `Close` has to come last, as
 * it is what reports a failure to finish the archive.
 */
#include "platform/files/file.h"
#include "platform/files/zip.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

#include <QBuffer>
#include <QThread>
#include <deque>
#include <future>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <minizip/zip.h>

namespace morvane {
namespace {

constexpr qint64 kBlockSize = 1 << 20;
// The furthest back that a deflate match can reach, so a longer history would be of no use.
constexpr qsizetype kWindowSize = 32 * 1024;
// Bounds the memory as well as the threads: each waiting block holds up to 1 MiB of input, its
// history and its output.
constexpr int kMaxBlocksInFlight = 8;
// A little under 4 GiB, as a block that does not compress grows by a few bytes.
constexpr qint64 kZip64Threshold = 0xFF000000;
// Bit 11 of a zip entry's flags says that the name is UTF-8.
constexpr int kUtf8NameFlag = 1 << 11;
// Of the fast deflater's levels; a sheet's XML comes out some 15% larger than at zlib's default level, in an eighth of
// the time.
constexpr uint32_t kLevel = 2;

Bytef* AsBytes(const char* data) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(data));
}

// Gives the same CRC-32 as zlib, so results can go to `crc32_combine` and into the zip entry.
// Passing an earlier result as `checksum` continues it over the next bytes.
uLong Checksum(QByteArrayView bytes, uLong checksum = crc32(0, nullptr, 0)) {
    return crc32_gzip_refl(uint32_t(checksum), AsBytes(bytes.data()), uint64_t(bytes.size()));
}

/// A piece of a deflate stream that ends on a byte, so that pieces made apart can be joined.
/// `history` is the input just before the block, which matches may refer to.
QByteArray DeflateBlock(QByteArrayView block, QByteArrayView history, bool last) {
    // ISA-L needs this work buffer at levels above 0, and it must outlive all calls on the stream.
    std::vector<uint8_t> levelBuffer(ISAL_DEF_LVL2_DEFAULT);
    isal_zstream stream;
    isal_deflate_init(&stream);
    stream.level = kLevel;
    stream.level_buf = levelBuffer.data();
    stream.level_buf_size = uint32_t(levelBuffer.size());
    // A sync flush pads the output to a whole byte without ending the stream; only the `last`
    // piece carries the end mark, after which nothing may follow.
    stream.flush = SYNC_FLUSH;
    stream.end_of_stream = last ? 1 : 0;
    if (!history.isEmpty())
        MORVANE_ASSERT(isal_deflate_set_dict(&stream, AsBytes(history.data()), uint32_t(history.size())) == COMP_OK);

    // Room for a block that does not compress, stored with a few bytes for each 64 KB.
    QByteArray out(block.size() + block.size() / 64 + 1024, Qt::Uninitialized);
    // For a full block of 1,048,576 bytes the room is 1,048,576 + 16,384 + 1,024 = 1,065,984
    // bytes.
    stream.next_in = AsBytes(block.data());
    stream.avail_in = uint32_t(block.size());
    for (;;) {
        // Worked out anew in each round from `total_out`, because the resize below may move the
        // buffer.
        stream.next_out = AsBytes(out.data()) + stream.total_out;
        stream.avail_out = uint32_t(out.size() - qsizetype(stream.total_out));
        MORVANE_ASSERT(isal_deflate(&stream) == COMP_OK);
        // It stops short only where the room ran out.
        if (stream.avail_out > 0)
            break;
        out.resize(out.size() * 2);
    }
    MORVANE_ASSERT(stream.avail_in == 0 && (!last || stream.internal_state.state == ZSTATE_END));
    out.truncate(qsizetype(stream.total_out));
    return out;
}

/// Deflates the blocks of one entry in their order, several at once, and hands them on in that order. The checksum
/// of each block is taken on its thread too.
class TBlockDeflater {
public:
    using TSink = std::function<void(const QByteArray& deflated)>;

    // `threads_` lies between 1 and 8; at 1, each `Add` waits for its own block.
    explicit TBlockDeflater(TSink sink)
        : sink_(std::move(sink)), threads_(size_t(std::clamp(QThread::idealThreadCount(), 1, kMaxBlocksInFlight))) {}

    // The size grows as soon as a block is added, but the checksum covers only blocks already
    // handed on. It is complete after an `Add` with `last` or after `Drain`.
    qint64 Size() const { return size_; }
    uLong Checksum() const { return checksum_; }
    /// The end of the input, for a piece that follows it.
    const QByteArray& History() const { return history_; }

    /// `async` leaves the block to a thread of its own; a small entry is not worth one.
    void Add(const QByteArray& block, bool last, bool async) {
        // The task holds its own block and history, since `history_` changes while it runs.
        const auto deflate = [block, history = history_, last] {
            return TDeflated{DeflateBlock(block, history, last), morvane::Checksum(block)};
        };
        // A deferred task runs inside `HandOn`, on the caller's thread.
        inFlight_.push_back({std::async(async ? std::launch::async : std::launch::deferred, deflate), block.size()});
        size_ += block.size();
        // A short block keeps part of the older history: 20 KB after a full 32 KB leaves the last
        // 12 KB of the old and the 20 KB of the new.
        history_ = block.size() >= kWindowSize ? block.right(kWindowSize) : (history_ + block).right(kWindowSize);
        // With eight threads, the eighth block makes the caller wait for the oldest, leaving
        // seven. The last block empties the queue.
        while (inFlight_.size() >= (last ? 1 : threads_))
            HandOn();
    }

    // For a stream that gets no `last` block, such as the spool's.
    void Drain() {
        while (!inFlight_.empty())
            HandOn();
    }

private:
    struct TDeflated {
        QByteArray bytes;
        uLong checksum;
    };

    // Waits for the oldest block, even if later ones are ready, and raises here whatever its task
    // threw. The sink therefore runs on the caller's thread, one block at a time.
    void HandOn() {
        auto [deflated, size] = std::move(inFlight_.front());
        inFlight_.pop_front();
        const TDeflated block = deflated.get();
        // Combining needs the length of the second part before compression, which is why it is
        // queued beside the future.
        checksum_ = crc32_combine(checksum_, block.checksum, z_off_t(size));
        sink_(block.bytes);
    }

    TSink sink_;
    size_t threads_;
    std::deque<std::pair<std::future<TDeflated>, qint64>> inFlight_;
    QByteArray history_;
    qint64 size_ = 0;
    uLong checksum_ = crc32(0, nullptr, 0);
};

zip_fileinfo EntryInfo() {
    const QDateTime now = Now();
    zip_fileinfo info{};
    info.tmz_date.tm_year = now.date().year();
    // Months count from 0 here while the year is given in full: May 2024 is 2024 and 4.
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
        // The file is already open, so the archive itself serves as the stream; any non-null
        // pointer means success.
        functions.zopen64_file = [](voidpf self, const void*, int) { return self; };
        functions.zwrite_file = [](voidpf self, voidpf, const void* data, uLong size) -> uLong {
            return Try(self, [&](TOutputFile& out) { out.write(static_cast<const char*>(data), qint64(size)); }) ? size
                                                                                                                 : 0;
        };
        functions.ztell64_file = [](voidpf self, voidpf) { return ZPOS64_T(static_cast<TArchive*>(self)->file.pos()); };
        // minizip goes back to an entry's header to fill in its checksum and sizes, and then
        // returns, both by absolute offsets. Other origins are refused.
        functions.zseek64_file = [](voidpf self, voidpf, ZPOS64_T offset, int origin) -> long {
            const auto seek = [&](TOutputFile& out) { out.seek(qint64(offset)); };
            return origin == ZLIB_FILEFUNC_SEEK_SET && Try(self, seek) ? 0 : -1;
        };
        // Closing does nothing here: `TZipWriter::Close` closes the file itself, where an
        // exception can reach the caller.
        functions.zclose_file = functions.zerror_file = [](voidpf, voidpf) { return 0; };
        handle = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
        Check(handle ? ZIP_OK : ZIP_INTERNALERROR);
    }

    // Reached with a handle only if the archive was not closed. The library still writes through
    // `file`, which outlives this body; the result is dropped, as a destructor has nobody to tell.
    ~TArchive() {
        if (handle)
            zipClose(handle, nullptr);
    }

    template <class TAction>
    static bool Try(voidpf self, const TAction& action) noexcept {
        // After the first failure nothing more touches the file, and each callback reports an
        // error, so the library call ends with the original exception still kept.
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
        // The kept exception goes first, since it says more than the library's error number.
        if (failure)
            std::rethrow_exception(failure);
        if (result != ZIP_OK)
            throw EZipFileError(Format("Cannot write archive \"%s\" (error %d)", file.Path(), result));
    }

    void Write(const QByteArray& bytes) {
        Check(zipWriteInFileInZip(handle, bytes.constData(), unsigned(bytes.size())));
    }
};

// The order of the members matters: `deflater` is destroyed before `file`, to which its sink
// writes. The sink holds `this`, so the state must stay at one address.
struct TDeflatedSpool::TState {
    std::unique_ptr<TOutputFile> file = CreateSpoolFile();
    TBlockDeflater deflater{[this](const QByteArray& bytes) { file->Write(bytes); }};
    QByteArray block;
};

TDeflatedSpool::TDeflatedSpool() : state_(std::make_unique<TState>()) {
    open(WriteOnly | Unbuffered);
}

TDeflatedSpool::~TDeflatedSpool() = default;

// Gathers writes of any size into full blocks. If 1,000,000 bytes are waiting and 100,000 arrive,
// 48,576 complete the block and 51,424 begin the next.
qint64 TDeflatedSpool::writeData(const char* data, qint64 size) {
    for (qint64 left = size; left > 0;) {
        QByteArray& block = state_->block;
        if (block.isEmpty())
            block.reserve(kBlockSize);
        const qint64 count = std::min(left, kBlockSize - block.size());
        const qsizetype filled = block.size();
        block.resize(filled + count);
        std::copy_n(data + size - left, count, block.data() + filled);
        left -= count;
        // Not marked as last even if no more data comes, because the entry's tail ends the stream.
        if (block.size() == kBlockSize)
            state_->deflater.Add(std::exchange(block, {}), false, true);
    }
    return size;
}

// Closing the device makes it unwritable, so a spool can be finished, and thus used in an entry,
// only once. After `Drain` the file, size, checksum and history are all complete.
TDeflatedSpool::TState& TDeflatedSpool::Finish() {
    MORVANE_ASSERT(isWritable());
    close();
    if (!state_->block.isEmpty())
        state_->deflater.Add(std::exchange(state_->block, {}), false, false);
    state_->deflater.Drain();
    return *state_;
}

TZipWriter::TZipWriter(const QString& path) : archive_(std::make_unique<TArchive>(path)) {}

TZipWriter::~TZipWriter() = default;

void TZipWriter::Add(const QString& name, QByteArrayView content, TZipMethod method) {
    // Wraps the caller's memory without a copy; it is read only until this call returns.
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
    // The size is needed before any data, as the choice of Zip64 is made when the entry opens.
    const qint64 size = content.size();
    content.seek(0);
    OpenEntry(name, deflated, size);

    TBlockDeflater deflater([this](const QByteArray& bytes) { archive_->Write(bytes); });
    uLong storedChecksum = Checksum({});
    qint64 left = size;
    // Runs once even for empty content, since a deflate stream needs its end mark. Content of 2.5
    // MiB makes blocks of 1, 1 and 0.5 MiB, the third being the last.
    do {
        QByteArray block(std::min(left, kBlockSize), Qt::Uninitialized);
        if (ReadBytes(content, block.data(), block.size()) != block.size())
            throw EZipFileError(Format("The content of \"%s\" ended early", name));
        left -= block.size();
        if (deflated) {
            deflater.Add(block, left == 0, size > kBlockSize);
        } else {
            storedChecksum = Checksum(block, storedChecksum);
            archive_->Write(block);
        }
    } while (left > 0);
    // By now the last `Add` has emptied the queue, so the deflater's checksum is whole.
    archive_->Check(
        zipCloseFileInZipRaw64(archive_->handle, ZPOS64_T(size), deflated ? deflater.Checksum() : storedChecksum));
}

void TZipWriter::Add(const QString& name, QByteArrayView head, TDeflatedSpool& middle, QByteArrayView tail) {
    TDeflatedSpool::TState& spool = middle.Finish();
    const qint64 size = head.size() + spool.deflater.Size() + tail.size();
    OpenEntry(name, true, size);
    // The spool was deflated before the head was known and refers to nothing in it, so the two
    // join without a shared history.
    archive_->Write(DeflateBlock(head, {}, false));
    spool.file->seek(0);
    for (QByteArray block;;) {
        block.resize(kBlockSize);
        block.resize(ReadBytes(*spool.file, block.data(), block.size()));
        if (block.isEmpty())
            break;
        archive_->Write(block);
    }
    // Must be written even when `tail` is empty, as it ends the stream. Its matches may reach back
    // into the spooled data.
    archive_->Write(DeflateBlock(tail, spool.deflater.History(), true));

    // Joined in the order of the content, each time with the length of the part being appended:
    // for 500, 10,000 and 20 bytes, first 10,000 and then 20.
    uLong checksum = crc32_combine(Checksum(head), spool.deflater.Checksum(), z_off_t(spool.deflater.Size()));
    checksum = crc32_combine(checksum, Checksum(tail), z_off_t(tail.size()));
    archive_->Check(zipCloseFileInZipRaw64(archive_->handle, ZPOS64_T(size), checksum));
}

// Opens the entry as raw, so the library stores the bytes as they come and takes the checksum and
// full size at closing. The name has as many UTF-8 bytes as UTF-16 units only when it is all
// ASCII: "é" is one unit but two bytes and sets the flag. Zip64 is chosen now because its longer
// size fields need room in the header before the data.
void TZipWriter::OpenEntry(const QString& name, bool deflated, qint64 size) {
    const QByteArray utf8Name = name.toUtf8();
    const zip_fileinfo info = EntryInfo();
    archive_->Check(zipOpenNewFileInZip4_64(
        archive_->handle, utf8Name, &info, nullptr, 0, nullptr, 0, nullptr, deflated ? Z_DEFLATED : 0,
        deflated ? kLevel : 0, true, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
        utf8Name.size() == name.size() ? 0 : kUtf8NameFlag, size >= kZip64Threshold));
}

void TZipWriter::Close() {
    // The handle is cleared before the result is checked, so that the destructor does not close it
    // again after an exception.
    if (archive_->handle)
        archive_->Check(zipClose(std::exchange(archive_->handle, nullptr), nullptr));
    archive_->file.Close();
}

} // namespace morvane
