#pragma once

#include <QString>

#include <algorithm>
#include <bit>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

inline bool IsLineBreak(QChar character) {
    return character == u'\n' || character == u'\r';
}

/// The first character from `from` to `to` that is one of the three, or `to`; eight at a time where the processor can.
inline const char16_t* FindAnyOf(const char16_t* from, const char16_t* to, char16_t a, char16_t b, char16_t c) {
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(a)), second = _mm_set1_epi16(short(b)), third = _mm_set1_epi16(short(c));
    for (; to - from >= 8; from += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, first), _mm_cmpeq_epi16(block, second)),
                                           _mm_cmpeq_epi16(block, third));
        if (const int mask = _mm_movemask_epi8(found))
            return from + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    while (from != to && *from != a && *from != b && *from != c)
        ++from;
    return from;
}

inline void AppendCharacters(std::u16string& text, const char16_t* characters, size_t count) {
    text.append(characters, count);
}

inline void AppendCharacters(QString& text, const char16_t* characters, size_t count) {
    text.append(reinterpret_cast<const QChar*>(characters), qsizetype(count));
}

/// Gives the next characters of a text; none at its end.
using TTextChunks = std::function<QString()>;

/// Where the text of a file holds a U+FFFD that stands for bytes its code page does not spell, as positions from the
/// start of the text, in order. Its reader takes them off as it passes them.
using TReplacedPlaces = std::deque<qint64>;

/// The text of a file, which is opened at once. A byte-order mark overrides the given code page. Where `replaced` is
/// given, each replaced character goes there.
TTextChunks TextFileChunks(const QString& fileName, int codePage, std::shared_ptr<TReplacedPlaces> replaced = nullptr);
TTextChunks StringChunks(QString text);

bool TakeReplacedAmong(TReplacedPlaces& replaced, qint64 from, qint64 to);

/// Whether a replaced character stands in [from, to); forgets those before `to`, so that the calls must go forward.
inline bool TakeReplacedBetween(TReplacedPlaces* replaced, qint64 from, qint64 to) {
    // Most files have none, and every field asks.
    return replaced && !replaced->empty() && TakeReplacedAmong(*replaced, from, to);
}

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
    /// `AppendCharacters` takes. Where a chunk ends with `text` at `limit` characters or more, it stops there and
    /// answers false.
    template <typename TText, typename TPredicate>
    bool ReadUntil(TText& text, TPredicate isStop, qsizetype limit = std::numeric_limits<qsizetype>::max()) {
        return ReadUntilFound(
            text, [&](const char16_t* from, const char16_t* to) { return std::find_if(from, to, isStop); }, limit);
    }

    /// The same, where `find(from, to)` gives the first character between the two that stops, or `to`.
    template <typename TText, typename TFind>
    bool ReadUntilFound(TText& text, TFind find, qsizetype limit = std::numeric_limits<qsizetype>::max()) {
        while (HasMore()) {
            const char16_t* stop = find(next_, end_);
            AppendCharacters(text, next_, size_t(stop - next_));
            next_ = stop;
            if (stop != end_)
                return true;
            if (qsizetype(text.size()) >= limit)
                return false;
        }
        return true;
    }

    /// Moves to the start of the next line that is not empty; false when there is none.
    bool SkipLineBreaks();

    /// Of the next character, from the start of the text.
    qint64 Position() const { return chunkStart_ + (next_ - begin_); }

private:
    bool HasMore() { return next_ != end_ || ReadChunk(); }
    bool ReadChunk();

    TTextChunks chunks_;
    QString chunk_;
    qint64 chunkStart_ = 0;
    const char16_t* begin_ = nullptr;
    const char16_t* next_ = nullptr;
    const char16_t* end_ = nullptr;
};

} // namespace morvane
