/// Conversion between text and the bytes of a code page, named by its Windows number.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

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
char* PutUtf8(char* out, char32_t code);

/// Turns texts into bytes. Writes no byte-order mark. An unknown page raises EConvertError.
class TTextEncoder {
public:
    explicit TTextEncoder(int codePage);
    TTextEncoder(TTextEncoder&&) noexcept;
    TTextEncoder& operator=(TTextEncoder&&) noexcept;
    ~TTextEncoder();

    /// A character that the page lacks becomes "?", half a surrogate pair U+FFFD. So never cut a text inside a pair.
    void Append(QByteArray& out, QStringView text);
    QByteArray Encode(QStringView text);
    /// How many characters have been replaced so far.
    qint64 LostCount() const { return lost_; }
    /// The resolved number.
    int CodePage() const { return codePage_; }

private:
    class TLegacyPage;
    int codePage_;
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

private:
    class TState;
    std::unique_ptr<TState> state_;
};

QByteArray EncodeText(QStringView text, int codePage);
QString DecodeText(QByteArrayView bytes, int codePage);
bool CanEncodeInCodePage(QStringView text, int codePage);

} // namespace morvane
