/*
 * Passes the records on to a TPDFTable, which lives from BeginExport to EndExport and does all the
 * layout. Columns are placed before the header and any row.
 */
#include "export/writers/pdf/pdf_export.h"

namespace morvane {

void TDocExportPDF::BeginExport() {
    TDocExportFormatText::BeginExport();
    table_.emplace(Writer().Stream(), Options, AutoBreakString);
    table_->PlaceColumns(Columns(), AllowCaptions);
    table_->WriteHeader(Header);
}

void TDocExportPDF::WriteCaptionRow() {
    QStringList captions;
    for (const TDocExportColumn& column : Columns())
        captions.append(column.Caption);
    table_->WriteCaptions(captions);
}

void TDocExportPDF::WriteDataRow() {
    std::vector<TPDFCell> cells;
    TCellParams params;
    for (const TDocExportCol& cell : Row()) {
        // Set afresh for each cell, so what the handler changes for one does not carry over to the
        // next.
        params.Align = Columns()[cell.ColumnIndex].ColAlign;
        params.Font.Color = Options.DataFont.Color();
        params.Background = clWhite;
        if (OnGetCellParams)
            OnGetCellParams(RecordCounter(), cell.ColumnIndex, PlainCellText(cell), params);
        cells.push_back({PlainCellText(cell), params.Align, params.Font.Color, params.Background});
    }
    table_->WriteRecord(cells);
}

void TDocExportPDF::EndExport() {
    table_->Finish(Footer);
    // The count is read after the footer is written, which can lose characters too, and before the
    // table goes.
    NoteLostCharacters(table_->LostCharacterCount());
    table_.reset();
    TDocExportFormatText::EndExport();
}

} // namespace morvane
