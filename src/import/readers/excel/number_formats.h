#pragma once

#include "platform/data/value.h"

#include <unordered_map>

namespace morvane {

/// A workbook's number formats and date system. Excel stores dates as numbers: only a cell's format tells them apart.
class TWorkbookNumberFormats {
public:
    void SetUses1904(bool uses1904) { uses1904_ = uses1904; }
    void DefineFormat(int formatId, QStringView code);
    /// Cell styles are numbered in the order in which they are added.
    void AddCellStyle(int formatId) { formatOfStyle_.push_back(formatId); }

    /// The date, time, whole number or double that a number in a cell of that style stands for.
    TValue CellValue(double number, size_t style) const;

private:
    bool IsDateStyle(size_t style) const;
    TValue DateValue(double serial) const;

    bool uses1904_ = false;
    std::unordered_map<int, bool> isDateFormat_;
    std::vector<int> formatOfStyle_;
};

} // namespace morvane
