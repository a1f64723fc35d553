/// Turns the texts of an export into the bytes of its encoding.
#pragma once

#include "export/base/export_kinds.h"
#include "platform/text/code_page.h"

#include <cstring>

class QIODevice;

namespace morvane {

/// The code page of an encoding; 0, 1 and 2 stand for those of the user's locale.
int WriterCodePage(TDocExportEncoding encoding);

/// Every write is checked, and raises when it fails.
class TDocExportWriter {
public:
    TDocExportWriter(QIODevice& stream, int codePage);

    QIODevice& Stream() const { return *stream_; }
    /// Goes on in another stream, such as the next page file or a spool.
    void SetStream(QIODevice& stream) { stream_ = &stream; }
    int CodePage() const { return encoder_.CodePage(); }

    /// For markup: writes a character that the code page lacks as "&#N;" and not as "?".
    void UseCharacterReferences() { useReferences_ = true; }
    /// How many characters could not be written as they were.
    qint64 LostCharacterCount() const { return encoder_.LostCount() - referenced_; }

    void Write(QStringView text);
    /// Ends the line with CR LF.
    void WriteLn(const QString& text);
    void WriteLines(const QStringList& lines);
    void EmptyLine();
    void CharLine(QChar character, int count);
    /// Nothing for the 8-bit encodings.
    void WriteBOM();
    void WriteRaw(QByteArrayView bytes);
    /// The bytes that Write would write; valid until the next call.
    const QByteArray& Encode(QStringView text);
    /// Appends the bytes that Write would write to `out`.
    void AppendEncoded(QByteArray& out, QStringView text);

    /// Whether a row may be put together in bytes, piece by piece, with Put and PutUntil (see TTextEncoder::CanPut).
    bool CanPut() const { return encoder_.CanPut(); }
    qsizetype MostBytes(qsizetype units) const { return encoder_.MostBytes(units); }
    char* Put(char* out, QStringView text) { return encoder_.Put(out, text); }
    char* PutUntil(char* out, QStringView& text, const TStopUnits& stops) {
        // Most cells are a few units of ASCII, such as a number: in UTF-8 they are copied here, without a call.
        if (text.size() < kShortText && utf8_) {
            qsizetype at = 0;
            for (; at < text.size() && text[at].unicode() < 0x80 && !stops.HasAscii(text[at].unicode()); ++at)
                out[at] = char(text[at].unicode());
            if (at == text.size()) {
                text = text.sliced(at);
                return out + at;
            }
        }
        return encoder_.PutUntil(out, text, stops);
    }

    /// Each gives exactly `width` code units: a longer text is cut, though never inside a character.
    static QString PadLeft(QStringView text, QChar fill, int width);
    static QString PadRight(QStringView text, QChar fill, int width);
    static QString AlignCenter(QStringView text, QChar fill, int width);
    static void AppendAligned(QString& out, QStringView text, QChar fill, int width, TDocExportColAlign align);

private:
    void EncodeWithReferences(QStringView text);

    /// Below this, a text is not worth a block of eight units.
    static constexpr qsizetype kShortText = 8;

    QIODevice* stream_;
    TTextEncoder encoder_;
    bool utf8_;
    QByteArray bytes_;
    bool useReferences_ = false;
    /// The characters that the encoder lost and references took the place of.
    qint64 referenced_ = 0;
};

/// A few bytes that rows repeat, such as a delimiter or a key. They are copied 16 at a time, so that room for them must
/// reach kSlack bytes further.
class TReadyBytes {
public:
    static constexpr qsizetype kSlack = 15;

    TReadyBytes() : TReadyBytes(QByteArrayView()) {}
    explicit TReadyBytes(QByteArrayView bytes);

    qsizetype Size() const { return size_; }
    QByteArrayView View() const { return {padded_.get(), size_}; }
    char* Put(char* out) const {
        // Most are a delimiter or a quote, which the first copy covers, or a key with its indent, which the second
        // does.
        constexpr qsizetype kPart = kSlack + 1;
        const char* const from = padded_.get();
        const qsizetype size = size_;
        std::memcpy(out, from, kPart);
        if (size > kPart) {
            std::memcpy(out + kPart, from + kPart, kPart);
            for (qsizetype at = 2 * kPart; at < size; at += kPart)
                std::memcpy(out + at, from + at, kPart);
        }
        return out + size;
    }

private:
    std::shared_ptr<char[]> padded_;
    qsizetype size_ = 0;
};

/// The bytes of rows that a writer puts together in place: a row makes room once or twice and not for every piece, and
/// the rows go to the file many at a time.
class TRowBytes {
public:
    TRowBytes() = default;
    Q_DISABLE_COPY_MOVE(TRowBytes)

    /// Where the next row starts; valid until Room or Flush.
    char* End() { return data_.get() + size_; }
    /// Room for `count` more bytes after `out`, which lies in the buffer; gives the new place of `out`.
    char* Room(char* out, qsizetype count) { return limit_ - out >= count ? out : Grow(out, count); }
    /// Ends a row at `out`, and writes the rows once they fill a block.
    void EndRow(char* out, TDocExportWriter& writer) {
        size_ = out - data_.get();
        if (size_ >= kBlock)
            Flush(writer);
    }
    /// Writes the rows that wait. Call it before anything else is written.
    void Flush(TDocExportWriter& writer);

private:
    static constexpr qsizetype kBlock = 64 * 1024;

    char* Grow(char* out, qsizetype count);

    std::unique_ptr<char[]> data_;
    char* limit_ = nullptr;
    qsizetype size_ = 0;
};

/// "&#233;"
QString CharacterReference(char32_t codePoint);

} // namespace morvane
