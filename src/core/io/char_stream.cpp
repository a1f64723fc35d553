/*
 * Moves a cursor over text and decodes byte streams for it. The windowed cursor holds a stretch of
 * decoded characters and asks its block reader for more when it steps past the last one, dropping
 * the oldest. Matching ahead is built on single steps forward and back, so it works for every kind
 * of cursor.
 */
#include "core/io/char_stream.h"

#include "platform/files/file.h"

#include <algorithm>

namespace morvane {
namespace {

constexpr qsizetype kLongestMark = 4;

} // namespace

bool TWideCharStream::MatchAhead(QStringView text, bool rewind, bool caseSensitive) {
    // Steps are counted, because the position of the last character and that of the end are the same.
    qsizetype steps = 0;
    bool matches = true;
    while (matches && steps < text.size() && !Eof()) {
        const QChar read = ReadNext();
        const QChar wanted = text[steps++];
        // At the end Current gives character 0, which would equal a wanted character 0, so the end
        // is tested too.
        matches = !Eof() && (read == wanted || (!caseSensitive && read.toUpper() == wanted.toUpper()));
    }
    matches = matches && steps == text.size();
    // On "abc" at "a", looking for "bcd" takes three steps, the third onto the end, and three
    // steps back return to "a".
    for (; steps > 0 && (rewind || !matches); --steps)
        Back();
    return matches;
}

bool TWideCharStream::MatchAnyAhead(const QStringList& texts, bool rewind, bool caseSensitive) {
    // The first match wins, so a longer text must stand before its own prefix.
    return std::ranges::any_of(texts, [&](const QString& text) { return MatchAhead(text, rewind, caseSensitive); });
}

TTextBlockReader::TTextBlockReader(QIODevice& stream, int codePage, qsizetype blockSize)
    : stream_(stream), codePage_(ResolveCodePage(codePage)),
      bytes_(std::max(blockSize, kLongestMark), Qt::Uninitialized) {}

bool TTextBlockReader::ReadBlock(QString& out) {
    const qsizetype oldSize = out.size();
    // A block may hold only a mark or part of a character and decode to nothing, hence the loop.
    while (!finished_ && out.size() == oldSize) {
        QByteArrayView block(bytes_.constData(), ReadBytes(stream_, bytes_.data(), bytes_.size()));
        finished_ = block.size() < bytes_.size();
        if (!decoder_) {
            const TByteOrderMark mark = DetectByteOrderMark(block);
            codePage_ = mark.Length > 0 ? mark.CodePage : codePage_;
            block = block.sliced(mark.Length);
            decoder_.emplace(codePage_);
        }
        decoder_->Append(out, block);
        if (finished_)
            decoder_->Finish(out);
    }
    return out.size() > oldSize;
}

bool HoldsUtf8(QIODevice& stream) {
    constexpr qsizetype kBlockSize = 1 << 16;
    constexpr int kLongestTail = 3;
    QByteArray bytes(kBlockSize + kLongestTail, Qt::Uninitialized);
    qsizetype kept = 0;
    for (;;) {
        const qsizetype read = ReadBytes(stream, bytes.data() + kept, kBlockSize);
        const qsizetype size = kept + read;
        // A character that straddles two blocks waits, from its first byte, for the rest of it.
        qsizetype end = size;
        // If a block ends in E2 82, the start of a three-byte character, the second step back
        // finds E2 and both bytes are kept for the next round. The empty last read holds nothing
        // back, so a character cut off by the end fails.
        for (qsizetype back = 1; read > 0 && back <= std::min<qsizetype>(kLongestTail, size); ++back) {
            const auto byte = static_cast<quint8>(bytes[size - back]);
            if ((byte & 0xC0) == 0x80)
                continue;
            if (byte >= 0xC0)
                end = size - back;
            break;
        }
        if (!QByteArrayView(bytes.constData(), end).isValidUtf8())
            return false;
        if (read == 0)
            return true;
        kept = size - end;
        std::copy_n(bytes.constData() + end, kept, bytes.data());
    }
}

TGpWideCharStream::TGpWideCharStream(QIODevice& stream, int bufferChars, int codePage)
    : reader_(stream, codePage, bufferChars), keptChars_(std::max(bufferChars, 1)) {
    reader_.ReadBlock(window_);
}

void TGpWideCharStream::Back() {
    MORVANE_ASSERT(index_ > 0 || dropped_ == 0);
    index_ -= index_ > 0;
}

void TGpWideCharStream::Next() {
    if (Eof() || ++index_ < window_.size())
        return;
    // With 4 kept characters and a window of 10, index 10 drops 6 and becomes 4; the next
    // character then has position 6 + 4 + 1 = 11.
    const qsizetype surplus = std::max<qsizetype>(index_ - keptChars_, 0);
    window_.remove(0, surplus);
    index_ -= surplus;
    dropped_ += surplus;
    reader_.ReadBlock(window_);
}

bool TGpWideCharStream::IsCodePageDifferent() const {
    return reader_.CodePage() != ResolveCodePage(kCodePageAnsi);
}

} // namespace morvane
