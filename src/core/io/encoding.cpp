/*
 * Maps each text encoding to its display name and code page through one table, indexed by the
 * enumeration's value. The checks and warnings about characters that an encoding lacks build on
 * the same lookups.
 */
#include "core/io/encoding.h"

#include "core/errors.h"
#include "core/localization/localizer.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

struct TEncodingInfo {
    const char* Name;
    int CodePage;
};

// The rows must keep the order of TNvTextFileEncoding, which also fixes the order of
// EncodingNames.
constexpr TEncodingInfo kEncodings[] = {{"ANSI", kCodePageAnsi},   {"UTF8", kCodePageUtf8}, {"UTF16", kCodePageUtf16},
                                        {"UTF32", kCodePageUtf32}, {"OEM", kCodePageOem},   {"Mac", kCodePageMac}};

const TEncodingInfo& InfoOf(TNvTextFileEncoding encoding) {
    CheckListIndex(encoding, std::ssize(kEncodings));
    return kEncodings[encoding];
}

} // namespace

int EncodingToCodePage(TNvTextFileEncoding encoding) {
    return encoding == teAnsi ? ResolveCodePage(kCodePageAnsi) : InfoOf(encoding).CodePage;
}

int EncodingToWindowsCodePage(TNvTextFileEncoding encoding) {
    return InfoOf(encoding).CodePage;
}

bool CanEncode(QStringView text, TNvTextFileEncoding encoding) {
    const int codePage = EncodingToCodePage(encoding);
    // A Unicode page is accepted without looking at the text; other pages are tried with the text
    // itself.
    return IsUnicodeCodePage(codePage) || CanEncodeInCodePage(text, codePage);
}

QString LostCharactersWarning(qint64 count, const QString& fileName, TNvTextFileEncoding encoding) {
    const QString text = LookupLangString(
        "langLostCharacters", "Warning: %d character(s) that the encoding %s lacks were written to %s as \"?\"");
    // The arguments are passed as count, encoding and file name, so a translated text must keep
    // its placeholders in that order.
    return Format(text, count, GetTextEncodingName(encoding), fileName);
}

QStringList EncodingNames() {
    QStringList names;
    for (const TEncodingInfo& info : kEncodings)
        names.append(info.Name);
    return names;
}

QString GetTextEncodingName(TNvTextFileEncoding encoding) {
    return InfoOf(encoding).Name;
}

} // namespace morvane
