/*
 * Whole texts are loaded either block by block through TTextBlockReader or as raw bytes that
 * DecodeText then converts. Saving goes through TStreamWriter or ReplaceFile, while the log is
 * written to its file directly. StoreLongText and LoadStoredText build on both sides: a long text
 * goes into a file and the setting keeps only the marker and the file name.
 */
#include "core/io/text_file.h"

#include "core/io/char_stream.h"
#include "core/io/files.h"
#include "core/io/stream_writer.h"
#include "core/text/strings.h"
#include "platform/files/file.h"

#include <QBuffer>

namespace morvane {
namespace {

const QString kFileReferenceMarker = QStringLiteral("$$$FILE$$$=");

QByteArray ReadFromStart(QIODevice& stream) {
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    // The caller may have moved the stream, so the copy begins at position 0 whatever was read
    // before.
    stream.seek(0);
    CopyStream(stream, content);
    return content.data();
}

} // namespace

QString LoadWideTextFromStream(QIODevice& stream, int codePage) {
    QString text;
    TTextBlockReader reader(stream, codePage);
    while (reader.ReadBlock(text)) {
    }
    return text;
}

QString LoadWideTextFromStreamEnc(QIODevice& stream, TNvTextFileEncoding encoding) {
    return LoadWideTextFromStream(stream, EncodingToCodePage(encoding));
}

QString LoadWideTextFromFile(const QString& fileName, int codePage) {
    // The opened file is a temporary that lives to the end of the full expression, so it stays
    // open during the whole load.
    return LoadWideTextFromStream(*OpenInputFile(StripDoubleQuotes(fileName)), codePage);
}

QString LoadWideTextFromFileEnc(const QString& fileName, TNvTextFileEncoding encoding) {
    return LoadWideTextFromFile(fileName, EncodingToCodePage(encoding));
}

QByteArray LoadFileToString(const QString& fileName, bool skipUTF8BOM) {
    QByteArray bytes = ReadWholeFile(StripDoubleQuotes(fileName));
    if (const QByteArray mark = ByteOrderMark(kCodePageUtf8); skipUTF8BOM && bytes.startsWith(mark))
        bytes.remove(0, mark.size());
    return bytes;
}

QString StreamToWideText(QIODevice& stream) {
    const QByteArray bytes = ReadFromStart(stream);
    // UTF-16 needs two bytes a unit, so an odd last byte is dropped: of 7 bytes, 7 % 2 = 1 is cut
    // and 6 are decoded as three units.
    return DecodeText(QByteArrayView(bytes).chopped(bytes.size() % 2), kCodePageUtf16);
}

QString UTF8StreamToWideText(QIODevice& stream) {
    return DecodeText(ReadFromStart(stream), kCodePageUtf8);
}

QString DecodeUnlabelledText(QByteArrayView bytes) {
    if (const TByteOrderMark mark = DetectByteOrderMark(bytes); mark.Length > 0)
        return DecodeText(bytes.sliced(mark.Length), mark.CodePage);
    // Plain ASCII is valid UTF-8 too, so the ANSI page is used only for bytes that break the UTF-8
    // rules.
    return DecodeText(bytes, bytes.isValidUtf8() ? kCodePageUtf8 : kCodePageAnsi);
}

void WriteWideTextToStream(QIODevice& stream, const QString& text, TNvTextFileEncoding encoding, bool writeBOM) {
    TStreamWriter(&stream, writeBOM, encoding).WriteText(text);
}

qint64 SaveWideTextToFile(const QString& fileName, const QString& text, TNvTextFileEncoding encoding, bool writeBOM) {
    TOutputFile file(fileName, TWriteMode::Replace);
    TStreamWriter writer(&file, writeBOM, encoding);
    writer.WriteText(text);
    // An exception from WriteText skips this call, so Close is reached only with the complete text
    // written.
    file.Close();
    return writer.LostCount();
}

void SaveStringToFile(const QString& fileName, QByteArrayView bytes) {
    ReplaceFile(fileName, bytes);
}

void AppendToLogFile(const QString& fileName, const QString& text, int maxKB) {
    if (IsEmptyText(fileName))
        return;
    const QByteArray bytes = text.toUtf8();
    // The division rounds down. With maxKB = 10, a total of 10239 bytes gives 9 and appends, while
    // 10240 gives 10 and starts the log afresh. A text larger than the limit is still written
    // whole.
    const bool full = maxKB > 0 && (GetFileSize(fileName) + bytes.size()) / 1024 >= maxKB;
    try {
        TOutputFile file(fileName, full ? TWriteMode::Create : TWriteMode::Append);
        file.Write(bytes);
        file.Close();
    } catch (const EFileError&) {
        // The statement that is being logged matters more than its log.
    }
}

bool IsFileReference(const QString& stored) {
    return stored.startsWith(kFileReferenceMarker, Qt::CaseInsensitive);
}

QString FileReferenceName(const QString& stored) {
    return IsFileReference(stored) ? stored.sliced(kFileReferenceMarker.size()) : stored;
}

QString StoreLongText(const QString& text, const QString& folder, const QString& baseName, int maxLength,
                      const QString& extension) {
    // The limit counts UTF-8 bytes, not characters: ten letters "é" take 20.
    const QByteArray bytes = text.toUtf8();
    // A text that looks like a reference would come back as the content of whatever file it names.
    if (bytes.size() <= maxLength && !IsFileReference(text))
        return text;
    CreateFolders(folder);
    const QString fileName = MakeUniqueFileName(folder, baseName, extension);
    // The file is written before the reference is returned, so a failed write raises and the
    // caller gets no reference to store.
    ReplaceFile(fileName, bytes, TFileAccess::Private);
    return kFileReferenceMarker + fileName;
}

QString LoadStoredText(const QString& stored, bool isUTF8) {
    if (!IsFileReference(stored))
        return stored;
    // StoreLongText writes UTF-8, so its files must be read with isUTF8 left true.
    return LoadWideTextFromFile(FileReferenceName(stored), isUTF8 ? kCodePageUtf8 : kCodePageAnsi);
}

} // namespace morvane
