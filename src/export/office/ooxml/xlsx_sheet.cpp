#include "export/office/ooxml/xlsx_sheet.h"

#include "export/base/export_routines.h"
#include "export/office/ooxml/ooxml_package.h"
#include "platform/data/value.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

constexpr int kMaxColumns = 16'384;
constexpr int kMaxRows = 1'048'576;

/// "A" to "Z", then "AA".
QByteArray ColumnLetters(int column) {
    return (column < 26 ? QByteArray() : ColumnLetters(column / 26 - 1)) + char('A' + column % 26);
}

bool LooksLikeEscape(QStringView text) {
    const auto isHex = [](QChar digit) { return digit.unicode() < 0x80 && std::isxdigit(digit.unicode()); };
    return text.size() >= 7 && text[1] == u'x' && text[6] == u'_' && std::ranges::all_of(text.sliced(2, 4), isHex);
}

/// What XML cannot hold is spelt "_xHHHH_", and so is the underscore of a text that looks like that.
void AddCellText(TOfficeXml& xml, QStringView text) {
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.utf16()[i];
        if (IsForbiddenInXml(unit) || (unit == u'_' && LooksLikeEscape(text.sliced(i)))) {
            xml.Text(text.sliced(copied, i - copied)).Text(Format("_x%.4x_", int(unit)));
            copied = i + 1;
        }
    }
    xml.Text(text.sliced(copied));
}

} // namespace

TXlsxSheet::TXlsxSheet(int columnCount) {
    if (columnCount > kMaxColumns)
        throw EError(Format("An Excel sheet cannot have more than %d columns", kMaxColumns));
    for (int column = 0; column < std::max(columnCount, 1); ++column)
        columnLetters_ += ColumnLetters(column);
}

bool TXlsxSheet::IsFull() const {
    return rowCount_ == kMaxRows;
}

void TXlsxSheet::StartRow(int cellCount) {
    if (IsFull())
        throw EError(Format("An Excel sheet cannot have more than %d rows", kMaxRows));
    rowNumber_.setNum(++rowCount_);
    column_ = 0;
    widestRow_ = std::max(widestRow_, cellCount);
    rows_.Xml().Raw("<row r=\"").Raw(rowNumber_).Raw("\" spans=\"1:").Number(std::max(cellCount, 1)).Raw("\">");
}

void TXlsxSheet::StartCell(int xf) {
    rows_.Xml().Raw("<c r=\"").Raw(columnLetters_.at(column_++)).Raw(rowNumber_).Raw("\" s=\"").Number(xf);
}

void TXlsxSheet::AddText(QStringView text, int xf) {
    StartCell(xf);
    if (text.isEmpty()) {
        rows_.Xml().Raw("\"/>\r\n");
        return;
    }
    rows_.Xml().Raw("\" t=\"s\"><v>").Number(stringCount_++).Raw("</v>\r\n</c>\r\n");
    AddCellText(strings_.Xml().Raw("<si><t xml:space=\"preserve\">"), text);
    strings_.Xml().Raw("</t>\r\n</si>\r\n");
}

void TXlsxSheet::AddNumber(double number, int xf) {
    StartCell(xf);
    number_.resize(0);
    AppendDouble(number_, number);
    rows_.Xml().Raw("\"><v>").Text(number_).Raw("</v>\r\n</c>\r\n");
}

void TXlsxSheet::EndRow() {
    rows_.Xml().Raw("</row>\r\n").Flush();
    strings_.Xml().Flush();
}

void TXlsxSheet::Pack(TZipWriter& zip, const QString& sheetPart, const std::vector<int>& widths) {
    const QString spreadsheet = OoxmlName("/spreadsheetml/2006/main");
    TOfficeXml strings =
        StartOoxmlPart("sst", {{"xmlns", spreadsheet}, {"count", stringCount_}, {"uniqueCount", stringCount_}});
    strings_.Pack(zip, "xl/sharedStrings.xml", strings);

    TOfficeXml sheet = StartOoxmlPart(
        "worksheet", {{"xmlns", spreadsheet}, {"xmlns:r", OoxmlName("/officeDocument/2006/relationships")}});
    const QString lastCell = columnLetters_[widestRow_ - 1] + rowNumber_;
    sheet.Element("dimension", {{"ref", rowCount_ == 0 ? "A1" : "A1:" + lastCell}});
    sheet.Start("sheetViews")
        .Start("sheetView", {{"tabSelected", 1}, {"workbookViewId", "0"}})
        .Element("selection")
        .End()
        .End();
    sheet.Element("sheetFormatPr", {{"defaultRowHeight", 15}});
    if (!widths.empty()) {
        sheet.Start("cols");
        for (qint64 column = 1; column <= std::ssize(widths); ++column)
            sheet.Element("col", {{"min", column}, {"max", column}, {"width", widths[column - 1]}});
        sheet.End();
    }
    rows_.Pack(zip, sheetPart, sheet.Start("sheetData"), [](TOfficeXml& tail) {
        tail.End().Element("printOptions");
        tail.Element("pageMargins", {{"left", "0.7"},
                                     {"right", "0.7"},
                                     {"top", "0.75"},
                                     {"bottom", "0.75"},
                                     {"header", "0.3"},
                                     {"footer", "0.3"}});
        tail.Element("headerFooter");
    });
}

} // namespace morvane
