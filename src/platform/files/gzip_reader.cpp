/*
 * Inflates a gzip file on demand, from compressed blocks of 64 KiB through zlib straight into the
 * caller's memory. The zlib stream keeps its place in the input block between reads, so input_
 * must stay untouched until all of it is consumed. Once the file ends right after a complete
 * member, finished_ is set and later reads give 0.
 */
#include "platform/files/file.h"
#include "platform/files/gzip.h"
#include "platform/text/format.h"

#include <QFile>
#include <zlib.h>

namespace morvane {
namespace {

constexpr qsizetype kInputBlock = 1 << 16;
// 15 bits of window, plus 16 for a gzip header only.
constexpr int kGzipWindowBits = 15 + 16;

} // namespace

struct TGzipReader::TInflater {
    // Held through a pointer because zlib's state points back to this struct, which therefore must
    // not move.
    z_stream stream{};
    bool started = false;

    ~TInflater() {
        if (started)
            inflateEnd(&stream);
    }
};

TGzipReader::TGzipReader(const QString& path) : file_(OpenInputFile(path)), inflater_(std::make_unique<TInflater>()) {
    setObjectName(path);
    if (inflateInit2(&inflater_->stream, kGzipWindowBits) != Z_OK)
        throw EZipFileError(Format("Cannot start to inflate \"%s\"", path));
    inflater_->started = true;
    open(ReadOnly | Unbuffered);
}

TGzipReader::~TGzipReader() = default;

bool TGzipReader::atEnd() const {
    return finished_ && QIODevice::atEnd();
}

void TGzipReader::FailDamaged() const {
    throw EZipFileError(Format("File \"%s\" is not a gzip file, or is damaged", objectName()));
}

bool TGzipReader::FillInput() {
    input_.resize(kInputBlock);
    const qint64 count = ReadBytes(*file_, input_.data(), input_.size());
    input_.resize(count);
    inflater_->stream.next_in = reinterpret_cast<Bytef*>(input_.data());
    inflater_->stream.avail_in = uInt(count);
    return count > 0;
}

qint64 TGzipReader::readData(char* data, qint64 size) {
    z_stream& stream = inflater_->stream;
    stream.next_out = reinterpret_cast<Bytef*>(data);
    // The field is 32 bits wide, so a larger request gets a short read.
    stream.avail_out = uInt(std::min<qint64>(size, 1 << 30));
    while (!finished_ && stream.avail_out > 0) {
        if (stream.avail_in == 0 && !FillInput()) {
            // The file ended inside a member.
            FailDamaged();
        }
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Another member may follow; only the end of the file ends the content.
            if (stream.avail_in == 0 && !FillInput())
                finished_ = true;
            else if (inflateReset(&stream) != Z_OK)
                FailDamaged();
        } else if (result != Z_OK) {
            FailDamaged();
        }
        // Members "ab" and "cd" in one block give a read of 10 only 2 bytes, the next 2 more, then
        // 0. Without output, as after an empty member, the loop goes on, since 0 would pass for
        // the end.
        if (stream.next_out != reinterpret_cast<Bytef*>(data))
            break;
    }
    return reinterpret_cast<char*>(stream.next_out) - data;
}

} // namespace morvane
