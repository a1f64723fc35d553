/*
 * Encodes text into one code page and sends the bytes to a borrowed stream. Write passes through
 * Encode, which fills the shared buffer bytes_, and then through WriteRaw. Where references are in
 * use and an 8-bit page lacks a character, Encode does the text a second time, character by
 * character. TRowBytes is the other path: rows are built in its own buffer and reach WriteRaw in
 * blocks, so it must be flushed before the writer is used directly.
 */
#include "export/base/export_writer.h"

#include "export/base/export_routines.h"
#include "platform/files/file.h"

#include <algorithm>

namespace morvane {
namespace {

QString Aligned(QStringView text, QChar fill, int width, TDocExportColAlign align) {
    QString out;
    TDocExportWriter::AppendAligned(out, text, fill, width, align);
    return out;
}

} // namespace

int WriterCodePage(TDocExportEncoding encoding) {
    switch (encoding) {
    case weOEM: return kCodePageOem;
    case weMac: return kCodePageMac;
    case weUTF8: return kCodePageUtf8;
    case weUTF16: return kCodePageUtf16;
    case weUTF32: return kCodePageUtf32;
    default: return kCodePageAnsi;
    }
}

QString CharacterReference(char32_t codePoint) {
    return "&#" + QString::number(codePoint) + u';';
}

// utf8_ asks encoder_ for its page, so encoder_ has to stay declared before it.
TDocExportWriter::TDocExportWriter(QIODevice& stream, int codePage)
    : stream_(&stream), encoder_(codePage), utf8_(encoder_.CodePage() == kCodePageUtf8) {}

void TDocExportWriter::Write(QStringView text) {
    WriteRaw(Encode(text));
}

void TDocExportWriter::WriteLn(const QString& text) {
    Write(text);
    EmptyLine();
}

void TDocExportWriter::WriteLines(const QStringList& lines) {
    for (const QString& line : lines)
        WriteLn(line);
}

void TDocExportWriter::EmptyLine() {
    // The line end is encoded like other text: in UTF-16 it takes four bytes.
    Write(u"\r\n");
}

void TDocExportWriter::CharLine(QChar character, int count) {
    // A negative count gives an empty line.
    WriteLn(QString(std::max(count, 0), character));
}

void TDocExportWriter::WriteBOM() {
    WriteRaw(ByteOrderMark(CodePage()));
}

void TDocExportWriter::WriteRaw(QByteArrayView bytes) {
    if (!bytes.isEmpty())
        WriteBytes(*stream_, bytes);
}

namespace {

/// U+0080 to U+009F, which an 8-bit page keeps in the bytes of their numbers only as Windows does.
bool HasControlOfLatin1(QStringView text) {
    return std::ranges::any_of(text, [](QChar unit) { return unit.unicode() >= 0x80 && unit.unicode() <= 0x9F; });
}

} // namespace

const QByteArray& TDocExportWriter::Encode(QStringView text) {
    const qint64 lostBefore = encoder_.LostCount();
    bytes_.resize(0);
    encoder_.Append(bytes_, text);
    // A parser reads the page by its standard table, which lacks 0x81 of 1252 and its like: they go as references.
    if ((encoder_.LostCount() > lostBefore || HasControlOfLatin1(text)) && useReferences_ &&
        !IsUnicodeCodePage(CodePage())) {
        EncodeWithReferences(text);
        // Both passes raise the encoder's count, and both are taken back here: one replaced
        // character adds 2 to LostCount and 2 to referenced_, so LostCharacterCount stays the
        // same.
        referenced_ += encoder_.LostCount() - lostBefore;
    }
    return bytes_;
}

void TDocExportWriter::AppendEncoded(QByteArray& out, QStringView text) {
    // Only a text that may need references takes the detour through bytes_, since its first
    // attempt may have to be thrown away. Other texts are encoded straight into `out`.
    if (useReferences_ && !IsUnicodeCodePage(CodePage())) {
        out.append(Encode(text));
        return;
    }
    encoder_.Append(out, text);
}

void TDocExportWriter::EncodeWithReferences(QStringView text) {
    bytes_.resize(0);
    // Whole code points are taken, so a surrogate pair becomes one reference: U+1F600 gives
    // "&#128512;".
    for (const char32_t codePoint : text.toUcs4()) {
        const qint64 lostBefore = encoder_.LostCount();
        const qsizetype start = bytes_.size();
        encoder_.Append(bytes_, QChar::fromUcs4(codePoint));
        if (encoder_.LostCount() > lostBefore || (codePoint >= 0x80 && codePoint <= 0x9F)) {
            // Drops what the encoder put down for this character before the reference takes its
            // place.
            bytes_.resize(start);
            encoder_.Append(bytes_, CharacterReference(codePoint));
        }
    }
}

TReadyBytes::TReadyBytes(QByteArrayView bytes) : size_(bytes.size()) {
    // Rounds up to whole parts of 16 bytes, with one at least, because Put copies whole parts and
    // copies the first even for an empty text. Sizes 0 and 16 give 16 bytes, and 17 gives 32.
    const qsizetype padded = std::max<qsizetype>(1, (size_ + kSlack) / (kSlack + 1)) * (kSlack + 1);
    padded_ = std::make_shared<char[]>(padded);
    std::copy_n(bytes.data(), size_, padded_.get());
}

void TRowBytes::Flush(TDocExportWriter& writer) {
    // A huge value leaves a huge buffer, which is not kept for the rows after it.
    constexpr qsizetype kLargestKept = 16 * kBlock;
    writer.WriteRaw({data_.get(), size_});
    size_ = 0;
    if (limit_ - data_.get() > kLargestKept) {
        // With both pointers null, the next Room finds no space and allocates again through Grow.
        data_.reset();
        limit_ = nullptr;
    }
}

char* TRowBytes::Grow(char* out, qsizetype count) {
    // Measured from `out` and not from size_, so that the unfinished row is carried over too.
    const qsizetype used = out - data_.get();
    // Doubling keeps the copies few. With 128 KiB allocated, 100 used and 200 wanted, 300 KiB is
    // chosen over the doubled 256.
    const qsizetype capacity = std::max({qsizetype(2 * (limit_ - data_.get())), used + count, 2 * kBlock});
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(data_.get(), used, grown.get());
    data_ = std::move(grown);
    limit_ = data_.get() + capacity;
    return data_.get() + used;
}

QString TDocExportWriter::PadLeft(QStringView text, QChar fill, int width) {
    return Aligned(text, fill, width, ecaRight);
}

QString TDocExportWriter::PadRight(QStringView text, QChar fill, int width) {
    return Aligned(text, fill, width, ecaLeft);
}

QString TDocExportWriter::AlignCenter(QStringView text, QChar fill, int width) {
    return Aligned(text, fill, width, ecaCenter);
}

void TDocExportWriter::AppendAligned(QString& out, QStringView text, QChar fill, int width, TDocExportColAlign align) {
    if (width <= 0)
        return;
    const QStringView kept = LeftWholeCharacters(text, width);
    const qsizetype room = width - kept.size();
    const qsizetype start = out.size();
    // For the centre an odd unit goes to the right: "abc" in width 6 gets one fill before it and
    // two after.
    out.resize(start + (align == ecaRight ? room : align == ecaCenter ? room / 2 : 0), fill);
    out.append(kept);
    // Also fills the unit that is left free when the cut spares a surrogate pair.
    out.resize(start + width, fill);
}

} // namespace morvane
