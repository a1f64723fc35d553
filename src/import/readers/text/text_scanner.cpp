/*
 * Supplies text in chunks, from a file or a string, and moves a scanner from one chunk to the
 * next. Bytes are decoded as they are asked for, and replaced characters are queued by their
 * position in the whole text, the same count that the scanner keeps. An empty chunk means the end
 * of the text.
 */
#include "import/readers/text/text_scanner.h"

#include "import/readers/source_file.h"
#include "platform/text/code_page.h"

namespace morvane {

TTextChunks TextFileChunks(const QString& fileName, int codePage, std::shared_ptr<TReplacedPlaces> replaced) {
    auto file = std::make_shared<TSourceFile>(fileName);
    const TByteOrderMark mark = DetectByteOrderMark(file->ReadChunk());
    file->Seek(mark.Length);
    return [file, decoder = std::make_shared<TTextDecoder>(mark.Length > 0 ? mark.CodePage : codePage),
            replaced = std::move(replaced), start = qint64(0)]() mutable {
        QString text;
        // An empty string would end the text for the scanner, so reading goes on while the bytes
        // give no characters.
        for (bool atEnd = false; text.isEmpty() && !atEnd;) {
            const QByteArray bytes = file->ReadChunk();
            atEnd = bytes.isEmpty();
            if (atEnd)
                decoder->Finish(text);
            else
                decoder->Append(text, bytes);
        }
        // After 1000 earlier characters, a place of 3 is queued as 1003, so `start` must grow only
        // afterwards.
        for (const qsizetype place : decoder->TakeReplaced())
            if (replaced)
                replaced->push_back(start + place);
        start += text.size();
        return text;
    };
}

bool TakeReplacedAmong(TReplacedPlaces& replaced, qint64 from, qint64 to) {
    bool found = false;
    // With 5 and 12 queued, the range [10, 20) takes off both but finds only 12.
    for (; !replaced.empty() && replaced.front() < to; replaced.pop_front())
        found = found || replaced.front() >= from;
    return found;
}

TTextChunks StringChunks(QString text) {
    return [text = std::move(text)]() mutable { return std::exchange(text, {}); };
}

bool TTextScanner::SkipLineBreaks() {
    while (HasMore() && IsLineBreak(*next_))
        ++next_;
    return HasMore();
}

bool TTextScanner::ReadChunk() {
    chunkStart_ += chunk_.size();
    chunk_ = chunks_ ? chunks_() : QString();
    // Without its source the scanner stays at the end, however often it is asked.
    if (chunk_.isEmpty())
        chunks_ = nullptr;
    begin_ = next_ = QStringView(chunk_).utf16();
    end_ = next_ + chunk_.size();
    return next_ != end_;
}

} // namespace morvane
