/*
 * Streams the sheet row by row into the body that TDocExportODF holds. BeginDocument opens the
 * table and writes the header, WriteCaptionRow and WriteDataRow add one row per call, and EndBody
 * writes the footer before it closes the table, so header and footer are rows of the sheet too.
 * Cells refer to styles by name, and AddStyles declares those names.
 */
#include "export/office/odf/ods_export.h"

namespace morvane {
namespace {

void AddFixedStyle(TOfficeXml& xml, const char* name, const char* family, const char* element,
                   const TXmlAttributes& properties = {}) {
    xml.Start("style:style", {{"style:name", name}, {"style:family", family}}).Element(element, properties).End();
}

} // namespace

void TDocExportODS::Execute() {
    if (SheetName.isEmpty())
        throw EError("Sheet name is not defined");
    TDocExportODF::Execute();
}

void TDocExportODS::BeginDocument() {
    // Creates the body that StartTable and WriteLines write to, so it has to come first.
    TDocExportODF::BeginDocument();
    recordIndex_ = 0;
    StartTable({{"table:name", SheetName}, {"table:style-name", "DefaultTableStyle"}});
    WriteLines("Header", Header);
}

void TDocExportODS::StartRow() {
    Body().Start("table:table-row", {{"table:style-name", "DefaultRowStyle"}});
}

void TDocExportODS::WriteCell(const char* styleName, const QStringList& lines) {
    Body().Start("table:table-cell", {{"table:style-name", styleName}, {"office:value-type", "string"}});
    for (const QString& line : lines)
        AddParagraph(line);
    Body().End();
}

// All lines share one cell, each as a paragraph of its own; an empty list leaves no row at all.
void TDocExportODS::WriteLines(const char* styleName, const QStringList& lines) {
    if (lines.isEmpty())
        return;
    StartRow();
    WriteCell(styleName, lines);
    Body().End();
}

void TDocExportODS::WriteCaptionRow() {
    StartRow();
    for (const TDocExportColumn& column : Columns())
        WriteCell("CaptionRow", {column.Caption});
    Body().End();
}

void TDocExportODS::WriteDataRow() {
    StartRow();
    for (const TDocExportCol& cell : Row()) {
        // recordIndex_ is raised only after the row, so the first record asks with index 0.
        // Without a strip the cell gets "DataStyle".
        const auto strip =
            StripIndex(ODSOptions.StripStyle, ODSOptions.StripStylesList.size(), recordIndex_, cell.ColumnIndex);
        Body()
            .Raw(R"(<table:table-cell office:value-type="string" table:style-name=")")
            .Text(ODFDataStyleName(strip))
            .Raw("\">");
        XmlLosses().Note(cell, PlainCellText(cell));
        AddParagraph(PlainCellText(cell));
        Body().Raw("</table:table-cell>\r\n");
    }
    Body().End().Flush();
    ++recordIndex_;
}

void TDocExportODS::EndBody() {
    WriteLines("Footer", Footer);
    Body().End();
}

// Table, row and column styles go only into the automatic set, the cell styles into both.
void TDocExportODS::AddStyles(TOfficeXml& xml, bool automatic) const {
    if (automatic) {
        AddFixedStyle(xml, "DefaultTableStyle", "table", "style:table-properties",
                      {{"table:display", "true"}, {"style:writing-mode", "lr-tb"}});
        AddFixedStyle(xml, "DefaultRowStyle", "table-row", "style:table-row-properties");
        AddFixedStyle(xml, "DefaultColumnStyle", "table-column", "style:table-column-properties");
    }
    AddDefaultSpreadsheetCellStyle(xml);
    for (const auto& [name, style] : ODSOptions.NamedStyles())
        AddSpreadsheetCellStyle(xml, name, style);
}

} // namespace morvane
