/*
 * Turns a workbook file into a sequence of whole records and reads strings that may be split
 * across their pieces. A producer opens the file through libgsf and sends the workbook stream in
 * chunks. `Buffer` gathers these until enough bytes are there, `AppendPiece` moves one piece from
 * `buffer_` to `record_`, and `NextRecord` repeats that for the CONTINUE records that follow.
 * `content_` then reads from the joined record, while `pieceEnds_` remembers where the joins are,
 * which `ReadString` needs.
 */
#include "import/readers/excel/biff_stream.h"

#include "import/readers/source_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

namespace morvane {

namespace {

constexpr quint16 kContinueRecord = 0x003C;
constexpr qsizetype kRecordHeaderSize = 4;
constexpr gsf_off_t kChunkSize = 64 << 10;
constexpr quint8 kIsWide = 0x01;
constexpr quint8 kHasPhonetics = 0x04;
constexpr quint8 kHasRuns = 0x08;
constexpr int kRunSize = 4;

// The next three run in the child process, whose end frees what libgsf has allocated.

GsfInfile* OpenCompoundDocument(const QString& fileName) {
    GsfInput* file = gsf_input_stdio_new(QFile::encodeName(fileName).constData(), nullptr);
    return file ? gsf_infile_msole_new(file, nullptr) : nullptr;
}

// Names in a compound document compare without regard to case: writers spell "Workbook" as they like.
GsfInput* ChildByName(GsfInfile* document, const char* name) {
    const int count = document ? gsf_infile_num_children(document) : 0;
    for (int index = 0; index < count; ++index) {
        if (const char* child = gsf_infile_name_by_index(document, index); child && qstricmp(child, name) == 0)
            return gsf_infile_child_by_index(document, index);
    }
    return nullptr;
}

GsfInput* OpenWorkbookStream(const QString& fileName) {
    // A first byte of 9 marks a file that is itself the record stream, with no compound document
    // around it. It is acted on only after both stream names have failed.
    const bool isBareBiff = TSourceFile(fileName).Read(1) == "\x09";
    GsfInfile* document = OpenCompoundDocument(fileName);
    // A document with both streams yields "Workbook", which is tried first. If the file is no
    // compound document, `document` is null and `ChildByName` finds nothing.
    for (const char* name : {"Workbook", "Book"}) {
        if (GsfInput* stream = ChildByName(document, name))
            return stream;
    }
    if (isBareBiff)
        return gsf_input_stdio_new(QFile::encodeName(fileName).constData(), nullptr);
    throw EError("It is not an Excel 97-2003 workbook, or it is damaged");
}

void SendStream(GsfInput* stream, qint64 startOffset, const TIsolatedProducer::TSend& send) {
    // `gsf_input_seek` returns TRUE when it fails.
    if (gsf_input_seek(stream, startOffset, G_SEEK_SET))
        FailAsDamagedSource();
    while (const gsf_off_t size = std::min(gsf_input_remaining(stream), kChunkSize)) {
        // Without a buffer of ours, libgsf lends its own, which holds good only until the next
        // read. The chunk is therefore sent before the loop goes on.
        const guint8* bytes = gsf_input_read(stream, size, nullptr);
        if (!bytes)
            FailAsDamagedSource();
        send(QByteArrayView(bytes, size));
    }
}

} // namespace

TBiffStream::TBiffStream(const QString& fileName, qint64 startOffset)
    : source_(
          [&](const TIsolatedProducer::TSend& send) { SendStream(OpenWorkbookStream(fileName), startOffset, send); }) {}

quint16 TBiffStream::NextRecord() {
    if (!Buffer(kRecordHeaderSize))
        FailAsDamagedSource();
    const auto type = NumberAt<quint16>(buffer_, bufferStart_);
    record_.resize(0);
    pieceEnds_.clear();
    // Whether the record goes on shows only in the next header. At the end of the stream `Buffer`
    // returns false, which completes the last record without an error; the call after that raises.
    do
        AppendPiece();
    while (Buffer(kRecordHeaderSize) && NumberAt<quint16>(buffer_, bufferStart_) == kContinueRecord);
    // Set only once the record is whole, because appending can move the bytes of `record_`.
    content_ = TByteCursor(record_);
    return type;
}

// The caller must have buffered the piece's header. Pieces of 8224 and 100 bytes leave the ends
// 8224 and 8324.
void TBiffStream::AppendPiece() {
    const qsizetype size = NumberAt<quint16>(buffer_, bufferStart_ + 2);
    if (!Buffer(kRecordHeaderSize + size))
        FailAsDamagedSource();
    record_.append(buffer_.constData() + bufferStart_ + kRecordHeaderSize, size);
    pieceEnds_.push_back(record_.size());
    bufferStart_ += kRecordHeaderSize + size;
}

bool TBiffStream::Buffer(qsizetype size) {
    while (buffer_.size() - bufferStart_ < size) {
        const std::optional<QByteArray> chunk = source_.Receive();
        if (!chunk)
            return false;
        // Dropping the used bytes moves the rest to the front, so an index into `buffer_` worked
        // out before this call is no longer valid after it.
        buffer_.remove(0, std::exchange(bufferStart_, 0)).append(*chunk);
    }
    return true;
}

QString TBiffStream::ReadString(int length) {
    // An empty string at the end of a record may lack even its flags byte.
    if (length == 0 && Remaining() == 0)
        return {};
    auto flags = Read<quint8>();
    // The sizes of the formatting runs and the phonetics stand before the characters, in this
    // order, but their data comes after them. They are kept for the `Skip` at the end.
    const qint64 runsSize = flags & kHasRuns ? Read<quint16>() * kRunSize : 0;
    const qint64 phoneticsSize = flags & kHasPhonetics ? Read<quint32>() : 0;

    QString text;
    // Where a string goes on in the next piece, a byte there says again how wide its characters are.
    for (auto pieceEnd = std::ranges::lower_bound(pieceEnds_, Position());; ++pieceEnd) {
        if (pieceEnd == pieceEnds_.end() || *pieceEnd < Position())
            FailAsDamagedSource();
        const qsizetype width = flags & kIsWide ? 2 : 1;
        // Takes what this piece still holds. For 10 wide characters with 12 bytes left, that is 6;
        // the other 4 follow the flags byte of the next piece.
        const qsizetype count = std::min(length - text.size(), (*pieceEnd - Position()) / width);
        const QByteArrayView bytes = Take(count * width);
        if (width == 1) {
            text += QLatin1StringView(bytes);
        } else {
            text.resize(text.size() + count);
            qFromLittleEndian<quint16>(bytes.data(), count, text.data() + text.size() - count);
        }
        if (text.size() == length)
            break;
        flags = Read<quint8>();
    }
    Skip(runsSize + phoneticsSize);
    return text;
}

bool IsEncryptedPackage(const QString& fileName) {
    // The empty chunk is itself the answer: its arrival means yes. If the producer ends without
    // sending, as for a file that is no compound document, the answer is no.
    TIsolatedProducer probe([&](const TIsolatedProducer::TSend& send) {
        if (ChildByName(OpenCompoundDocument(fileName), "EncryptedPackage"))
            send({});
    });
    return probe.Receive().has_value();
}

} // namespace morvane
