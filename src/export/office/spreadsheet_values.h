/// What a cell of Excel's two formats can hold, and how it is shown.
#pragma once

#include "export/base/export_columns.h"

namespace morvane {

inline constexpr qsizetype kMaxCellTextLength = 32767;

/// The number that stands for a cell's value. Nothing when only its text can be written: for more digits than a
/// spreadsheet keeps, and for days before 1 March 1900, which spreadsheets count in different ways.
std::optional<double> SpreadsheetNumber(const TValue& value, const TDocExportColumn& column);

/// The text if it fits a cell; else its start.
QStringView FitCellText(const QString& text);

/// Where a data cell goes; the row counts the data rows from 1.
struct TCellPlace {
    QString FileName;
    qint64 Row = 0;
    QString Column;
};

/// Raises "String too large!", with the cell's place, for a text that no cell holds.
void CheckCellText(const QString& text, const TCellPlace& place);

/// The column's mask as a spreadsheet's format code; empty for the general format.
QString SpreadsheetFormatCode(const TDocExportColumn& column, const TDocExportFormats& formats);

} // namespace morvane
