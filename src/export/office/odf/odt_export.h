/// Writes an OpenDocument text: the header lines, one table, the footer lines.
#pragma once

#include "export/office/odf/odf_document.h"

namespace morvane {

struct TDocExportODTOptions : TODFOptions {
    TODFBorder Border{bsODFSolid};
};

/// The last row has styles of its own, so each row is held back until it is known whether another follows.
class TDocExportODT : public TDocExportODF {
public:
    TDocExportODT() : TDocExportODF(TKind::Text) {}

    QString TableName = "Table1";
    TDocExportODTOptions ODTOptions;

    void Execute() override;

protected:
    const TODFOptions& Options() const override { return ODTOptions; }
    void BeginDocument() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void EndBody() override;
    void AddStyles(TOfficeXml& xml, bool automatic) const override;

private:
    void WritePendingRow(bool last);

    std::optional<QStringList> pendingRow_;
    /// Data rows so far, the pending one included.
    qint64 recordCount_ = 0;
    /// The cell styles with a bottom or right border that rows have used.
    QMap<QString, const TODFStyle*> variants_;
};

} // namespace morvane
