/// Small routines that several writers and option pages share.
#pragma once

#include "platform/color.h"
#include "platform/text/quoting.h"

#include <QStringList>

#include <optional>

namespace morvane {

/// Six upper-case hexadecimal digits: red, green, blue.
QString ColorToRGBHex(TColor color);
/// The colour that 0xRRGGBB spells.
constexpr TColor ColorFromRGB(int rgb) {
    return MakeColor(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

/// One-character options as text: the character itself from "!" to code 127, otherwise "#" and its code.
QString ExportCharToText(QChar character);
/// Character 0 for a text that spells none.
QChar ExportTextToChar(const QString& text);
QChar GetListSeparator();

/// "report.html", 3, 2 gives "report03.html".
QString NumberedFileName(const QString& fileName, qint64 number, int digits);
/// `extension` includes its point.
QString WithExtension(const QString& fileName, const QString& extension);

/// The value of the "name=value" line with that name, in any case. Where a name has several lines, `occurrence`
/// counts them from 0, and the last serves for any beyond.
std::optional<QString> FindListValue(const QStringList& lines, const QString& name, int occurrence = 0);

/// At most `length` code units, and one less where the cut would part a surrogate pair.
QStringView LeftWholeCharacters(QStringView text, qsizetype length);

/// For AppendEscaped: the entities of the ampersand, the angle brackets and the double quote.
constexpr const char16_t* MarkupEntity(char16_t unit) {
    switch (unit) {
    case u'&': return u"&amp;";
    case u'>': return u"&gt;";
    case u'<': return u"&lt;";
    case u'"': return u"&quot;";
    default: return nullptr;
    }
}

/// Control characters other than tab, LF and CR, and the two non-characters: XML cannot hold them in any form.
constexpr bool IsForbiddenInXml(char16_t unit) {
    return unit < 0x20 ? unit != u'\t' && unit != u'\n' && unit != u'\r' : unit >= 0xFFFE;
}

/// The text with CR LF and CR as LF.
QString WithLineFeeds(QString text);

} // namespace morvane
