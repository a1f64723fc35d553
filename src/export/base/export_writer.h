/// Turns the texts of an export into the bytes of its encoding.
#pragma once

#include "export/base/export_kinds.h"
#include "platform/text/code_page.h"

class QIODevice;

namespace morvane {

/// The code page of an encoding; 0, 1 and 2 stand for those of the user's locale.
int WriterCodePage(TDocExportEncoding encoding);

/// Every write is checked, and raises when it fails.
class TDocExportWriter {
public:
    TDocExportWriter(QIODevice& stream, int codePage);

    QIODevice& Stream() const { return *stream_; }
    /// Goes on in another stream, such as the next page file or a spool.
    void SetStream(QIODevice& stream) { stream_ = &stream; }
    int CodePage() const { return encoder_.CodePage(); }

    /// For markup: writes a character that the code page lacks as "&#N;" and not as "?".
    void UseCharacterReferences() { useReferences_ = true; }
    /// How many characters could not be written as they were.
    qint64 LostCharacterCount() const { return lost_; }

    void Write(QStringView text);
    /// Ends the line with CR LF.
    void WriteLn(const QString& text);
    void WriteLines(const QStringList& lines);
    void EmptyLine();
    void CharLine(QChar character, int count);
    /// Nothing for the 8-bit encodings.
    void WriteBOM();
    void WriteRaw(QByteArrayView bytes);
    /// The bytes that Write would write; valid until the next call.
    const QByteArray& Encode(QStringView text);
    /// Appends the bytes that Write would write to `out`.
    void AppendEncoded(QByteArray& out, QStringView text);

    /// Each gives exactly `width` code units: a longer text is cut, though never inside a character.
    static QString PadLeft(QStringView text, QChar fill, int width);
    static QString PadRight(QStringView text, QChar fill, int width);
    static QString AlignCenter(QStringView text, QChar fill, int width);
    static void AppendAligned(QString& out, QStringView text, QChar fill, int width, TDocExportColAlign align);

private:
    void EncodeWithReferences(QStringView text);

    QIODevice* stream_;
    TTextEncoder encoder_;
    QByteArray bytes_;
    bool useReferences_ = false;
    qint64 lost_ = 0;
};

/// "&#233;"
QString CharacterReference(char32_t codePoint);

} // namespace morvane
