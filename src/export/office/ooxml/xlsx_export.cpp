/*
 * Turns the exported records into a workbook with one sheet. BeginDocument sets up the sheet, the
 * style table and the styles of the columns, and writes the header lines; the caption row and the
 * data rows then go to the sheet one at a time, each cell with an index into the style table.
 * Column widths grow along the way as texts are measured. Pack adds the footer and only then
 * writes the parts, because the styles, the widths and the sheet's size are not final before the
 * last row.
 */
#include "export/office/ooxml/xlsx_export.h"

#include "export/base/text_metrics.h"
#include "export/office/ooxml/ooxml_package.h"
#include "export/office/ooxml/xlsx_sheet.h"
#include "export/office/spreadsheet_values.h"

namespace morvane {
namespace {

constexpr int kCellPaddingPixels = 5;
// In characters, the unit of column widths; Excel allows no wider column.
constexpr int kWidestColumn = 255;

void AddProperties(TZipWriter& zip, const QString& sheetName) {
    TOfficeXml app = StartAppProperties();
    AddLeaves(app, {{"Application", "Microsoft Excel"}, {"DocSecurity", "0"}, {"ScaleCrop", "false"}});
    // The size counts the variants that follow, here a name and its number of sheets, and must
    // change with them.
    app.Start("HeadingPairs").Start("vt:vector", {{"size", 2}, {"baseType", "variant"}});
    app.Start("vt:variant")
        .Leaf("vt:lpstr", "Worksheets")
        .End()
        .Start("vt:variant")
        .Leaf("vt:i4", "1")
        .End()
        .End()
        .End();
    app.Start("TitlesOfParts")
        .Start("vt:vector", {{"size", 1}, {"baseType", "lpstr"}})
        .Leaf("vt:lpstr", sheetName)
        .End()
        .End();
    AddLeaves(app, {{"Company", ""},
                    {"LinksUpToDate", "false"},
                    {"SharedDoc", "false"},
                    {"HyperlinksChanged", "false"},
                    {"AppVersion", "12.0000"}});
    zip.Add("docProps/app.xml", app.Finish());
    AddCoreProperties(zip, {{"dc:creator", "User"}, {"cp:lastModifiedBy", "User"}}, "2006-10-02T04:59:59Z",
                      "2006-10-02T05:00:35Z");
}

} // namespace

TDocExportXlsx::TDocExportXlsx() = default;
TDocExportXlsx::~TDocExportXlsx() = default;

void TDocExportXlsx::BeginDocument() {
    sheet_ = std::make_unique<TXlsxSheet>(Columns().Count());
    // The table takes over the header, footer, caption and data styles at this point, so a later
    // change to those options does not reach their fixed formats. It must exist before
    // BuildColumnStyles, which asks it for indexes.
    styles_.emplace(XlsxOptions);
    BuildColumnStyles();
    // With no widths, Measure returns at once and the sheet is packed without column widths.
    widths_.assign(AutoCalcColWidth ? Columns().size() : 0, 0);
    recordIndex_ = 0;
    WriteLines(Header, TXlsxStyleTable::kHeader, XlsxOptions.HeaderStyle);
}

void TDocExportXlsx::ReleaseDocument() {
    sheet_.reset();
}

void TDocExportXlsx::BuildColumnStyles() {
    const auto& strips = XlsxOptions.StripStylesList;
    columnStyles_.assign(XlsxOptions.StripStyleType == stRow ? std::max<size_t>(strips.size(), 1) : 1, {});
    for (qint64 line = 0; line < std::ssize(columnStyles_); ++line) {
        for (const TDocExportColumn& column : Columns()) {
            const auto strip = StripIndex(XlsxOptions.StripStyleType, strips.size(), line, column.Index);
            TXlsxCellStyle style = strip ? strips[*strip] : XlsxOptions.DataStyle;
            // The column's own format code replaces the one set in the strip or data style.
            style.NumberFormat = SpreadsheetFormatCode(column, Formats);
            columnStyles_[line].push_back({style, styles_->XfIndex(style)});
        }
    }
}

void TDocExportXlsx::Measure(int column, const QString& text, const TExportFont& font) {
    if (column >= std::ssize(widths_))
        return;
    // Widths are counted in digits of the default cell font, measured once for the whole run,
    // whatever font the text itself has.
    static const int digit = DisplayTextWidth(u"0", TXlsxCellStyle().Font);
    // Rounds up to whole characters: a text of 50 pixels with digits of 7 gives (50 + 5 + 6) / 7 =
    // 8.
    const int characters = (DisplayTextWidth(text, font) + kCellPaddingPixels + digit - 1) / digit;
    // The present width is the lower bound, so a column only grows. Widths start at 0 and stop at
    // kWidestColumn, which keeps the bounds in order.
    widths_[column] = std::clamp(characters, widths_[column], kWidestColumn);
}

// Each line is a row with a single cell in column A, and so it can widen the first column.
void TDocExportXlsx::WriteLines(const QStringList& lines, int xf, const TXlsxCellStyle& style) {
    for (const QString& line : lines) {
        sheet_->StartRow(1);
        sheet_->AddText(FitCellText(line), xf);
        sheet_->EndRow();
        Measure(0, line, style.Font);
    }
}

void TDocExportXlsx::WriteCaptionRow() {
    sheet_->StartRow(Columns().Count());
    for (const TDocExportColumn& column : Columns()) {
        sheet_->AddText(FitCellText(column.Caption), TXlsxStyleTable::kCaption);
        Measure(column.Index, column.Caption, XlsxOptions.CaptionRowStyle.Font);
    }
    sheet_->EndRow();
}

void TDocExportXlsx::WriteDataRow() {
    // Whatever can refuse the row comes first, so that the sheet never ends in half of one.
    const std::vector<TColumnStyle>* styles = &columnStyles_[size_t(recordIndex_++) % columnStyles_.size()];
    std::vector<TColumnStyle> changed;
    for (const TDocExportCol& cell : Row()) {
        // The record index has already moved on, so the message counts records from 1.
        if (!AutoTruncateValue && cell.Data.size() > kMaxCellTextLength)
            CheckCellText(cell.Data, {FileName, recordIndex_, Columns()[cell.ColumnIndex].Name});
        if (OnGetDataParams) {
            const TColumnStyle& usual = (*styles)[cell.ColumnIndex];
            TXlsxCellStyle style = usual.style;
            bool useStyle = false;
            // The row is not started yet, hence the + 1. It is the row of the sheet and not of the
            // data: after one header line and a caption row the first record is in row 3.
            OnGetDataParams(cell.ColumnIndex + 1, sheet_->RowCount() + 1, style, useStyle);
            // Cells are appended in the order of Row() but looked up by ColumnIndex below, so the
            // row must hold its cells in column order. Changes made without `useStyle` are dropped
            // with the copy.
            changed.push_back(useStyle ? TColumnStyle{style, styles_->XfIndex(style)} : usual);
        }
    }
    if (OnGetDataParams)
        styles = &changed;

    sheet_->StartRow(Columns().Count());
    for (const TDocExportCol& cell : Row()) {
        const auto& [style, xf] = (*styles)[cell.ColumnIndex];
        // A value that gives no number becomes a text. The decimal is passed along so that its
        // digits can be written without a detour through the double.
        if (const auto number = SpreadsheetNumber(cell.Value(), Columns()[cell.ColumnIndex]))
            sheet_->AddNumber(*number, xf, cell.Value().GetIf<TDecimal>());
        else
            sheet_->AddText(FitCellText(PlainCellText(cell)), xf);
        Measure(cell.ColumnIndex, cell.Data, style.Font);
    }
    sheet_->EndRow();
}

void TDocExportXlsx::AddWorkbook(TZipWriter& zip, const QString& sheetName) const {
    TOfficeXml xml = StartOoxmlPart("workbook", {{"xmlns", OoxmlName("/spreadsheetml/2006/main")},
                                                 {"xmlns:r", OoxmlName("/officeDocument/2006/relationships")}});
    xml.Element("fileVersion", {{"lastEdited", 4}, {"lowestEdited", 4}, {"rupBuild", 4017}});
    xml.Element("workbookPr", {{"defaultThemeVersion", 123820}}).Start("bookViews");
    xml.Element("workbookView", {{"xWindow", 120}, {"yWindow", 105}, {"windowWidth", 14175}, {"windowHeight", 7365}})
        .End();
    // The id must be that of the worksheet in the relationships that Pack writes.
    xml.Start("sheets").Element("sheet", {{"name", sheetName}, {"sheetId", 1}, {"r:id", "rId1"}}).End();
    xml.Element("calcPr", {{"calcId", 122211}}).Element("webPublishing", {{"codePage", 1251}});
    zip.Add("xl/workbook.xml", xml.Finish());
}

void TDocExportXlsx::Pack(TZipWriter& zip) {
    // After a failure on a full sheet another row would only raise again, so the footer is left
    // out and the rows so far can still be packed. Without a failure, a footer that does not fit
    // raises from StartRow.
    if (!(Failed() && sheet_->IsFull()))
        WriteLines(Footer, TXlsxStyleTable::kFooter, XlsxOptions.FooterStyle);

    const QString sheetName = SheetName.isEmpty() ? "sheet1" : SheetName;
    static const QRegularExpression unfitForPartName("[^A-Za-z0-9]");
    // "Sales 2024" is stored as "worksheets/Sales_2024.xml", while the workbook shows the name
    // unchanged. The content type, the relationship and the part itself must all use this one
    // path; the relationship has it relative to "xl/".
    const QString sheetFile = "worksheets/" + QString(sheetName).replace(unfitForPartName, "_") + ".xml";
    AddContentTypes(zip, {{"/xl/theme/theme1.xml", "officedocument.theme"},
                          {"/xl/styles.xml", "officedocument.spreadsheetml.styles"},
                          {},
                          {"/xl/workbook.xml", "officedocument.spreadsheetml.sheet.main"},
                          {"/docProps/app.xml", "officedocument.extended-properties"},
                          {"/xl/" + sheetFile, "officedocument.spreadsheetml.worksheet"},
                          {"/xl/sharedStrings.xml", "officedocument.spreadsheetml.sharedStrings"},
                          {"/docProps/core.xml", "package.core-properties"}});
    AddRootRelationships(zip, "xl/workbook.xml");
    AddProperties(zip, sheetName);
    AddRelationships(zip, "xl/_rels/workbook.xml.rels",
                     {{"rId3", "styles", "styles.xml"},
                      {"rId1", "worksheet", sheetFile},
                      {"rId4", "sharedStrings", "sharedStrings.xml"}});
    AddWorkbook(zip, sheetName);
    zip.Add("xl/styles.xml", styles_->ToXml());
    sheet_->Pack(zip, "xl/" + sheetFile, widths_);
}

} // namespace morvane
