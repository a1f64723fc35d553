/// What a cell of Excel's two formats can hold, and how it is shown.
#pragma once

#include "export/base/export_columns.h"

namespace morvane {

inline constexpr qsizetype kMaxCellTextLength = 32767;

/// The number that stands for a cell's value. Nothing when only its text can be written: for more digits than a
/// spreadsheet keeps, and for days before 1 March 1900, which spreadsheets count in different ways.
std::optional<double> SpreadsheetNumber(const TValue& value, const TDocExportColumn& column);

/// The text if it fits a cell; else its start, or the error "String too large!".
QStringView FitCellText(const QString& text, bool truncate);

/// The column's mask as a spreadsheet's format code; empty for the general format.
QString SpreadsheetFormatCode(const TDocExportColumn& column, const TDocExportFormats& formats);

} // namespace morvane
