/*
 * Answers questions about kinds of file from one static table: the extension, the dialog filter,
 * and the kind that an extension stands for. The rows follow the order of TFileType, so a value
 * serves as the row index and a row's position is cast back to a value.
 */
#include "core/formats/file_types.h"

#include "core/errors.h"

namespace morvane {
namespace {

const QList<TFileDialogFilterItem>& FileTypes() {
    // A new kind needs its row at the same place as its enumerator; a row put elsewhere gives
    // wrong answers for the kinds around it.
    static const QList<TFileDialogFilterItem> types = {
        {"Microsoft Excel files", "xls"},
        {"Microsoft Excel 2007 files", "xlsx"},
        {"Microsoft Access files", "mdb"},
        {"Microsoft Access 2007 files", "accdb"},
        {"Microsoft Word files", "doc"},
        {"Microsoft Word 2007 files", "docx"},
        {"RTF files", "rtf"},
        {"HTML files", "html", {"htm"}},
        {"PDF files", "pdf"},
        {"Text files", "txt"},
        {"CSV, DSV, TSV files", "csv", {"dsv", "tsv"}},
        {"DIF files", "dif"},
        {"SYLK files", "slk"},
        {"LaTeX files", "tex"},
        {"XML files", "xml"},
        {"DBF files", "dbf"},
        {"OpenDocument Spreadsheet", "ods"},
        {"OpenDocument Text", "odt"},
        {"Log files", "log"},
        {"Application extension", "dll"},
        {"JSON files", "json"},
    };
    return types;
}

const TFileDialogFilterItem& InfoOf(TFileType type) {
    CheckListIndex(type, FileTypes().size());
    return FileTypes()[type];
}

} // namespace

QString GetFileTypeExtension(TFileType type) {
    return InfoOf(type).Extension;
}

QString GetFileTypeFilter(TFileType type, bool withAllFiles) {
    QList<TFileDialogFilterItem> items = {InfoOf(type)};
    if (withAllFiles)
        items.append(TFileDialogFilterItem{"All files", "*"});
    return BuildFileFilter(items);
}

TFileType FileTypeFromExtension(const QString& extension) {
    // Only the main extension is searched: "HTML" is lowered and gives fileHTML, while "htm" is
    // not found and raises.
    const auto found = std::ranges::find(FileTypes(), extension.toLower(), &TFileDialogFilterItem::Extension);
    if (found == FileTypes().end())
        throw EError("Unknown file extension");
    return static_cast<TFileType>(found - FileTypes().begin());
}

QString BuildFileFilter(const QList<TFileDialogFilterItem>& items) {
    QStringList filters;
    for (const TFileDialogFilterItem& item : items) {
        QStringList patterns = {"*." + item.Extension};
        for (const QString& extension : item.Extensions)
            patterns.append("*." + extension);
        // The HTML row gives "HTML files (*.html, *.htm)|*.html;*.htm". An empty list of items
        // gives an empty text.
        filters.append(item.Description + " (" + patterns.join(", ") + ")|" + patterns.join(u';'));
    }
    return filters.join(u'|');
}

} // namespace morvane
