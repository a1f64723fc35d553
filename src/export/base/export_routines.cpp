/*
 * Converts colours, single characters, file names and line lists between the forms that exports
 * need. The functions keep no state between calls. ExportCharToText and ExportTextToChar undo each
 * other, and both functions for file names find the extension through ExtensionStart.
 */
#include "export/base/export_routines.h"

#include "platform/text/locale.h"

namespace morvane {
namespace {

/// Where the extension's point is; the length of a name that has none.
qsizetype ExtensionStart(const QString& fileName) {
    const qsizetype point = fileName.lastIndexOf(u'.');
    // A point before the last slash belongs to a folder: "a.b/c" has no extension and gives 5, its
    // length.
    return point > fileName.lastIndexOf(u'/') ? point : fileName.size();
}

} // namespace

QString ColorToRGBHex(TColor color) {
    return QString::asprintf("%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
}

QString ExportCharToText(QChar character) {
    const char16_t code = character.unicode();
    return code >= u'!' && code <= 127 ? QString(character) : "#" + QString::number(code);
}

QChar ExportTextToChar(const QString& text) {
    // This test comes first, so that "#" alone stays itself while "#9" becomes a tab.
    if (text.size() == 1)
        return text.front();
    return text.startsWith(u'#') ? QChar(QStringView(text).mid(1).toUShort()) : QChar();
}

QChar GetListSeparator() {
    const QChar separator = TLocale::System().ListSeparator;
    return separator.isNull() ? u',' : separator;
}

QString NumberedFileName(const QString& fileName, qint64 number, int digits) {
    // A number with more digits is not cut: 123 with two digits gives "report123.html".
    return QString(fileName).insert(ExtensionStart(fileName), QString::number(number).rightJustified(digits, u'0'));
}

QString WithExtension(const QString& fileName, const QString& extension) {
    return fileName.left(ExtensionStart(fileName)) + extension;
}

std::optional<QString> FindListValue(const QStringList& lines, const QString& name, int occurrence) {
    const QString prefix = name + u'=';
    std::optional<QString> value;
    for (const QString& line : lines) {
        if (!line.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Each match replaces the one before, so occurrence 5 over two matching lines ends with
        // the second.
        value = line.mid(prefix.size());
        if (occurrence-- == 0)
            break;
    }
    return value;
}

QStringView LeftWholeCharacters(QStringView text, qsizetype length) {
    if (length >= text.size())
        return text;
    if (length <= 0)
        return {};
    // The length is below the size here, so text[length] exists.
    const bool partsPair = text[length - 1].isHighSurrogate() && text[length].isLowSurrogate();
    return text.first(partsPair ? length - 1 : length);
}

QString WithLineFeeds(QString text) {
    // The pairs go first, or each CR LF would become two line feeds.
    return text.contains(u'\r') ? text.replace("\r\n", "\n").replace(u'\r', u'\n') : text;
}

} // namespace morvane
