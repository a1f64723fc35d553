#include "platform/driver/fetched_values.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {
namespace {

bool IsFollower(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Whether 16 bytes are ASCII; if so, widens them to 16 units of `out`.
bool WidenAsciiBlock(char16_t* out, const unsigned char* bytes) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    if (_mm_movemask_epi8(block) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
#else
    unsigned char any = 0;
    for (int i = 0; i < 16; ++i)
        any |= bytes[i];
    if (any >= 0x80)
        return false;
    std::copy_n(bytes, 16, out);
#endif
    return true;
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

/// Decodes well-formed UTF-8, which takes no more units than it has bytes. Null at the first fault, so that Qt's
/// decoder says what stands for it.
char16_t* DecodeWellFormed(char16_t* out, std::string_view utf8) {
    constexpr std::ptrdiff_t kBlock = 16;
    const auto* next = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = next + utf8.size();
    while (next != end) {
        if (end - next >= kBlock && WidenAsciiBlock(out, next)) {
            out += kBlock;
            next += kBlock;
            continue;
        }
        // A block that holds more takes a character at a time, and is not looked at twice.
        for (const unsigned char* stop = next + std::min(kBlock, end - next); next < stop;) {
            if (*next < 0x80)
                *out++ = *next++;
            else if (!DecodeSequence(out, next, end))
                return nullptr;
        }
    }
    return out;
}

} // namespace

void AssignUtf8(QString& text, std::string_view utf8) {
    // Most fetched texts are short and well-formed, and Qt's decoder costs more to set up than to run on them.
    text.resize(qsizetype(utf8.size()) + 1);
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    if (const char16_t* end = DecodeWellFormed(start, utf8)) {
        text.resize(end - start);
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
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
