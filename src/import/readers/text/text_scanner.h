#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <string>

namespace morvane {

inline bool IsLineBreak(QChar character) {
    return character == u'\n' || character == u'\r';
}

inline void AppendCharacters(std::u16string& text, const char16_t* characters, size_t count) {
    text.append(characters, count);
}

inline void AppendCharacters(QString& text, const char16_t* characters, size_t count) {
    text.append(reinterpret_cast<const QChar*>(characters), qsizetype(count));
}

/// Gives the next characters of a text; none at its end.
using TTextChunks = std::function<QString()>;

/// The text of a file, which is opened at once. A byte-order mark overrides the given code page.
TTextChunks TextFileChunks(const QString& fileName, int codePage);
TTextChunks StringChunks(QString text);

/// Runs through the characters of a text of any size.
class TTextScanner {
public:
    explicit TTextScanner(TTextChunks chunks) : chunks_(std::move(chunks)) {}

    /// Takes the next character if it is the expected one.
    bool Accept(QChar expected) {
        if (!HasMore() || *next_ != expected)
            return false;
        ++next_;
        return true;
    }

    /// Appends characters up to the first that `isStop` accepts, or to the end of the file. `text` is anything that
    /// `AppendCharacters` takes.
    template <typename TText, typename TPredicate>
    void ReadUntil(TText& text, TPredicate isStop) {
        while (HasMore()) {
            const char16_t* stop = std::find_if(next_, end_, isStop);
            AppendCharacters(text, next_, size_t(stop - next_));
            next_ = stop;
            if (stop != end_)
                return;
        }
    }

    /// Moves to the start of the next line that is not empty; false when there is none.
    bool SkipLineBreaks();

private:
    bool HasMore() { return next_ != end_ || ReadChunk(); }
    bool ReadChunk();

    TTextChunks chunks_;
    QString chunk_;
    const char16_t* next_ = nullptr;
    const char16_t* end_ = nullptr;
};

} // namespace morvane
