/*
 * Lists the worksheets of an .xls workbook and opens one as a cell stream.
 */
#pragma once

// Excel 97-2003 workbooks (BIFF8).

#include "import/readers/excel/sheet_reader.h"

namespace morvane {

QStringList ListXlsSheets(const QString& fileName);
std::unique_ptr<ISheetCells> OpenXlsSheet(const QString& fileName, const QString& sheetName);

} // namespace morvane
