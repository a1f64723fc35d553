/*
 * Builds the document as a single table whose rows are spooled as they arrive. BeginDocument
 * starts the spool, prepares the markup of data cells and writes the header lines as rows; caption
 * and data rows follow; Pack adds the footer rows and only then puts the table's opening and
 * closing around the spool. CellStart and WriteCell are two halves of one cell: the first leaves
 * w:tc, w:p and w:r open, and the second closes them.
 */
#include "export/office/ooxml/docx_export.h"

#include "export/base/export_routines.h"
#include "export/office/ooxml/docx_parts.h"

namespace morvane {
namespace {

// In twentieths of a point, so 119.6 points. Cells and the table grid both use it and have to
// agree.
constexpr int kColumnWidth = 2392;
constexpr char kRevision[] = "003E55F7";

// Font name, size and colour are written only where they differ from those of a default
// TDocxCellStyle, so a style in Calibri 11 gets neither w:rFonts nor w:sz.
void AddRunProperties(TOfficeXml& xml, const TDocxCellStyle& style) {
    const TExportFont& font = style.Font;
    const TExportFont usual = TDocxCellStyle().Font;
    const auto add = [&](bool applies, const char* element, const TXmlAttributes& attributes = {}) {
        if (applies)
            xml.Element(element, attributes);
    };
    xml.Start("w:rPr");
    add(font.Color != usual.Color, "w:color", {{"w:val", ColorToRGBHex(font.Color)}});
    add(font.Name != usual.Name, "w:rFonts", {{"w:ascii", font.Name}, {"w:hAnsi", font.Name}, {"w:cs", font.Name}});
    // The format counts in half-points: a written size of 14 points gives 28.
    add(font.Size != usual.Size, "w:sz", {{"w:val", WrittenFontSize(font.Size) * 2}});
    add(font.Size != usual.Size, "w:szCs", {{"w:val", WrittenFontSize(font.Size) * 2}});
    add(font.Style.Bold, "w:b");
    add(font.Style.Italic, "w:i");
    add(font.Style.Underline, "w:u", {{"w:val", "single"}});
    add(font.Style.StrikeOut, "w:strike");
    add(style.UseHighlight && style.HighlightColor != hcNone, "w:highlight",
        {{"w:val", GetHighlightColorName(style.HighlightColor)}});
    xml.Element("w:lang", {{"w:val", "en-US"}}).End(false);
}

void AddRunText(TOfficeXml& xml, QStringView text) {
    // Without the attribute a reader may drop the blanks at either end of the text.
    const bool padded = text.startsWith(u' ') || text.endsWith(u' ');
    xml.Raw(padded ? "<w:t xml:space=\"preserve\">" : "<w:t>").Text(text).Raw("</w:t>\r\n");
}

} // namespace

QByteArray TDocExportDocx::CellStart(const TDocxCellStyle& style, bool bordered) const {
    TOfficeXml xml;
    xml.Start("w:tc").Start("w:tcPr").Element("w:tcW", {{"w:w", kColumnWidth}, {"w:type", "dxa"}});
    if (bordered) {
        xml.Start("w:tcBorders");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
            xml.Element(side, {{"w:val", GetDocxBorderStyleName(DocxOptions.Border.Style)},
                               {"w:sz", 4},
                               {"w:space", "0"},
                               {"w:color", ColorToRGBHex(DocxOptions.Border.Color)}});
        }
        xml.End(false);
    }
    // White counts as no background, so such a cell gets no w:shd even when UseBackground is set.
    if (style.UseBackground && style.BackgroundColor != clWhite)
        xml.Element("w:shd",
                    {{"w:val", "clear"}, {"w:color", "auto"}, {"w:fill", ColorToRGBHex(style.BackgroundColor)}});
    xml.End(false).Start("w:p").Start("w:pPr");
    if (style.Alignment != caLeft)
        xml.Element("w:jc", {{"w:val", style.Alignment == caJustify ? "both" : GetHorzAlignName(style.Alignment)}});
    xml.Start("w:rPr").Element("w:lang", {{"w:val", "en-US"}}).End(false).End(false);
    AddRunProperties(xml.Start("w:r", {{"w:rsidR", kRevision}}), style);
    return xml.Take();
}

void TDocExportDocx::WriteCell(const QByteArray& start, QStringView text) {
    TOfficeXml& xml = rows_->Xml().Raw(start);
    // Tabs and line breaks become elements between the pieces. All of it stays in the one run that
    // `start` opened, so the cell's formatting covers every piece.
    ForEachTextPiece(
        text, [&](QStringView piece) { AddRunText(xml, piece); },
        [&](bool isTab) { xml.Raw(isTab ? "<w:tab/>" : "<w:br/>"); });
    xml.Raw("</w:r></w:p></w:tc>");
}

void TDocExportDocx::WriteRow(int cellCount, const std::function<void(int)>& writeCell) {
    rows_->Xml().Raw("<w:tr w:rsidR=\"").Raw(kRevision).Raw("\" w:rsidTr=\"").Raw(kRevision).Raw("\">");
    for (int column = 0; column < cellCount; ++column)
        writeCell(column);
    rows_->Xml().Raw("</w:tr>").Flush();
}

void TDocExportDocx::WriteLines(const QStringList& lines, const TDocxCellStyle& style) {
    // Each line gets a row of its own with a single cell, however many columns the table has.
    for (const QString& line : lines)
        WriteRow(1, [&](int) { WriteCell(CellStart(style, false), line); });
}

void TDocExportDocx::BeginDocument() {
    rows_.emplace();
    recordIndex_ = 0;
    // Data cells reuse this markup for each record, so a style changed after this point does not
    // reach them. stripCells_ keeps the order of StripStylesList, so the index that StripIndex
    // picks fits both.
    dataCell_ = CellStart(DocxOptions.DataStyle, DocxOptions.UseBorder);
    stripCells_.clear();
    for (const TDocxCellStyle& strip : DocxOptions.StripStylesList)
        stripCells_ += CellStart(strip, DocxOptions.UseBorder);
    WriteLines(Header, DocxOptions.HeaderStyle);
}

void TDocExportDocx::WriteCaptionRow() {
    const QByteArray start = CellStart(DocxOptions.CaptionRowStyle, DocxOptions.UseBorder);
    WriteRow(Columns().Count(), [&](int column) { WriteCell(start, Columns()[column].Caption); });
}

void TDocExportDocx::WriteDataRow() {
    WriteRow(Columns().Count(), [this](int column) {
        const auto strip = StripIndex(DocxOptions.StripStyleType, size_t(stripCells_.size()), recordIndex_, column);
        const TDocExportCol& cell = Row()[column];
        XmlLosses().Note(cell, PlainCellText(cell));
        WriteCell(strip ? stripCells_.at(qsizetype(*strip)) : dataCell_, PlainCellText(cell));
    });
    ++recordIndex_;
}

void TDocExportDocx::Pack(TZipWriter& zip) {
    // Footer lines are rows too, so they have to be in the spool before rows_->Pack puts it into
    // the zip.
    WriteLines(Footer, DocxOptions.FooterStyle);
    AddFixedDocxParts(zip);

    TOfficeXml document = StartDocxDocument();
    document.Start("w:tbl").Start("w:tblPr").Element("w:tblStyle", {{"w:val", "TableGrid"}});
    document.Element("w:tblW", {{"w:w", "0"}, {"w:type", "auto"}}).Element("w:tblLook", {{"w:val", "04A0"}}).End(false);
    document.Start("w:tblGrid");
    for (int column = 0; column < Columns().Count(); ++column)
        document.Element("w:gridCol", {{"w:w", kColumnWidth}});
    // The head ends its grid but leaves w:tbl, w:body and w:document open. The tail closes the
    // table, adds an empty paragraph and the section, and then closes the other two.
    rows_->Pack(zip, "word/document.xml", document.End(false), [this](TOfficeXml& tail) {
        AddDocxSection(tail.End(false).Element("w:p"), DocxOptions.PageOrientation);
        tail.End(false).End(false);
    });
}

} // namespace morvane
