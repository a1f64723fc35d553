#pragma once

#include "platform/text/code_page.h"

#include <QStringList>

namespace morvane {

/// The encodings offered wherever a text file is written or read. Templates store the numbers.
enum TNvTextFileEncoding { teAnsi, teUTF8, teUTF16, teUTF32, teOEM, teMAC };
/// What a new export, import or dump item starts with: the encoding of this platform's files. A stored item keeps
/// the one that it names, and one that names none has the code page of the locale, as it always had.
inline constexpr TNvTextFileEncoding kNewItemEncoding = teUTF8;

/// The code page, with teAnsi resolved to that of the user's locale.
int EncodingToCodePage(TNvTextFileEncoding encoding);
/// The code page, with teAnsi as 0.
int EncodingToWindowsCodePage(TNvTextFileEncoding encoding);
/// Whether the encoding holds every character of the text.
bool CanEncode(QStringView text, TNvTextFileEncoding encoding);

/// The warning that a file got "?" for the characters that its encoding lacks.
QString LostCharactersWarning(qint64 count, const QString& fileName, TNvTextFileEncoding encoding);

/// The display names in the order of the values: "ANSI", "UTF8" and so on.
QStringList EncodingNames();
QString GetTextEncodingName(TNvTextFileEncoding encoding);

} // namespace morvane
