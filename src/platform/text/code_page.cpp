/*
 * Converts between QString's UTF-16 and code pages, in pieces or at once. TTextEncoder writes the
 * Unicode pages with its own loops and leaves the others to iconv after their leading ASCII.
 * TTextDecoder tries the quick ways first (plain ASCII, a table, Qt for valid UTF-8) and gives
 * iconv what remains. What cannot be converted is replaced: the encoder counts such losses, and
 * the decoder notes their positions. Page numbers that stand for the system's own pages are
 * resolved before a converter is chosen.
 */
#include "platform/text/code_page.h"

#include "platform/errors.h"
#include "platform/text/format.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The byte order is named because iconv's plain "UTF-16" would put a byte order mark before the
// text.
constexpr const char* kNativeUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

// `languages` is a list parted by spaces and compared by whole words, so "sr" and "sl" cannot be
// taken for each other.
struct TLanguagePages {
    const char* languages;
    TLocaleCodePages pages;
};

constexpr TLanguagePages kLanguagePages[] = {
    {"C en", {1252, 437, 10000}},
    {"bs cs hr hu pl ro sk sl sq", {1250, 852, 10029}},
    {"be bg kk ky mk mn ru sr tt uk", {1251, 866, 10007}},
    {"el", {1253, 737, 10000}},
    {"az tr uz", {1254, 857, 10000}},
    {"he", {1255, 862, 10000}},
    {"ar fa ur", {1256, 864, 10000}},
    {"et lt lv", {1257, 775, 10029}},
    {"vi", {1258, 1258, 10000}},
    {"th", {874, 874, 10000}},
    {"ja", {932, 932, 932}},
    {"zh", {936, 936, 936}},
    {"ko", {949, 949, 949}},
};

// One name opens the converter, the other is shown to the outside. A page without a row is opened
// as "CP" and its number, such as "CP1252".
struct TPageNames {
    int codePage;
    const char* iconv;
    const char* charset;
};

// The order matters to CodePageOfCharset, which takes the first match: "UTF-16" gives the
// little-endian page, while "UTF-16BE" is found by its iconv name.
constexpr TPageNames kPageNames[] = {
    {kCodePageUtf8, "UTF-8", "UTF-8"},
    {kCodePageUtf16, "UTF-16LE", "UTF-16"},
    {kCodePageUtf16BE, "UTF-16BE", "UTF-16"},
    {kCodePageUtf32, "UTF-32LE", "UTF-32"},
    {kCodePageUtf32BE, "UTF-32BE", "UTF-32"},
    {932, "CP932", "Shift_JIS"},
    {936, "CP936", "GBK"},
    {949, "CP949", "EUC-KR"},
    {950, "CP950", "Big5"},
    {874, "CP874", "windows-874"},
    {10000, "MACINTOSH", "macintosh"},
    {10007, "MAC-CYRILLIC", "MacCyrillic"},
    {10029, "MAC-CENTRALEUROPE", "MAC-CENTRALEUROPE"},
    {20127, "ASCII", "US-ASCII"},
    {20866, "KOI8-R", "KOI8-R"},
    {28591, "ISO-8859-1", "ISO-8859-1"},
    {28592, "ISO-8859-2", "ISO-8859-2"},
    {28593, "ISO-8859-3", "ISO-8859-3"},
    {28594, "ISO-8859-4", "ISO-8859-4"},
    {28595, "ISO-8859-5", "ISO-8859-5"},
    {28596, "ISO-8859-6", "ISO-8859-6"},
    {28597, "ISO-8859-7", "ISO-8859-7"},
    {28598, "ISO-8859-8", "ISO-8859-8"},
    {28599, "ISO-8859-9", "ISO-8859-9"},
    {28603, "ISO-8859-13", "ISO-8859-13"},
    {28605, "ISO-8859-15", "ISO-8859-15"},
    {21866, "KOI8-U", "KOI8-U"},
};

/// A page that iconv lacks, as the characters of its upper half: below 0x80 it is ASCII.
struct TTablePage {
    int CodePage;
    // Indexed by the byte less 0x80: in page 620 the byte 0x86 is entry 6, U+0105.
    char16_t Upper[128];
};

constexpr TTablePage kTablePages[] = {
    // Mazovia, the Polish page of MS-DOS: code page 437 with Polish letters in the place of some others.
    {620,
     {
         0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
         0x0107, 0x00C4, 0x0104, 0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9, 0x015A, 0x00D6,
         0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192, 0x0179, 0x017B, 0x00F3, 0x00D3, 0x0144, 0x0143, 0x017A,
         0x017C, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
         0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
         0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
         0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
         0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
         0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
         0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
     }},
};

// Gives a pointer into the constant table, valid for the whole run, or null for a page without
// one.
const TTablePage* FindTablePage(int codePage) {
    const auto found = std::ranges::find(kTablePages, codePage, &TTablePage::CodePage);
    return found == std::end(kTablePages) ? nullptr : found;
}

const TPageNames* FindPageNames(int codePage) {
    const auto found = std::ranges::find(kPageNames, codePage, &TPageNames::codePage);
    return found == std::end(kPageNames) ? nullptr : found;
}

/// One direction between a code page and QString's units.
class TIconv {
public:
    enum TDirection { kEncode, kDecode };

    TIconv(int codePage, TDirection direction) {
        const TPageNames* names = FindPageNames(codePage);
        const QByteArray page = names ? QByteArray(names->iconv) : "CP" + QByteArray::number(codePage);
        // iconv_open takes the target first and the source second.
        handle_ = direction == kEncode ? iconv_open(page, kNativeUtf16) : iconv_open(kNativeUtf16, page);
        // A constructor that throws runs no destructor, so iconv_close never sees the failed
        // handle.
        if (handle_ == iconv_t(-1))
            throw EConvertError(Format("Code page %d is not supported", codePage));
    }
    ~TIconv() { iconv_close(handle_); }
    Q_DISABLE_COPY_MOVE(TIconv)

    /// Appends as much as converts, and leaves the rest in `input`. Gives 0, EILSEQ or EINVAL (unfinished input).
    template <class TBuffer>
    int Convert(QByteArrayView& input, TBuffer& out) {
        using TUnit = typename TBuffer::value_type;
        // A full block (E2BIG) is no failure: its content is appended and the next round goes on
        // with the rest. Any other outcome ends the loop, with `input` beginning at the character
        // that stopped it.
        for (;;) {
            alignas(TUnit) char block[8192];
            // iconv asks for a pointer to non-const, though it only moves the pointer and does not
            // write to the text.
            char* source = const_cast<char*>(input.data());
            char* target = block;
            // The last bytes stay free for what the converter holds back to combine it with a following accent.
            size_t sourceLeft = size_t(input.size()), targetLeft = sizeof block - 16;
            // errno is taken at once, since the flush below calls iconv again and may change it.
            const int error = iconv(handle_, &source, &sourceLeft, &target, &targetLeft) == size_t(-1) ? errno : 0;
            targetLeft += 16;
            // A call without input makes the converter give out what it holds back and return to
            // its first state; the 16 bytes kept free above are room for that.
            iconv(handle_, nullptr, nullptr, &target, &targetLeft);
            out.append(reinterpret_cast<const TUnit*>(block), (target - block) / qsizetype(sizeof(TUnit)));
            input = input.last(qsizetype(sourceLeft));
            if (error != E2BIG)
                return error;
        }
    }

private:
    iconv_t handle_;
};

/// The bytes from 0x80 to 0x9F that the page leaves undefined on their own, such as 0x81 in 1252. As on Windows, each
/// stands for the control character of its number, so that a file of any bytes is read and written back as it was. A
/// lead byte of a page of two-byte characters is not one of them.
quint32 UndefinedControlBytes(int codePage) {
    // Testing a page means opening a converter and trying 32 bytes, so the answer is kept per
    // page. The lock guards the cache, which threads share.
    static QMutex mutex;
    static QHash<int, quint32> known;
    const QMutexLocker lock(&mutex);
    if (const auto found = known.constFind(codePage); found != known.constEnd())
        return *found;
    quint32 undefined = 0;
    // Raises for a page that iconv lacks, before anything is cached for it.
    TIconv decoder(codePage, TIconv::kDecode);
    // Bit n stands for the byte 0x80 + n: if 0x81 alone is undefined, the mask is 2. A lead byte
    // answers EINVAL, not EILSEQ, and so stays unmarked.
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        const char single = char(byte);
        QByteArrayView input(&single, 1);
        QString out;
        if (decoder.Convert(input, out) == EILSEQ)
            undefined |= 1u << (byte - 0x80);
    }
    return known[codePage] = undefined;
}

bool IsUndefinedControlByte(int codePage, quint8 byte) {
    // The range is tested first, so that the lock and the cache are reached only for these 32
    // values.
    return byte >= 0x80 && byte <= 0x9F && !IsUnicodeCodePage(codePage) &&
           (UndefinedControlBytes(codePage) >> (byte - 0x80) & 1);
}

/// Takes one code point; half a surrogate pair counts as lost.
char32_t NextCodePoint(const char16_t*& next, const char16_t* end, qint64& lost) {
    // The caller makes sure that a unit is left.
    const char16_t unit = *next++;
    if (!QChar::isSurrogate(unit))
        return unit;
    // A high half at the very end counts as lost, so a text given in pieces must not be cut inside
    // a pair. Only one unit is taken for a lone half; the next is judged by itself.
    if (QChar::isHighSurrogate(unit) && next != end && QChar::isLowSurrogate(*next))
        return QChar::surrogateToUcs4(unit, *next++);
    ++lost;
    return kReplacement;
}

} // namespace

namespace {

template <class TUnit>
char* PutUnit(char* out, TUnit unit, bool bigEndian) {
    bigEndian ? qToBigEndian(unit, out) : qToLittleEndian(unit, out);
    return out + sizeof unit;
}

char* PutCodePoint(char* out, char32_t code, int codePage) {
    if (codePage == kCodePageUtf8)
        return PutUtf8(out, code);
    if (codePage == kCodePageUtf32 || codePage == kCodePageUtf32BE)
        return PutUnit(out, quint32(code), codePage == kCodePageUtf32BE);
    // A code point above 0xFFFF gives two units: U+1F600 becomes D83D DE00, each of them written
    // in the page's byte order.
    for (const char16_t unit : QChar::fromUcs4(code))
        out = PutUnit(out, quint16(unit), codePage == kCodePageUtf16BE);
    return out;
}

bool IsAscii(QByteArrayView bytes) {
    // All bytes are joined by OR and tested once, without a branch for each. An empty text counts
    // as ASCII.
    char all = 0;
    for (const char byte : bytes)
        all |= byte;
    return (all & 0x80) == 0;
}

/// Copies the text's leading ASCII characters, which every 8-bit page shares, and gives their number.
qsizetype AppendAscii(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    // Grown for the case that everything is ASCII, then cut to what was copied.
    out.resize(start + text.size());
    char* target = out.data() + start;
    qsizetype count = 0;
    for (const char16_t* units = text.utf16(); count < text.size() && units[count] < 0x80; ++count)
        target[count] = char(units[count]);
    out.resize(start + count);
    return count;
}

#if defined(__SSE2__)
/// How many of the 16 units lead as ASCII; copies them, and what follows, to 16 bytes of `target`.
int CopyAsciiBlock(char* target, const char16_t* units) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    // A unit is below 0x80 exactly when none of these bits is set.
    const __m128i wide = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    // Stored before the test: bytes after the ASCII start are meaningless, and the caller must
    // write over them or cut them off.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(low, high));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), wide), zero)) == 0xFFFF)
        return 16;
    // Each unit gives two equal bits, lowest first. With two ASCII units before an accented letter
    // the mask ends in 01111 or 001111, four ones, and half of that is the answer 2.
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(low, wide), zero)) |
                     _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(high, wide), zero)) << 16;
    return std::countr_one(unsigned(mask)) / 2;
}

/// A unit's two bits are set when it is ASCII and no stop. Those from the bound to 0x80 are found by one unsigned
/// compare, which SSE2 makes as a signed compare of the units with their sign bits turned.
/// Inlined, since it runs once for every eight units of the exports' values.
[[gnu::always_inline]] inline int PlainMask(__m128i block, const TStopUnits& stops) {
    // Read as aligned vectors, so the lanes must lie on a 16-byte boundary. The first four hold
    // marks, the fifth the lower bound and the sixth the turned width of the range.
    const auto* lanes = reinterpret_cast<const __m128i*>(stops.Lanes());
    // With a bound of 0x20, "A" gives 0x21, which is below the width 0x60 and so plain. A line
    // feed wraps round to 0xFFEA and U+00E9 gives 0xC9; both are too large, so one compare covers
    // both ends.
    const __m128i turned = _mm_xor_si128(_mm_sub_epi16(block, lanes[4]), _mm_set1_epi16(short(0x8000)));
    const __m128i marked =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, lanes[0]), _mm_cmpeq_epi16(block, lanes[1])),
                     _mm_or_si128(_mm_cmpeq_epi16(block, lanes[2]), _mm_cmpeq_epi16(block, lanes[3])));
    return _mm_movemask_epi8(_mm_andnot_si128(marked, _mm_cmplt_epi16(turned, lanes[5])));
}
#else
int CopyAsciiBlock(char* target, const char16_t* units) {
    int count = 0;
    // Gives the same count as the SSE2 form, but writes no byte after the ASCII start.
    while (count < 16 && units[count] < 0x80) {
        target[count] = char(units[count]);
        ++count;
    }
    return count;
}
#endif

// Both pointers move together: Target stands after the last byte written, Next at the first unit
// not yet taken.
struct TPutPlace {
    char* Target;
    const char16_t* Next;
};

/// Puts units from 0x80 up to one below it or one that `stops`. A unit outside the surrogates is a letter of its own,
/// and takes two or three bytes without a call.
TPutPlace PutWideRun(TPutPlace place, const char16_t* end, auto stops, qint64& lost) {
    while (place.Next != end && *place.Next >= 0x80 && !stops(*place.Next)) {
        const char16_t unit = *place.Next;
        if (unit < 0x800) {
            // U+0105 becomes C4 85: the upper five bits go into the first byte, the lower six into
            // the second.
            place.Target[0] = char(0xC0 | unit >> 6);
            place.Target[1] = char(0x80 | (unit & 0x3F));
            place.Target += 2;
            ++place.Next;
        } else if (!QChar::isSurrogate(unit)) {
            // U+20AC becomes E2 82 AC, with four, six and six bits.
            place.Target[0] = char(0xE0 | unit >> 12);
            place.Target[1] = char(0x80 | (unit >> 6 & 0x3F));
            place.Target[2] = char(0x80 | (unit & 0x3F));
            place.Target += 3;
            ++place.Next;
        } else {
            // A pair takes four bytes for two units and a lone half becomes U+FFFD in three, so
            // three bytes a unit remain enough.
            place.Target = PutUtf8(place.Target, NextCodePoint(place.Next, end, lost));
        }
    }
    return place;
}

/// Exports write most of their bytes through here, so runs of ASCII take the shortest way.
char* PutUtf8Text(char* target, QStringView text, qint64& lost) {
    constexpr qsizetype kBlock = 16;
    const char16_t* next = text.utf16();
    const char16_t* const end = next + text.size();
    for (;;) {
        // Room is made for three bytes a unit, so the whole block may be stored when only its start counts.
        while (end - next >= kBlock) {
            // On a short count the pointers move only past the ASCII part, and the next write
            // covers the rest of the block.
            const int plain = CopyAsciiBlock(target, next);
            next += plain;
            target += plain;
            if (plain < kBlock)
                break;
        }
        // Takes the last units, too few for a block; after a block that broke off, it stops at
        // once.
        while (next != end && *next < 0x80)
            *target++ = char(*next++);
        if (next == end)
            return target;
        // The unit at `next` is 0x80 or above and nothing stops the run, so each round takes at
        // least one unit and the outer loop ends.
        const TPutPlace place = PutWideRun(
            {target, next}, end, [](char16_t) { return false; }, lost);
        target = place.Target;
        next = place.Next;
    }
}

/// Like PutUtf8Text, up to the first unit that stops, where `next` is left.
char* PutUtf8Until(char* target, const char16_t*& start, const char16_t* end, const TStopUnits& stops, qint64& lost) {
    constexpr qsizetype kBlock = 8;
    // Worked on as a local copy; the caller's pointer is set once, at the end.
    const char16_t* next = start;
    for (;;) {
#if defined(__SSE2__)
        // Room is made for three bytes a unit, so the whole block may be stored when only its start counts.
        while (end - next >= kBlock) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
            // A stop ends the plain start just as a wide unit does; the tests after the loop tell
            // which it was.
            const int plain = std::countr_one(unsigned(PlainMask(block, stops))) / 2;
            const __m128i packed = _mm_packus_epi16(block, block);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target), packed);
            next += plain;
            target += plain;
            if (plain < kBlock)
                break;
        }
#endif
        while (next != end && *next < 0x80 && !stops.HasAscii(*next))
            *target++ = char(*next++);
        // Past this line the unit is wide and no stop, so PutWideRun is sure to move on.
        if (next == end || stops.Has(*next))
            break;
        const TPutPlace place = PutWideRun(
            {target, next}, end, [&stops](char16_t unit) { return stops.HasWide(unit); }, lost);
        target = place.Target;
        next = place.Next;
    }
    start = next;
    return target;
}

} // namespace

TLocaleCodePages CodePagesOf(const QLocale& locale) {
    // The script is asked first, because the language alone is "zh" for both ways of writing
    // Chinese, and the table's row for it holds 936.
    if (locale.script() == QLocale::TraditionalHanScript)
        return {950, 950, 950};
    // "pl_PL" gives "pl".
    const QString language = locale.name().section(u'_', 0, 0);
    for (const TLanguagePages& row : kLanguagePages) {
        if (QString(row.languages).split(u' ').contains(language))
            return row.pages;
    }
    // For languages without a row, such as German or French.
    return {1252, 850, 10000};
}

int ResolveCodePage(int codePage) {
    // The system's locale is read at the first call only; a later change does not alter the pages.
    static const TLocaleCodePages pages = CodePagesOf(QLocale::system());
    switch (codePage) {
    case kCodePageAnsi: return pages.Ansi;
    case kCodePageOem: return pages.Oem;
    case kCodePageMac: return pages.Mac;
    default: return codePage;
    }
}

bool IsUnicodeCodePage(int codePage) {
    return codePage == kCodePageUtf8 || codePage == kCodePageUtf16 || codePage == kCodePageUtf16BE ||
           codePage == kCodePageUtf32 || codePage == kCodePageUtf32BE;
}

// Pages without a row are named by number: 1250 gives "windows-1250" and 852 gives "cp852".
QString CharsetName(int codePage) {
    codePage = ResolveCodePage(codePage);
    if (const TPageNames* names = FindPageNames(codePage))
        return names->charset;
    return Format(codePage >= 1250 ? "windows-%d" : "cp%d", codePage);
}

// Gives 0 for a name that is unknown or whose page can neither be opened by iconv nor found in a
// table.
int CodePageOfCharset(QStringView name) {
    for (const TPageNames& names : kPageNames) {
        if (name.compare(QLatin1StringView(names.charset), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1StringView(names.iconv), Qt::CaseInsensitive) == 0)
            return names.codePage;
    }
    // "windows-1251", "cp866", "ibm850": the number is the page's own.
    static const QRegularExpression numbered(R"(^(?:windows-|cp|ibm)(\d{3,5})$)",
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = numbered.match(name); match.hasMatch()) {
        const int codePage = match.captured(1).toInt();
        try {
            // Opening the converter is the whole test. "cp620" may fail here and still be
            // accepted, through its table.
            TIconv probe(codePage, TIconv::kDecode);
            return codePage;
        } catch (const EConvertError&) {
            return FindTablePage(codePage) ? codePage : 0;
        }
    }
    return 0;
}

QByteArray ByteOrderMark(int codePage) {
    // The mark is U+FEFF encoded like any other character, so UTF-8 gives EF BB BF. Other pages
    // have none, and the result is empty.
    return IsUnicodeCodePage(codePage) ? EncodeText(u"\uFEFF", codePage) : QByteArray();
}

TByteOrderMark DetectByteOrderMark(QByteArrayView start) {
    // UTF-32's mark begins with UTF-16's, so it is tried first.
    for (const int codePage : {kCodePageUtf32, kCodePageUtf32BE, kCodePageUtf8, kCodePageUtf16, kCodePageUtf16BE}) {
        // FF FE 00 00 is taken for UTF-32 and FF FE 41 00 for UTF-16. A start shorter than a mark
        // does not match it.
        if (const QByteArray mark = ByteOrderMark(codePage); start.startsWith(mark))
            return {codePage, int(mark.size())};
    }
    return {};
}

// The way to pages that are not Unicode. iconv converts as far as it can; each character it stops
// at is handled here, and the conversion goes on behind it.
class TTextEncoder::TLegacyPage : public TIconv {
public:
    explicit TLegacyPage(int codePage) : TIconv(codePage, kEncode), codePage_(codePage) {}

    /// Gives the number of characters that became "?".
    qint64 Append(QByteArray& out, QStringView text) {
        qint64 lost = 0;
        QByteArrayView input(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        while (Convert(input, out) != 0) {
            // `input` counts bytes, two for each unit, so half its size is the number of units
            // still to be converted.
            const QStringView rest = text.last(input.size() / 2);
            // Both halves of a pair are skipped together, so an emoji becomes one "?" and counts
            // once.
            const bool pair = rest.size() > 1 && rest[0].isHighSurrogate() && rest[1].isLowSurrogate();
            input = input.sliced(pair ? 4 : 2);
            // The reverse of what the decoder does: U+0081 goes into page 1252 as the byte 0x81
            // and is not lost.
            if (const char16_t unit = rest[0].unicode(); unit <= 0xFF && IsUndefinedControlByte(codePage_, unit)) {
                out += char(unit);
                continue;
            }
            out += '?';
            ++lost;
        }
        return lost;
    }

private:
    int codePage_;
};

// Prepares one set of stops in two forms: lanes for PlainMask, and a table with a flag for the
// tests of single units. Both must describe the same set, or the result would depend on where a
// block ends.
TStopUnits::TStopUnits(std::initializer_list<char16_t> marks, char16_t below) {
    MORVANE_ASSERT(marks.size() >= 1 && marks.size() <= 4 && below <= 0x80);
    for (int lane = 0; lane < 4; ++lane) {
        // Unused lanes repeat the first mark, so that comparing them finds nothing new: two marks
        // a and b give a, b, a, a.
        marks_[lane] = marks.begin()[lane < int(marks.size()) ? lane : 0];
        std::fill_n(lanes_[lane], 8, marks_[lane]);
    }
    std::fill_n(lanes_[4], 8, below);
    // The width of the plain range with its sign bit turned, as PlainMask compares it: a bound of
    // 0x20 gives 0x8060.
    std::fill_n(lanes_[5], 8, char16_t((0x80 - below) ^ 0x8000));
    std::fill_n(ascii_, below, true);
    for (const char16_t mark : marks) {
        // Half a pair as a mark could stop the encoder in the middle of a character.
        MORVANE_ASSERT(!QChar::isSurrogate(mark));
        if (mark < 0x80)
            ascii_[mark] = true;
        else
            wideMarks_ = true;
    }
}

// Gives the index of the first stop, or the text's length when there is none.
qsizetype TStopUnits::Find(QStringView text) const {
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* next = begin;
    for (;;) {
#if defined(__SSE2__)
        while (end - next >= 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
            const int plain = std::countr_one(unsigned(PlainMask(block, *this))) / 2;
            next += plain;
            if (plain < 8)
                break;
        }
#endif
        while (next != end && *next < 0x80 && !HasAscii(*next))
            ++next;
        // Wide units are passed one by one; ASCII after them leads back to the blocks.
        while (next != end && *next >= 0x80 && !HasWide(*next))
            ++next;
        if (next == end || Has(*next))
            return next - begin;
    }
}

namespace {

int MostBytesPerUnit(int codePage) {
    switch (codePage) {
    // A unit of UTF-16 takes three bytes at most: a pair that takes four is two units.
    case kCodePageUtf8: return 3;
    case kCodePageUtf16:
    case kCodePageUtf16BE: return 2;
    // UTF-32 needs the four: a unit outside a pair fills four bytes by itself.
    default: return 4;
    }
}

} // namespace

// The page is resolved first, and the other two members are made from the result, so codePage_
// must be declared before them. `legacy_` stays null for a Unicode page, which is how Append tells
// the two ways apart. A page that iconv lacks raises here.
TTextEncoder::TTextEncoder(int codePage)
    : codePage_(ResolveCodePage(codePage)), mostBytesPerUnit_(MostBytesPerUnit(codePage_)),
      legacy_(IsUnicodeCodePage(codePage_) ? nullptr : std::make_unique<TLegacyPage>(codePage_)) {}
// Defaulted here and not in the header, since destroying `legacy_` needs the complete TLegacyPage.
TTextEncoder::TTextEncoder(TTextEncoder&&) noexcept = default;
TTextEncoder& TTextEncoder::operator=(TTextEncoder&&) noexcept = default;
TTextEncoder::~TTextEncoder() = default;

void TTextEncoder::Append(QByteArray& out, QStringView text) {
    if (legacy_)
        text = text.sliced(AppendAscii(out, text));
    if (text.isEmpty())
        return;
    if (legacy_) {
        lost_ += legacy_->Append(out, text);
        return;
    }
    const qsizetype start = out.size();
    // Room for the worst case is made first, because Put does not check it; then the array is cut
    // to the end that Put returns.
    out.resize(start + MostBytes(text.size()));
    out.resize(Put(out.data() + start, text) - out.constData());
}

// The caller provides the room, MostBytes of the text's length. Gives the place after the last
// byte written.
char* TTextEncoder::Put(char* out, QStringView text) {
    MORVANE_ASSERT(CanPut());
    if (codePage_ == kCodePageUtf8)
        return PutUtf8Text(out, text, lost_);
    for (const char16_t *next = text.utf16(), *end = next + text.size(); next != end;)
        out = PutCodePoint(out, NextCodePoint(next, end, lost_), codePage_);
    return out;
}

// Leaves `text` at the stop, which is not written, or empty when there was none. The room needed
// is the same as for Put.
char* TTextEncoder::PutUntil(char* out, QStringView& text, const TStopUnits& stops) {
    MORVANE_ASSERT(CanPut());
    const char16_t* next = text.utf16();
    const char16_t* const end = next + text.size();
    if (codePage_ == kCodePageUtf8) {
        out = PutUtf8Until(out, next, end, stops, lost_);
    } else {
        while (next != end && !stops.Has(*next))
            out = PutCodePoint(out, NextCodePoint(next, end, lost_), codePage_);
    }
    text = QStringView(next, end);
    return out;
}

// The count of lost characters is not reset, so it adds up over several texts.
QByteArray TTextEncoder::Encode(QStringView text) {
    QByteArray bytes;
    Append(bytes, text);
    return bytes;
}

// Keeps what must last from one piece to the next: the bytes of an unfinished character and the
// places of replacements.
class TTextDecoder::TState {
public:
    // A table goes before iconv, which is opened only for pages without one.
    explicit TState(int codePage) : codePage_(codePage), table_(FindTablePage(codePage)) {
        if (!table_)
            iconv_.emplace(codePage, TIconv::kDecode);
    }

    void Append(QString& out, QByteArrayView bytes) {
        if (!pending_.isEmpty()) {
            // The kept bytes are put in front before anything is tested. Otherwise the second byte
            // of a two-byte character, which can be below 0x80, would pass for ASCII. `pending_`
            // is emptied first because Convert may fill it again.
            const QByteArray joined = std::exchange(pending_, {}).append(bytes);
            return Convert(out, joined);
        }
        Convert(out, bytes);
    }

    void Finish(QString& out) {
        // An unfinished character becomes one replacement, however many of its bytes had come.
        if (!std::exchange(pending_, {}).isEmpty())
            Replace(out);
    }

    std::vector<qsizetype> TakeReplaced() { return std::exchange(replaced_, {}); }

private:
    void Convert(QString& out, QByteArrayView bytes) {
        const int unit = UnitSize();
        // Valid UTF-8 is read by Qt, whose own check covers ASCII.
        if (unit == 1 && codePage_ != kCodePageUtf8 && IsAscii(bytes)) {
            out += QLatin1String(bytes.data(), bytes.size());
            return;
        }
        if (table_) {
            for (const char byte : bytes)
                out += QChar(uchar(byte) < 0x80 ? char16_t(byte) : table_->Upper[uchar(byte) - 0x80]);
            return;
        }
        // iconv then gets the non-ASCII bytes at the end, or the whole piece when Qt could not
        // take it.
        if (codePage_ == kCodePageUtf8)
            bytes = bytes.sliced(AppendValidUtf8(out, bytes));
        while (const int error = iconv_->Convert(bytes, out)) {
            // The piece ends inside a character, so its start waits for the next Append or for
            // Finish.
            if (error == EINVAL) {
                pending_ = bytes.toByteArray();
                return;
            }
            const auto first = quint8(bytes.front());
            if (unit == 1 && IsUndefinedControlByte(codePage_, first))
                out += QChar(first);
            else
                Replace(out);
            // One unit is skipped, so that reading stays in step with units of two or four bytes.
            bytes = bytes.sliced(std::min<qsizetype>(unit, bytes.size()));
        }
    }

    /// Qt is several times faster than iconv, but would drop a leading mark. Takes what ends in an ASCII character,
    /// and so in no unfinished one; gives the number of those bytes.
    static qsizetype AppendValidUtf8(QString& out, QByteArrayView bytes) {
        // The end may be cut inside a character. All bytes from 0x80 up are left off there,
        // complete characters among them, and go to iconv.
        while (!bytes.isEmpty() && uchar(bytes.back()) >= 0x80)
            bytes.chop(1);
        if (bytes.startsWith("\xEF\xBB\xBF") || !bytes.isValidUtf8())
            return 0;
        out += QString::fromUtf8(bytes);
        return bytes.size();
    }

    int UnitSize() const {
        if (codePage_ == kCodePageUtf8 || !IsUnicodeCodePage(codePage_))
            return 1;
        return codePage_ == kCodePageUtf16 || codePage_ == kCodePageUtf16BE ? 2 : 4;
    }

    void Replace(QString& out) {
        // The position counts from the start of the caller's string, so it includes text that was
        // there before.
        replaced_.push_back(out.size());
        out += QChar(kReplacement);
    }

    int codePage_;
    const TTablePage* table_;
    std::optional<TIconv> iconv_;
    QByteArray pending_;
    std::vector<qsizetype> replaced_;
};

TTextDecoder::TTextDecoder(int codePage) : state_(std::make_unique<TState>(ResolveCodePage(codePage))) {}
TTextDecoder::TTextDecoder(TTextDecoder&&) noexcept = default;
TTextDecoder& TTextDecoder::operator=(TTextDecoder&&) noexcept = default;
TTextDecoder::~TTextDecoder() = default;

void TTextDecoder::Append(QString& out, QByteArrayView bytes) {
    state_->Append(out, bytes);
}

void TTextDecoder::Finish(QString& out) {
    state_->Finish(out);
}

std::vector<qsizetype> TTextDecoder::TakeReplaced() {
    return state_->TakeReplaced();
}

// Finish leaves nothing pending, so the same decoder can take another text afterwards.
QString TTextDecoder::Decode(QByteArrayView bytes) {
    QString text;
    Append(text, bytes);
    Finish(text);
    return text;
}

QByteArray EncodeText(QStringView text, int codePage) {
    return TTextEncoder(codePage).Encode(text);
}

QString DecodeText(QByteArrayView bytes, int codePage) {
    return TTextDecoder(codePage).Decode(bytes);
}

// Encodes the whole text and looks only at the losses, so a "?" in the text itself does no harm. A
// page that is not supported raises instead of giving false.
bool CanEncodeInCodePage(QStringView text, int codePage) {
    TTextEncoder encoder(codePage);
    encoder.Encode(text);
    return encoder.LostCount() == 0;
}

} // namespace morvane
