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
        matches = !Eof() && (read == wanted || (!caseSensitive && read.toUpper() == wanted.toUpper()));
    }
    matches = matches && steps == text.size();
    for (; steps > 0 && (rewind || !matches); --steps)
        Back();
    return matches;
}

bool TWideCharStream::MatchAnyAhead(const QStringList& texts, bool rewind, bool caseSensitive) {
    return std::ranges::any_of(texts, [&](const QString& text) { return MatchAhead(text, rewind, caseSensitive); });
}

TTextBlockReader::TTextBlockReader(QIODevice& stream, int codePage, qsizetype blockSize)
    : stream_(stream), codePage_(ResolveCodePage(codePage)),
      bytes_(std::max(blockSize, kLongestMark), Qt::Uninitialized) {}

bool TTextBlockReader::ReadBlock(QString& out) {
    const qsizetype oldSize = out.size();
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
