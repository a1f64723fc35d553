#include "import/readers/text/text_scanner.h"

#include "import/readers/source_file.h"
#include "platform/text/code_page.h"

namespace morvane {

TTextChunks TextFileChunks(const QString& fileName, int codePage) {
    auto file = std::make_shared<TSourceFile>(fileName);
    const TByteOrderMark mark = DetectByteOrderMark(file->ReadChunk());
    file->Seek(mark.Length);
    return [file, decoder = std::make_shared<TTextDecoder>(mark.Length > 0 ? mark.CodePage : codePage)] {
        QString text;
        for (bool atEnd = false; text.isEmpty() && !atEnd;) {
            const QByteArray bytes = file->ReadChunk();
            atEnd = bytes.isEmpty();
            if (atEnd)
                decoder->Finish(text);
            else
                decoder->Append(text, bytes);
        }
        return text;
    };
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
    chunk_ = chunks_ ? chunks_() : QString();
    if (chunk_.isEmpty())
        chunks_ = nullptr;
    next_ = QStringView(chunk_).utf16();
    end_ = next_ + chunk_.size();
    return next_ != end_;
}

} // namespace morvane
