/// The records of a sheet's merged cells and hyperlinks.
#pragma once

#include "export/office/xls/biff_records.h"
#include "export/office/xls/xls_items.h"

namespace morvane {

void AddMergedCells(TBiffRecords& out, const std::vector<TxlsMergedCells>& ranges);
void AddHyperlinks(TBiffRecords& out, const std::vector<TxlsHyperlink>& links);

} // namespace morvane
