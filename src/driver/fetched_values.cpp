#include "driver/fetched_values.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {
namespace {

bool IsFollower(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

constexpr std::ptrdiff_t kBlock = 16;

bool IsAsciiBlock(const unsigned char* bytes) {
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))) == 0;
#else
    return std::all_of(bytes, bytes + kBlock, [](unsigned char byte) { return byte < 0x80; });
#endif
}

/// Widens 16 ASCII bytes to 16 units of `out`.
void WidenBlock(char16_t* out, const unsigned char* bytes) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
#else
    std::copy_n(bytes, kBlock, out);
#endif
}

template <class T>
T Load(const unsigned char* bytes) {
    T word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Widens 8 or 4 ASCII bytes.
template <class TPiece>
void WidenPiece(char16_t* out, const unsigned char* bytes) {
#if defined(__SSE2__)
    if constexpr (sizeof(TPiece) == 8) {
        const __m128i piece = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(piece, _mm_setzero_si128()));
    } else {
        const __m128i piece = _mm_cvtsi32_si128(Load<int>(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(piece, _mm_setzero_si128()));
    }
#else
    std::copy_n(bytes, sizeof(TPiece), out);
#endif
}

/// Widens a text of `size` bytes, at least one piece and at most two, from a piece at each end that may overlap the
/// other; false if one of them is not ASCII.
template <class TPiece>
bool WidenAsciiPieces(char16_t* out, const unsigned char* bytes, std::ptrdiff_t size) {
    constexpr auto kHighBits = TPiece(0x8080808080808080u);
    const unsigned char* const last = bytes + size - sizeof(TPiece);
    if (((Load<TPiece>(bytes) | Load<TPiece>(last)) & kHighBits) != 0)
        return false;
    WidenPiece<TPiece>(out, bytes);
    WidenPiece<TPiece>(out + size - sizeof(TPiece), last);
    return true;
}

/// Widens a text of fewer than 16 bytes that are all ASCII; false if one is not.
bool WidenShortAscii(char16_t* out, const unsigned char* bytes, std::ptrdiff_t size) {
    if (size >= 8)
        return WidenAsciiPieces<quint64>(out, bytes, size);
    return size >= 4 && WidenAsciiPieces<quint32>(out, bytes, size);
}

/// Reads the character that begins with a byte of 0x80 or more; false where the bytes are not well-formed UTF-8.
bool DecodeSequence(char16_t*& out, const unsigned char*& next, const unsigned char* end) {
    const unsigned char lead = *next;
    const int followers = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC2 || lead > 0xF4 || end - next <= followers)
        return false;
    char32_t code = lead & (0x3F >> followers);
    for (int i = 1; i <= followers; ++i) {
        if (!IsFollower(next[i]))
            return false;
        code = code << 6 | (next[i] & 0x3F);
    }
    // The shortest form only; no surrogate and nothing beyond the last plane.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[followers] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
        return false;
    if (code < 0x10000) {
        *out++ = char16_t(code);
    } else {
        *out++ = QChar::highSurrogate(code);
        *out++ = QChar::lowSurrogate(code);
    }
    next += followers + 1;
    return true;
}

/// Whether four bytes are two characters of two bytes each. These hold the letters of most alphabets, which come many
/// to a text, and need no further check.
bool IsLetterPair(const unsigned char* bytes) {
    quint32 word = Load<quint32>(bytes);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    // Two leads of 110xxxxx, but not C0 or C1, which would spell ASCII the long way, each with a follower.
    return (word & 0xC0E0C0E0u) == 0x80C080C0u && (word & 0x1Eu) != 0 && (word & 0x1E0000u) != 0;
}

/// Decodes up to `stop` a character at a time; `next` may end beyond it, at the end of a character.
bool DecodeRun(char16_t*& out, const unsigned char*& next, const unsigned char* stop, const unsigned char* end) {
    // On copies, which stay in registers.
    char16_t* to = out;
    const unsigned char* from = next;
    bool wellFormed = true;
    while (from < stop) {
        const unsigned char lead = *from;
        if (lead < 0x80) {
            *to++ = lead;
            ++from;
        } else if (end - from >= 4 && IsLetterPair(from)) {
            *to++ = char16_t((lead & 0x1F) << 6 | (from[1] & 0x3F));
            *to++ = char16_t((from[2] & 0x1F) << 6 | (from[3] & 0x3F));
            from += 4;
        } else if (lead >= 0xC2 && lead < 0xE0 && end - from >= 2 && IsFollower(from[1])) {
            *to++ = char16_t((lead & 0x1F) << 6 | (from[1] & 0x3F));
            from += 2;
        } else if (!DecodeSequence(to, from, end)) {
            wellFormed = false;
            break;
        }
    }
    out = to;
    next = from;
    return wellFormed;
}

/// Decodes well-formed UTF-8, which takes no more units than it has bytes. Null at the first fault, so that Qt's
/// decoder says what stands for it.
char16_t* DecodeWellFormed(char16_t* out, std::string_view utf8) {
    const auto* next = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = next + utf8.size();
    if (end - next < kBlock) {
        if (WidenShortAscii(out, next, end - next))
            return out + (end - next);
        return DecodeRun(out, next, end, end) ? out : nullptr;
    }
    while (end - next >= kBlock) {
        if (IsAsciiBlock(next)) {
            WidenBlock(out, next);
            out += kBlock;
            next += kBlock;
        } else if (!DecodeRun(out, next, next + kBlock, end)) {
            // A block that holds more takes a character at a time, and is not looked at twice.
            return nullptr;
        }
    }
    // The last block may overlap what was read: where it is all ASCII, each of its bytes before `next` gave one unit.
    const std::ptrdiff_t rest = end - next;
    if (rest > 0 && IsAsciiBlock(end - kBlock)) {
        WidenBlock(out + rest - kBlock, end - kBlock);
        return out + rest;
    }
    return DecodeRun(out, next, end, end) ? out : nullptr;
}

} // namespace

void AssignUtf8(QString& text, std::string_view utf8) {
    // Most fetched texts are short and well-formed, and Qt's decoder costs more to set up than to run on them. An
    // ASCII text takes exactly as many units as it has bytes, and is sized once, often by the caller.
    if (text.size() != qsizetype(utf8.size()))
        text.resize(qsizetype(utf8.size()));
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    if (const char16_t* end = DecodeWellFormed(start, utf8)) {
        if (end - start != text.size())
            text.resize(end - start);
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    text.resize(decoder.requiredSpace(qsizetype(utf8.size())));
    QChar* first = text.data();
    text.resize(decoder.appendToBuffer(first, {utf8.data(), qsizetype(utf8.size())}) - first);
}

double WidenFloat(float value) {
    std::array<char, 32> digits;
    double widened = value;
    std::from_chars(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr, widened);
    return widened;
}

} // namespace morvane
