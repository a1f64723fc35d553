/*
 * Text is encoded into a reused buffer and passed to WriteBuffer, which puts the byte-order mark
 * in front when one is due and then writes. RequireStream makes the null check at the moment of
 * use, so a writer may be built without a stream and given one through SetStream.
 */
#include "core/io/stream_writer.h"

#include "platform/files/file.h"

namespace morvane {

TStreamWriter::TStreamWriter(QIODevice* stream, bool writeBOM, TNvTextFileEncoding encoding)
    : stream_(stream), writeBOM_(writeBOM), encoding_(encoding), encoder_(EncodingToCodePage(encoding)) {}

void TStreamWriter::SetStream(QIODevice* stream) {
    stream_ = stream;
    // The new stream gets a check of its own for the byte-order mark.
    started_ = false;
}

void TStreamWriter::SetEncoding(TNvTextFileEncoding encoding) {
    encoder_ = TTextEncoder(EncodingToCodePage(encoding));
    encoding_ = encoding;
}

qint64 TStreamWriter::GetSize() const {
    return RequireStream().size();
}

void TStreamWriter::WriteText(QStringView text) {
    encoded_.resize(0);
    encoder_.Append(encoded_, text);
    WriteBuffer(encoded_);
}

void TStreamWriter::WriteText(QStringView text, QStringView more) {
    encoded_.resize(0);
    if (encoder_.CanPut()) {
        // Room for both at once: each resize costs about as much as the terminator's bytes.
        encoded_.resize(encoder_.MostBytes(text.size() + more.size()));
        // Put returns the end of what it wrote, so the second text starts there; the resize then
        // trims the unused room.
        char* const end = encoder_.Put(encoder_.Put(encoded_.data(), text), more);
        encoded_.resize(end - encoded_.constData());
    } else {
        encoder_.Append(encoded_, text);
        encoder_.Append(encoded_, more);
    }
    WriteBuffer(encoded_);
}

void TStreamWriter::WriteBuffer(QByteArrayView bytes) {
    QIODevice& stream = RequireStream();
    if (bytes.isEmpty())
        return;
    // The flag is set by the first write that has bytes. The position and size tests keep a mark
    // from landing inside existing content.
    if (!std::exchange(started_, true) && writeBOM_ && stream.pos() == 0 && stream.size() == 0)
        WriteBytes(stream, ByteOrderMark(encoder_.CodePage()));
    WriteBytes(stream, bytes);
}

QIODevice& TStreamWriter::RequireStream() const {
    if (!stream_)
        throw EError("Output stream is not assigned");
    return *stream_;
}

} // namespace morvane
