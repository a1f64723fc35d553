#pragma once

#include "core/io/encoding.h"

class QIODevice;

namespace morvane {

/// Loading and saving of whole texts. On loading, a byte-order mark overrules the code page, and double quotes round
/// a file name are dropped. Failures raise EFileError.
QString LoadWideTextFromStream(QIODevice& stream, int codePage);
QString LoadWideTextFromStreamEnc(QIODevice& stream, TNvTextFileEncoding encoding);
QString LoadWideTextFromFile(const QString& fileName, int codePage);
QString LoadWideTextFromFileEnc(const QString& fileName, TNvTextFileEncoding encoding);
QByteArray LoadFileToString(const QString& fileName, bool skipUTF8BOM = false);

/// The whole stream from its start, as UTF-16 and as UTF-8.
QString StreamToWideText(QIODevice& stream);
QString UTF8StreamToWideText(QIODevice& stream);

/// For files that do not say what they hold: by the byte-order mark, else UTF-8 when it is valid, else ANSI.
QString DecodeUnlabelledText(QByteArrayView bytes);

void WriteWideTextToStream(QIODevice& stream, const QString& text, TNvTextFileEncoding encoding, bool writeBOM);
/// These two write a new file and rename it over the old one: a save that fails on a full disk, or is killed, leaves
/// the file as it was. SaveWideTextToFile gives the number of characters that the encoding lacks, written as "?".
qint64 SaveWideTextToFile(const QString& fileName, const QString& text, TNvTextFileEncoding encoding, bool writeBOM);
void SaveStringToFile(const QString& fileName, QByteArrayView bytes);

/// Appends to a log in UTF-8, emptying it first when it would reach a limit above 0. Failures are swallowed.
void AppendToLogFile(const QString& fileName, const QString& text, int maxKB = 0);

/// In stored settings "$$$FILE$$$=" and a file name stand for a long text kept in that file.
bool IsFileReference(const QString& stored);
QString FileReferenceName(const QString& stored);
/// The text itself, or a reference to a new file in the folder when its UTF-8 form is longer than maxLength.
QString StoreLongText(const QString& text, const QString& folder, const QString& baseName, int maxLength,
                      const QString& extension);
QString LoadStoredText(const QString& stored, bool isUTF8 = true);

} // namespace morvane
