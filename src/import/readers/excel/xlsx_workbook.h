#pragma once

// Workbooks of Excel 2007 and later. Their parts are parsed as they are inflated; none is written to disk.

#include "import/readers/excel/sheet_reader.h"

namespace morvane {

QStringList ListXlsxSheets(const QString& fileName);
std::unique_ptr<ISheetCells> OpenXlsxSheet(const QString& fileName, const QString& sheetName);

} // namespace morvane
