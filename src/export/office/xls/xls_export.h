/// Writes an Excel 97-2003 workbook of one or more sheets.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/office/xls/xls_items.h"

namespace morvane {

/// Handlers may change what they are handed by reference. Sheets, rows and columns count from 0.
struct TxlsEvents {
    using TCellEvent = std::function<void(int sheet, QString& text, TxlsFormat& format, int row, int col)>;

    std::function<void(int sheet)> OnBeforeExportSheet, OnAfterExportSheet;
    std::function<void(int sheet, bool& accept, TDocExportRow& row)> OnAdvancedBeforeExportRow;
    std::function<void(int sheet, qint64 recNo)> OnAdvancedExportedRecord;
    /// Asked for every one of the sheet's columns, so that they can fill empty ones.
    TCellEvent OnGetHeaderParams, OnGetFooterParams;
    /// For the columns before StartDataCol.
    TCellEvent OnGetBeforeDataParams;
    std::function<void(int sheet, QString& text, TxlsFormat& format, int col)> OnGetCaptionParams;
    /// Its text is the cell's number format.
    TCellEvent OnGetDataParams;
    std::function<void(int sheet, QString& text, int col)> OnAdvancedGetExportText;
    std::function<void(int sheet, TValue& value, int col)> OnAdvancedGetExportData;
    std::function<void(int sheet, QString& text, QString& numberFormat, TxlsFormat& format, int col)>
        OnGetAggregateParams;
};

class TxlsSheetWriter;
struct TxlsWorkbook;

/// The file is written when the last sheet is complete; after an abort too, but not after a failure.
class TDocExportXLS : public TDocExportFormatText, public TxlsSheetLayout, public TxlsEvents {
public:
    /// While none of them is exported, the writer's own settings make the one sheet.
    std::vector<TxlsSheet> Sheets;
    TxlsPictures Pictures;
    /// A full sheet goes on in a new one, and does not fail.
    bool AutoAddSheet = true;
    /// Cuts a text that is too long for a cell, and does not fail.
    bool AutoTruncateValue = false;
    std::array<TColor, 4> CustomColors{BiffPaletteColor(24), BiffPaletteColor(25), BiffPaletteColor(26),
                                       BiffPaletteColor(27)};

    TWriterTraits Traits() const override { return {.TakesFormats = true, .TakesWidths = true}; }

protected:
    void WriteFile() override;

private:
    std::vector<TxlsSheet> ExportedSheets() const;
    void CheckSource(TxlsSheet& sheet) const;
    void WarnOfRangesPastTheEdge(const TxlsSheet& sheet);
    void ExportSheet(TxlsWorkbook& workbook, TxlsSheet& sheet);
    /// False when the sheet is full, with records left.
    bool ExportRecords(TxlsSheetWriter& writer, TExportCursor& cursor, const TxlsSheet& sheet);
    /// Raises, naming the cell, for a text that no cell holds.
    void CheckRowTexts(TExportCursor& cursor) const;

    qint64 exportedCount_ = 0;
};

} // namespace morvane
