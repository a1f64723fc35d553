#pragma once

#include "platform/text/code_page.h"

#include <QStringList>
#include <optional>

class QIODevice;

namespace morvane {

/// A cursor over text, from which tokenizers and statement splitters read.
class TWideCharStream {
public:
    virtual ~TWideCharStream() = default;

    virtual bool Eof() const = 0;
    virtual void Back() = 0;
    virtual void Next() = 0;
    /// Character 0 at the end; that character inside the text does not end it.
    virtual QChar Current() const = 0;
    /// The count of characters up to and including the current one; the text's length at the end.
    virtual qint64 Position() const = 0;

    QChar ReadNext() {
        Next();
        return Current();
    }
    /// Whether the text follows the current character. On a match without rewind the cursor moves to the last matched
    /// character; otherwise it stays.
    bool MatchAhead(QStringView text, bool rewind, bool caseSensitive);
    bool MatchAnyAhead(const QStringList& texts, bool rewind, bool caseSensitive);
};

class TWideStringCharStream final : public TWideCharStream {
public:
    explicit TWideStringCharStream(QString text) : text_(std::move(text)) {}

    bool Eof() const override { return index_ >= text_.size(); }
    void Back() override { index_ -= index_ > 0; }
    void Next() override { index_ += !Eof(); }
    QChar Current() const override { return Eof() ? QChar() : text_.at(index_); }
    qint64 Position() const override { return Eof() ? text_.size() : index_ + 1; }

private:
    QString text_;
    qsizetype index_ = 0;
};

/// Decodes a borrowed byte stream block by block, from its present position. A byte-order mark overrules the code page.
class TTextBlockReader {
public:
    TTextBlockReader(QIODevice& stream, int codePage, qsizetype blockSize = 1 << 16);

    /// Appends at least one character, or answers false at the end.
    bool ReadBlock(QString& out);
    /// The resolved page; that of the mark once the first block is read.
    int CodePage() const { return codePage_; }

private:
    QIODevice& stream_;
    int codePage_;
    QByteArray bytes_;
    std::optional<TTextDecoder> decoder_;
    bool finished_ = false;
};

/// Whether the rest of the stream, which is read to its end, is valid UTF-8. A text with no byte beyond ASCII is.
bool HoldsUtf8(QIODevice& stream);

/// A cursor over a byte stream of any length, in constant memory. It can go back at least `bufferChars` characters.
class TGpWideCharStream final : public TWideCharStream {
public:
    TGpWideCharStream(QIODevice& stream, int bufferChars, int codePage);

    bool Eof() const override { return index_ >= window_.size(); }
    void Back() override;
    void Next() override;
    QChar Current() const override { return Eof() ? QChar() : window_.at(index_); }
    qint64 Position() const override { return dropped_ + (Eof() ? window_.size() : index_ + 1); }

    /// Whether the text is read in another page than the user's ANSI page.
    bool IsCodePageDifferent() const;

private:
    TTextBlockReader reader_;
    qsizetype keptChars_;
    QString window_;
    qsizetype index_ = 0;
    qint64 dropped_ = 0;
};

} // namespace morvane
