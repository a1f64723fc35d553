#include "core/storage/xml_storage.h"

#include "core/io/files.h"
#include "core/text/lines.h"
#include "platform/files/file.h"

namespace morvane {
namespace {

// The file stays pure ASCII, so that it reads the same under every locale.
QString EscapeNonAscii(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t code = text[index].unicode();
        if (code < 0x80) {
            result += text[index];
            continue;
        }
        if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(QChar(code), text[++index]);
        result += "&#" + QString::number(code) + u';';
    }
    return result;
}

// A reader turns these three into blanks where an attribute holds them as they are.
QString EscapeAttribute(const QString& value) {
    return XMLEscape(value).replace(u'\t', "&#9;").replace(u'\n', "&#10;").replace(u'\r', "&#13;");
}

// Readers drop the blanks and line breaks at either end of an element's text, which stand there for the layout; those
// of the value itself are written as references, so that a header's empty first line and trailing blanks come back.
QString EscapeValue(QStringView value) {
    const auto isBlank = [](QChar character) { return character <= u' '; };
    const qsizetype start = std::find_if_not(value.begin(), value.end(), isBlank) - value.begin();
    const qsizetype end =
        value.size() - (std::find_if_not(value.rbegin(), value.rend() - start, isBlank) - value.rbegin());
    const auto references = [](QStringView blanks) {
        QString text;
        for (const QChar character : blanks)
            text += "&#" + QString::number(character.unicode()) + u';';
        return text;
    };
    return references(value.first(start)) + XMLEscape(value.sliced(start, end - start)) + references(value.sliced(end));
}

void AppendElement(QString& xml, const TStorageItem& item, int depth) {
    const QString indentation(2 * depth, u' ');
    const QString name = EscapeNonAscii(item.Name());
    xml += indentation + u'<' + name;
    for (const TStorageItemProperty& property : item.Properties())
        xml += u' ' + EscapeNonAscii(property.Name) + "=\"" + EscapeAttribute(property.Value) + u'"';
    xml += (item.IsEmpty() ? "/>" : ">") + kLineBreak;
    if (item.IsEmpty())
        return;
    xml += EscapeValue(item.Value());
    for (const TStorageItem& child : item.Children())
        AppendElement(xml, child, depth + 1);
    xml += indentation + "</" + name + u'>' + kLineBreak;
}

} // namespace

QString XMLEscape(QStringView text) {
    return EscapeNonAscii(text.toString().toHtmlEscaped());
}

QByteArray StorageToXML(const TStorageItem& root) {
    QString xml;
    AppendElement(xml, root, 0);
    return xml.toLatin1();
}

void TXMLStorer::Store(const TStorageItem& root) {
    if (const QString folder = ExtractFilePath(fileName_); !folder.isEmpty())
        CreateFolders(folder);
    ReplaceFile(fileName_, StorageToXML(root), TFileAccess::Private);
}

void TRealXMLRestorer::Restore(TStorageItem& root) {
    try {
        root = StorageFromXML(ReadWholeFile(fileName_));
    } catch (const EFileError&) {
        throw EInvalidXML();
    }
}

void StoreToXMLFile(const IStorable& object, const QString& fileName, const QString& rootName) {
    TStorageItem root(rootName);
    object.Store(root);
    TXMLStorer(fileName).Store(root);
}

void RestoreFromXMLFile(IStorable& object, const QString& fileName) {
    TStorageItem root;
    TRealXMLRestorer(fileName).Restore(root);
    object.Restore(root);
}

} // namespace morvane
