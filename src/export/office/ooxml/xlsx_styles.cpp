/*
 * Collects the fonts, fills, borders, number formats and cell formats of a workbook and gives each
 * a number. CellFormat turns a style into the markup of a cell format, registering its pieces on
 * the way, and XfIndex looks that markup up or adds it. Equal pieces share a number because their
 * markup is compared as text. The constructor fills the fixed first places, and ToXml writes the
 * lists in the order of their numbers, so it must follow the last XfIndex call.
 */
#include "export/office/ooxml/xlsx_styles.h"

#include "export/base/export_routines.h"
#include "export/office/ooxml/ooxml_package.h"

namespace morvane {
namespace {

// The format keeps the lower ids for its built-in number formats.
constexpr int kFirstOwnNumberFormat = 164;
constexpr const char* kSides[] = {"left", "right", "top", "bottom"};

TXmlAttributes FormatIds(int numberFormat, int font, int fill, int border) {
    return {{"numFmtId", numberFormat}, {"fontId", font}, {"fillId", fill}, {"borderId", border}};
}

// Both elements are left open, so that a colour can still be put inside.
TOfficeXml StartFill(const char* pattern) {
    TOfficeXml xml;
    xml.Start("fill").Start("patternFill", {{"patternType", pattern}});
    return xml;
}

// Left, bottom and unwrapped add nothing. A style with all three gives an empty list, and
// CellFormat then omits the alignment altogether.
TXmlAttributes AlignmentOf(const TXlsxCellStyle& style) {
    TXmlAttributes attributes;
    if (style.Alignment != caLeft)
        attributes.emplace_back("horizontal",
                                style.Alignment == caJustify ? "justify" : GetHorzAlignName(style.Alignment));
    if (style.VerticalAligment != cvaBottom)
        attributes.emplace_back("vertical", GetVertAlignName(style.VerticalAligment));
    if (style.WrapText)
        attributes.emplace_back("wrapText", 1);
    return attributes;
}

} // namespace

// Adds the element even when an equal one exists, for lists whose positions are fixed. Lookups
// keep finding the first of equal elements.
int TXlsxStyleTable::TElements::Append(const QByteArray& element) {
    if (!numbers.contains(element))
        numbers.insert(element, int(markup.size()));
    markup += element;
    return int(markup.size()) - 1;
}

int TXlsxStyleTable::TElements::NumberOf(const QByteArray& element) {
    return numbers.contains(element) ? numbers.value(element) : Append(element);
}

TXlsxStyleTable::TXlsxStyleTable(const TDocExportXlsxOptions& options) {
    TOfficeXml font;
    font.Start("font").Element("sz", {{"val", 11}}).Element("color", {{"theme", 1}});
    font.Element("name", {{"val", "Calibri"}}).Element("family", {{"val", 2}}).Element("charset", {{"val", 1}});
    // Font 0 stands for the default font of a cell style, for which FontId returns 0 without a
    // lookup. The two have to describe the same font.
    fonts_.Append(font.Element("scheme", {{"val", "minor"}}).Finish());
    // Excel reserves the first two fills for these patterns, so a fill of one's own must not come
    // before them.
    fills_.Append(StartFill("none").Finish());
    fills_.Append(StartFill("gray125").Finish());
    BorderId({});

    TXmlAttributes plain = FormatIds(0, 0, 0, 0);
    plain.emplace_back("xfId", "0");
    cellFormats_.Append(TOfficeXml().Start("xf", plain).End(false).Take());
    // These follow the plain format at index 0, and their order must match the table's constants,
    // which the writer uses as indexes. Append gives each its own place even if two styles are
    // equal; NumberOf would merge them and shift the rest.
    for (const TXlsxCellStyle* style :
         {&options.HeaderStyle, &options.FooterStyle, &options.CaptionRowStyle, &options.DataStyle})
        cellFormats_.Append(CellFormat(*style));
    // If the data style equals, say, the header style, the lookup would still lead to the header's
    // index. This points it to the data format.
    cellFormats_.numbers.insert(cellFormats_.markup[kData], kData);
}

int TXlsxStyleTable::FontId(const TExportFont& font) {
    if (font == TXlsxCellStyle().Font)
        return 0;
    TOfficeXml xml;
    xml.Start("font");
    const std::pair<bool, const char*> marks[] = {{font.Style.Bold, "b"},
                                                  {font.Style.Italic, "i"},
                                                  {font.Style.StrikeOut, "strike"},
                                                  {font.Style.Underline, "u"}};
    for (const auto& [set, element] : marks) {
        if (set)
            xml.Element(element);
    }
    xml.Element("sz", {{"val", font.Size}}).Element("color", {{"rgb", ColorToRGBHex(font.Color)}});
    xml.Element("name", {{"val", font.Name}})
        .Element("charset", {{"val", font.Charset}})
        .Element("family", {{"val", 2}});
    return fonts_.NumberOf(xml.Finish());
}

int TXlsxStyleTable::FillId(const TXlsxCellStyle& style) {
    // White counts as no background and shares fill 0 with styles that have none.
    if (!style.UseBackground || style.BackgroundColor == clWhite)
        return 0;
    return fills_.NumberOf(
        StartFill("solid").Element("fgColor", {{"rgb", ColorToRGBHex(style.BackgroundColor)}}).Finish());
}

int TXlsxStyleTable::BorderId(const TXlsxCellStyle& style) {
    const TColor color = style.Border.Color;
    const TXmlAttribute colorValue =
        color == clBlack ? TXmlAttribute("indexed", 64) : TXmlAttribute("rgb", ColorToRGBHex(color));
    TOfficeXml xml;
    xml.Start("border");
    for (const char* side : kSides) {
        // Without a border the colour and line style leave no trace in the markup, so all such
        // styles share one number.
        if (style.UseBorder)
            xml.Start(side, {{"style", GetXlsxBorderStyleName(style.Border.Style)}})
                .Element("color", {colorValue})
                .End();
        else
            xml.Element(side);
    }
    return borders_.NumberOf(xml.Element("diagonal").Finish());
}

QByteArray TXlsxStyleTable::CellFormat(const TXlsxCellStyle& style) {
    const bool formatted = !style.NumberFormat.isEmpty();
    // Numbers within the list start at 0, so the third code gets id 166. ToXml counts in the same
    // way, and the two must stay in step. Without a code the id is 0 and is not marked as applied.
    const int numberFormat =
        formatted ? kFirstOwnNumberFormat + numberFormats_.NumberOf(style.NumberFormat.toUtf8()) : 0;
    TXmlAttributes attributes = FormatIds(numberFormat, FontId(style.Font), FillId(style), BorderId(style));
    attributes.emplace_back("xfId", "0");
    if (formatted)
        attributes.emplace_back("applyNumberFormat", 1);
    attributes.insert(attributes.end(), {{"applyFont", 1}, {"applyFill", 1}, {"applyBorder", 1}});
    const TXmlAttributes alignment = AlignmentOf(style);
    if (!alignment.empty())
        attributes.emplace_back("applyAlignment", 1);

    TOfficeXml xml;
    xml.Start("xf", attributes);
    if (!alignment.empty())
        xml.Element("alignment", alignment);
    return xml.End(false).Take();
}

int TXlsxStyleTable::XfIndex(const TXlsxCellStyle& style) {
    // The first style that differs from the fixed five gets index 5, and asking again for an equal
    // one returns 5 without adding anything.
    return cellFormats_.NumberOf(CellFormat(style));
}

QByteArray TXlsxStyleTable::ToXml() const {
    TOfficeXml xml = StartOoxmlPart("styleSheet", {{"xmlns", OoxmlName("/spreadsheetml/2006/main")}});
    const auto addList = [&](const char* name, const TElements& list) {
        // The elements are finished markup and go in raw; escaping them again would spoil them.
        xml.Start(name, {{"count", list.markup.size()}}).Raw(list.markup.join()).End();
    };
    // This list holds bare format codes and not markup, so each is written as an attribute with
    // its id. With no codes the whole element is left out. The sequence of lists from here on is
    // fixed by the format.
    if (const QByteArrayList& codes = numberFormats_.markup; !codes.isEmpty()) {
        xml.Start("numFmts", {{"count", codes.size()}});
        for (qsizetype i = 0; i < codes.size(); ++i)
            xml.Element("numFmt", {{"numFmtId", kFirstOwnNumberFormat + i}, {"formatCode", QString(codes[i])}});
        xml.End();
    }
    addList("fonts", fonts_);
    addList("fills", fills_);
    addList("borders", borders_);
    // The one base format that `xfId` 0 refers to in the cell formats and in the "Normal" style.
    xml.Start("cellStyleXfs", {{"count", 1}}).Element("xf", FormatIds(0, 0, 0, 0)).End();
    addList("cellXfs", cellFormats_);
    xml.Start("cellStyles", {{"count", 1}})
        .Element("cellStyle", {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}})
        .End();
    xml.Element("dxfs", {{"count", "0"}});
    xml.Element(
        "tableStyles",
        {{"count", "0"}, {"defaultTableStyle", "TableStyleMedium9"}, {"defaultPivotStyle", "PivotStyleLight16"}});
    return xml.Element("colors").Finish();
}

} // namespace morvane
