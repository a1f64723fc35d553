/// What the sheets of a workbook share while they are written, and the globals that precede them in the file.
#pragma once

#include "export/office/xls/xls_drawing.h"
#include "export/office/xls/xls_format_table.h"
#include "platform/files/file.h"

namespace morvane {

/// The globals are known only at the end, so the sheets wait in a spool. Only the string table grows in memory.
struct TxlsWorkbook {
    TxlsWorkbook(const TxlsPictures& pictures, bool truncateTexts) : Strings(truncateTexts), Drawings(pictures) {}

    /// The sheet's records follow in SheetStream. A title is made fit for Excel, and unique. Gives the sheet's index.
    int BeginSheet(QString title);
    void Save(const QString& fileName, const std::array<TColor, 4>& customColors);

    const std::unique_ptr<TOutputFile> SheetStream = CreateSpoolFile();
    TxlsFormatTable Formats;
    TsstStrings Strings;
    TxlsDrawingGroup Drawings;

private:
    TBiffRecords Globals(const std::array<TColor, 4>& customColors, qint64 sheetsStart) const;

    QStringList titles_;
    QList<qint64> positions_;
};

} // namespace morvane
