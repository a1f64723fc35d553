/*
 * Works out the file and table names of export items. File names are made from a base and the
 * format's extension, with a number added while the result is already taken; under Access the
 * items share one file and differ by table name.
 */
#include "wizard/export/item_names.h"

#include "core/io/files.h"
#include "jobs/export/export_items.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

QString BaseNameOf(const QString& sourceName) {
    return MakeItemFileName(sourceName, {}, {});
}

// Case is ignored: with base "orders", extension ".csv" and "Orders.csv" and "orders01.csv" taken,
// the result is "orders02.csv".
QString FirstFreeName(const QString& base, const QString& extension, const QStringList& taken) {
    QString name = base + extension;
    for (int number = 1; taken.contains(name, Qt::CaseInsensitive); ++number)
        name = Format("%s%.2d%s", base, number, extension);
    return name;
}

} // namespace

QString NewItemFileName(const TExportItems& items, const QString& sourceName, int exportType) {
    return FirstFreeName(BaseNameOf(sourceName), GetExportTypeExtension(exportType), items.FileNames());
}

void RenameItemFiles(const TExportItems& items, int oldType, int newType) {
    if (IsAccessExportType(newType))
        return;
    // Starts empty, so only names already given in this pass count. Changing "a.csv" and "a.txt"
    // to ".html" gives "a.html" and "a01.html".
    QStringList taken;
    for (TExportItem* item : items) {
        // Under Access all items carried the database's name, which says nothing about any of them.
        const QString base =
            IsAccessExportType(oldType) ? BaseNameOf(item->GetDisplayName()) : ChangeFileExt(item->FileName, {});
        item->FileName = FirstFreeName(base, GetExportTypeExtension(newType), taken);
        taken.append(item->FileName);
    }
}

void AssignAccessTargets(const TExportItems& items, const QString& databaseFileName) {
    for (TExportItem* item : items) {
        item->FileName = databaseFileName;
        // A name set earlier is kept. An empty one is filled from the display name, so
        // "dbo.orders" becomes "dbo_orders".
        if (item->TableName.isEmpty())
            item->TableName = item->GetDisplayName().replace(u'.', u'_');
    }
}

} // namespace morvane
