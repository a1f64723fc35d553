/// Writes the records as a ruled table of a PDF document.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/writers/pdf/pdf_table.h"

namespace morvane {

class TDocExportPDF : public TDocExportFormatText {
public:
    TPDFOptions Options;
    /// Spreads a text that is wider than its column over several lines.
    bool AutoBreakString = true;
    /// Of the font, only the colour counts.
    TGetCellParamsEvent OnGetCellParams;

    TWriterTraits Traits() const override { return {.TakesFormats = true, .TakesWidths = true, .TakesAligns = true}; }

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void EndExport() override;

private:
    std::optional<TPDFTable> table_;
};

} // namespace morvane
