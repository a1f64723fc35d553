#pragma once

#include <QStringList>

namespace morvane {

/// The kinds of file that the program writes and reads, with their extensions and dialog filters.
enum TFileType {
    fileXLS,
    fileXLSX,
    fileMDB,
    fileACCDB,
    fileDOC,
    fileDOCX,
    fileRTF,
    fileHTML,
    filePDF,
    fileTXT,
    fileCSV,
    fileDIF,
    fileSLK,
    fileTEX,
    fileXML,
    fileDBF,
    fileODS,
    fileODT,
    fileLOG,
    fileDLL,
    fileJSON
};

/// Without the dot.
QString GetFileTypeExtension(TFileType type);
/// Filters are pairs of a description and its patterns, all separated by "|".
QString GetFileTypeFilter(TFileType type, bool withAllFiles = false);
/// Ignores case; raises "Unknown file extension".
TFileType FileTypeFromExtension(const QString& extension);

struct TFileDialogFilterItem {
    QString Description;
    /// Without dots.
    QString Extension;
    QStringList Extensions;
};

/// "CSV files (*.csv, *.txt)|*.csv;*.txt", and so on for every item.
QString BuildFileFilter(const QList<TFileDialogFilterItem>& items);

} // namespace morvane
