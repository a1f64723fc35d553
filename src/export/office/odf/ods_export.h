/// Writes an OpenDocument spreadsheet with one sheet, whose every cell is a text.
#pragma once

#include "export/office/odf/odf_document.h"

namespace morvane {

using TDocExportODSOptions = TODFOptions;

// Supplies the sheet for the package that TDocExportODF builds: the table is opened at the start,
// grows by a row per record and is closed in EndBody.
class TDocExportODS : public TDocExportODF {
public:
    TDocExportODS() : TDocExportODF(TKind::Spreadsheet) {}

    QString SheetName = "Sheet1";
    TDocExportODSOptions ODSOptions;

    void Execute() override;

protected:
    const TODFOptions& Options() const override { return ODSOptions; }
    void BeginDocument() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void EndBody() override;
    void AddStyles(TOfficeXml& xml, bool automatic) const override;

private:
    void StartRow();
    void WriteCell(const char* styleName, const QStringList& lines);
    void WriteLines(const char* styleName, const QStringList& lines);

    // Data rows finished so far, set back to 0 for each document; the choice of strip depends on
    // it.
    qint64 recordIndex_ = 0;
};

} // namespace morvane
