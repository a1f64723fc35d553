/// Writes a Word 2007 document that holds one table.
#pragma once

#include "export/office/package/zipped_document.h"
#include "export/options/office_names.h"

namespace morvane {

// Describes a Word table and keeps the state of writing it. A style says how one kind of cell
// looks, the options gather these styles with the one border that all bordered cells share, and
// the writer turns them into markup, collecting rows from BeginDocument until Pack.
struct TDocxCellStyle {
    TExportFont Font{"Calibri", 11};
    bool UseBackground = false;
    TColor BackgroundColor = clWhite;
    bool UseHighlight = false;
    TMSHighlightColor HighlightColor = hcNone;
    TMSCellAlignment Alignment = caLeft;
};

struct TDocxBorder {
    TDocxBorderStyle Style = dbsSingle;
    TColor Color = clBlack;
};

struct TDocExportDocxOptions {
    TDocxCellStyle HeaderStyle;
    TDocxCellStyle CaptionRowStyle;
    TDocxCellStyle DataStyle;
    TDocxCellStyle FooterStyle;
    TStripType StripStyleType = stNone;
    std::vector<TDocxCellStyle> StripStylesList;
    /// Header and footer lines never have one.
    bool UseBorder = false;
    TDocxBorder Border;
    TDocExportPageOrientation PageOrientation = poPortrait;
};

class TDocExportDocx : public TDocExportZipped {
public:
    TDocExportDocxOptions DocxOptions;

protected:
    void BeginDocument() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void Pack(TZipWriter& zip) override;
    void ReleaseDocument() override { rows_.reset(); }

private:
    /// A cell's markup up to its text.
    QByteArray CellStart(const TDocxCellStyle& style, bool bordered) const;
    void WriteRow(int cellCount, const std::function<void(int column)>& writeCell);
    void WriteCell(const QByteArray& start, QStringView text);
    void WriteLines(const QStringList& lines, const TDocxCellStyle& style);

    // Exists from BeginDocument to ReleaseDocument and holds rows alone, without the table around
    // them.
    std::optional<TSpooledPart> rows_;
    // What CellStart gives for DataStyle, and below for each strip in list order.
    QByteArray dataCell_;
    QByteArrayList stripCells_;
    // 0 while the first data row is written.
    qint64 recordIndex_ = 0;
};

} // namespace morvane
