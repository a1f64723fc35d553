/*
 * Writes the table one row behind its caller. WriteCaptionRow and WriteDataRow only fill
 * pendingRow_; WritePendingRow puts it into the body when the next record arrives, or when EndBody
 * declares it the last. On the way it collects in variants_ the edge styles that cells refer to,
 * so AddStyles has to run after EndBody to declare them all.
 */
#include "export/office/odf/odt_export.h"

namespace morvane {
namespace {

constexpr char kCaptionCell[] = "CaptionCellRow";

QString DataCellName(std::optional<size_t> strip) {
    return strip ? "StripCellStyle" + QString::number(*strip + 1) : "DataCellStyle";
}

} // namespace

void TDocExportODT::Execute() {
    if (TableName.isEmpty())
        throw EError("Table name is not defined");
    TDocExportODF::Execute();
}

void TDocExportODT::BeginDocument() {
    TDocExportODF::BeginDocument();
    pendingRow_.reset();
    recordCount_ = 0;
    variants_.clear();
    for (const QString& line : Header)
        AddParagraph(line, "Header");
    StartTable({{"table:name", TableName}});
}

void TDocExportODT::WriteCaptionRow() {
    pendingRow_.emplace();
    for (const TDocExportColumn& column : Columns())
        *pendingRow_ += column.Caption;
}

void TDocExportODT::WriteDataRow() {
    // Has to run before recordCount_ grows, because the count still describes the held row: 0
    // means the captions, 1 the first record.
    WritePendingRow(false);
    pendingRow_.emplace();
    for (const TDocExportCol& cell : Row()) {
        XmlLosses().Note(cell, PlainCellText(cell));
        *pendingRow_ += PlainCellText(cell);
    }
    ++recordCount_;
    Body().Flush();
}

// Does nothing when no row is held, as at the first record of a table without captions. If no
// record comes at all, the captions are both header row and last row.
void TDocExportODT::WritePendingRow(bool last) {
    if (!pendingRow_)
        return;
    const bool captions = recordCount_ == 0;
    const bool solid = ODTOptions.Border.BorderStyle == bsODFSolid;
    if (captions)
        Body().Start("table:table-header-rows");
    Body().Start("table:table-row");
    for (int column = 0; column < pendingRow_->size(); ++column) {
        const auto& strips = ODTOptions.StripStylesList;
        const auto strip =
            captions ? std::nullopt : StripIndex(ODTOptions.StripStyle, strips.size(), recordCount_ - 1, column);
        QString name = captions ? kCaptionCell : DataCellName(strip);
        if (const bool rightmost = column + 1 == pendingRow_->size(); solid && (last || rightmost)) {
            // "Ender" is put in front first, so the bottom right data cell gets
            // "LayerEnderDataCellStyle".
            name.prepend(rightmost ? "Ender" : "").prepend(last ? "Layer" : "");
            // The map keeps pointers into ODTOptions, so the options, the strip list above all,
            // must not change until AddStyles has run.
            variants_.insert(name, captions ? &ODTOptions.CaptionRowStyle
                                   : strip  ? &strips[*strip]
                                            : &ODTOptions.DataStyle);
        }
        Body().Raw("<table:table-cell table:style-name=\"").Text(name).Raw(R"(" office:value-type="string">)");
        AddParagraph(pendingRow_->at(column), captions ? "CaptionRow" : ODFDataStyleName(strip));
        Body().Raw("</table:table-cell>\r\n");
    }
    Body().End();
    if (captions)
        Body().End();
    pendingRow_.reset();
}

void TDocExportODT::EndBody() {
    WritePendingRow(true);
    Body().End();
    for (const QString& line : Footer)
        AddParagraph(line, "Footer");
}

// Both sets of styles get the same list. Plain cell styles are declared whether used or not, the
// edge variants only if a row has used them.
void TDocExportODT::AddStyles(TOfficeXml& xml, bool) const {
    const TODFBorder& border = ODTOptions.Border;
    AddTextCellStyle(xml, kCaptionCell, ODTOptions.CaptionRowStyle, border);
    AddTextCellStyle(xml, DataCellName({}), ODTOptions.DataStyle, border);
    for (size_t strip = 0; strip < ODTOptions.StripStylesList.size(); ++strip)
        AddTextCellStyle(xml, DataCellName(strip), ODTOptions.StripStylesList[strip], border);
    for (const auto [name, style] : variants_.asKeyValueRange())
        AddTextCellStyle(xml, name, *style, border);
    for (const auto& [name, style] : ODTOptions.NamedStyles())
        AddTextParagraphStyle(xml, name, style);
}

} // namespace morvane
