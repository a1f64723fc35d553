/// Conversion between text and the bytes of a code page, named by its Windows number.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

class QLocale;

namespace morvane {

/// The first three stand for the pages of the user's locale.
inline constexpr int kCodePageAnsi = 0, kCodePageOem = 1, kCodePageMac = 2;
inline constexpr int kCodePageUtf16 = 1200, kCodePageUtf16BE = 1201, kCodePageUtf32 = 12000, kCodePageUtf32BE = 12001,
                     kCodePageUtf8 = 65001;

struct TLocaleCodePages {
    int Ansi;
    int Oem;
    int Mac;
};

TLocaleCodePages CodePagesOf(const QLocale& locale);
/// The real number behind 0, 1 and 2; any other stays.
int ResolveCodePage(int codePage);
bool IsUnicodeCodePage(int codePage);
/// The name to declare in XML or HTML, such as "windows-1252" or "UTF-8".
QString CharsetName(int codePage);
/// The page that a declared name such as "ISO-8859-5", "windows-1251" or "KOI8-R" stands for; 0 when none is known.
int CodePageOfCharset(QStringView name);

/// Empty for pages that have none.
QByteArray ByteOrderMark(int codePage);

struct TByteOrderMark {
    int CodePage = 0;
    /// 0 when there is no mark.
    int Length = 0;
};

/// Looks at up to four leading bytes.
TByteOrderMark DetectByteOrderMark(QByteArrayView start);

/// Writes one code point as UTF-8, up to four bytes, and gives their end.
inline char* PutUtf8(char* out, char32_t code) {
    if (code < 0x80) {
        *out = char(code);
        return out + 1;
    }
    if (code < 0x800) {
        out[0] = char(0xC0 | code >> 6);
        out[1] = char(0x80 | (code & 0x3F));
        return out + 2;
    }
    if (code < 0x10000) {
        out[0] = char(0xE0 | code >> 12);
        out[1] = char(0x80 | (code >> 6 & 0x3F));
        out[2] = char(0x80 | (code & 0x3F));
        return out + 3;
    }
    out[0] = char(0xF0 | code >> 18);
    out[1] = char(0x80 | (code >> 12 & 0x3F));
    out[2] = char(0x80 | (code >> 6 & 0x3F));
    out[3] = char(0x80 | (code & 0x3F));
    return out + 4;
}

/// The units before which a writer steps in to write something else, such as an escape: a few marks, and every unit
/// below a bound.
class TStopUnits {
public:
    /// One to four marks, none of them half of a surrogate pair; `below` is at most 0x80.
    explicit TStopUnits(std::initializer_list<char16_t> marks, char16_t below = 0);

    /// For a unit below 0x80.
    bool HasAscii(char16_t unit) const { return ascii_[unit]; }
    /// For a unit from 0x80.
    bool HasWide(char16_t unit) const {
        return wideMarks_ && (unit == marks_[0] || unit == marks_[1] || unit == marks_[2] || unit == marks_[3]);
    }
    bool Has(char16_t unit) const { return unit < 0x80 ? HasAscii(unit) : HasWide(unit); }
    /// Where the first unit of `text` that these have stands, or the size of `text`.
    qsizetype Find(QStringView text) const;
    /// Eight units at a time are held against these: each of four marks, the first standing in for those not given; the
    /// bound; and the span from it to 0x80, its sign bit turned for a signed compare.
    const char16_t* Lanes() const { return lanes_[0]; }

private:
    alignas(16) char16_t lanes_[6][8];
    /// The marks in full, for those from 0x80.
    char16_t marks_[4];
    bool ascii_[0x80] = {};
    bool wideMarks_ = false;
};

/// Turns texts into bytes. Writes no byte-order mark. An unknown page raises EConvertError.
class TTextEncoder {
public:
    explicit TTextEncoder(int codePage);
    TTextEncoder(TTextEncoder&&) noexcept;
    TTextEncoder& operator=(TTextEncoder&&) noexcept;
    ~TTextEncoder();

    /// A character that the page lacks becomes "?", half a surrogate pair U+FFFD. So never cut a text inside a pair.
    void Append(QByteArray& out, QStringView text);

    /// The Unicode pages encode each character on its own, so that a writer can put a text together in place, piece by
    /// piece, and get the bytes that Append gives for the whole.
    bool CanPut() const { return !legacy_; }
    /// The most bytes that Put and PutUntil can make of `units` units.
    qsizetype MostBytes(qsizetype units) const { return units * mostBytesPerUnit_; }
    /// Like Append, into room for MostBytes(text.size()) bytes at `out`, for a page that CanPut. Gives the end of the
    /// bytes.
    char* Put(char* out, QStringView text);
    /// Like Put, up to the first unit that `stops` has; what it encodes is taken from the front of `text`.
    char* PutUntil(char* out, QStringView& text, const TStopUnits& stops);
    QByteArray Encode(QStringView text);
    /// How many characters have been replaced so far.
    qint64 LostCount() const { return lost_; }
    /// The resolved number.
    int CodePage() const { return codePage_; }

private:
    class TLegacyPage;
    int codePage_;
    int mostBytesPerUnit_;
    qint64 lost_ = 0;
    std::unique_ptr<TLegacyPage> legacy_;
};

/// Turns bytes into text, block by block: a character may straddle two blocks. Marks get no special treatment.
class TTextDecoder {
public:
    explicit TTextDecoder(int codePage);
    TTextDecoder(TTextDecoder&&) noexcept;
    TTextDecoder& operator=(TTextDecoder&&) noexcept;
    ~TTextDecoder();

    /// Bytes that spell no character become U+FFFD.
    void Append(QString& out, QByteArrayView bytes);
    /// Ends the input: an unfinished character becomes U+FFFD.
    void Finish(QString& out);
    /// One whole text.
    QString Decode(QByteArrayView bytes);
    /// Where `Append` and `Finish` have put U+FFFD for bytes that spell no character since the last call, as positions
    /// in the `out` that each was given.
    std::vector<qsizetype> TakeReplaced();

private:
    class TState;
    std::unique_ptr<TState> state_;
};

QByteArray EncodeText(QStringView text, int codePage);
QString DecodeText(QByteArrayView bytes, int codePage);
bool CanEncodeInCodePage(QStringView text, int codePage);

} // namespace morvane
