/// The names that the wizard gives to the files and Access tables of an export job's items.
#pragma once

#include <QStringList>

namespace morvane {

class TExportItems;

/// A file name for a new item of that source, which no other item has.
QString NewItemFileName(const TExportItems& items, const QString& sourceName, int exportType);
/// Gives every file the new format's extension, and keeps the names apart.
void RenameItemFiles(const TExportItems& items, int oldType, int newType);
/// Directs all items to one Access file, and names the tables that have no name yet.
void AssignAccessTargets(const TExportItems& items, const QString& databaseFileName);

} // namespace morvane
