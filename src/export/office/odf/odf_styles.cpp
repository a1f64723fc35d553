/*
 * Turns TODFStyle options into OpenDocument style elements and carries them to and from an ini
 * file. NamedStyles fixes the style names and settles the borders of strips; the writers then hand
 * each name and style to a spreadsheet or a text function, which share the helpers that build
 * attribute lists. A spreadsheet needs one cell style for font, alignment and border, while a text
 * splits them between a paragraph style and a cell style.
 */
#include "export/office/odf/odf_styles.h"

#include "export/base/export_routines.h"
#include "export/base/ini_binder.h"
#include "export/office/package/office_xml.h"

namespace morvane {
namespace {

// Applied on loading and again on writing, since code can set BorderWidth without going through
// LoadFromIni.
constexpr int kWidestBorder = 10;
// In hundred-thousandths of a centimetre.
constexpr int kSpreadsheetPoint = 3520, kTextPoint = kSpreadsheetPoint / 2;
// This array and the next are indexed by enum values, so their order has to follow the enums:
// taODFRight is 1 and gives "end".
constexpr const char* kAlignments[] = {"start", "end", "center", "justify"};
constexpr const char* kVerticalAlignments[] = {"top", "middle", "bottom"};

// Serves both directions: `ini` is a TIniSaver or a TIniLoader, and `style` is const when saving.
// The single list of keys keeps the two in step. For an enum the third argument is its last
// enumerator.
void BindStyle(auto&& ini, auto& style) {
    ini.Bind("FontName", style.Font.Name);
    ini.Bind("FontSize", style.Font.Size);
    ini.Bind("FontColor", style.Font.Color);
    ini.Bind("FontBold", style.Font.Style.Bold);
    ini.Bind("FontItalic", style.Font.Style.Italic);
    ini.Bind("FontStrikeOut", style.Font.Style.StrikeOut);
    ini.Bind("FontUnderline", style.Font.Style.Underline);
    ini.Bind("AllowBackground", style.AllowBackground);
    ini.Bind("BackgroundColor", style.BackgroundColor);
    ini.Bind("HorAlignment", style.Alignment, taODFJustify);
    ini.Bind("AllowHighlight", style.AllowHighlight);
    ini.Bind("HighlightColor", style.HighlightColor);
    ini.Bind("VertAlignment", style.VerticalAligment, taODFBottom);
    ini.Bind("BorderStyle", style.Border.BorderStyle, bsODFSolid);
    ini.Bind("BorderWidth", style.Border.BorderWidth);
    ini.Bind("BorderColor", style.Border.BorderColor);
    ini.Bind("UseDataStyleBorder", style.UseDataStyleBorder);
}

QString ColorValue(TColor color) {
    return u'#' + ColorToRGBHex(color);
}

// The width goes from points to whole thousandths of a centimetre, cut off by the integer
// division: 3 points in a spreadsheet are 3 * 3520 / 100 = 105, written "0.105cm"; 1 point in a
// text is 1760 / 100 = 17, written "0.017cm". Width 0 still gives a solid line, of "0cm".
QString BorderValue(const TODFBorder& border, int point) {
    if (border.BorderStyle == bsODFNone)
        return "none";
    const int thousandths = std::clamp(border.BorderWidth, 0, kWidestBorder) * point / 100;
    const QString width = thousandths == 0 ? "0" : QString::number(thousandths / 1000.0, 'f', 3);
    return width + "cm solid " + ColorValue(border.BorderColor);
}

// Works on its own copy of the list, so the caller's stays as it was. When the colour is not
// allowed the attribute is left out altogether, which is not the same as writing white.
TXmlAttributes WithBackground(TXmlAttributes attributes, bool allowed, TColor color) {
    if (allowed)
        attributes.emplace_back("fo:background-color", ColorValue(color));
    return attributes;
}

TXmlAttributes TextProperties(const TExportFont& font) {
    TXmlAttributes attributes{{"style:font-name", font.Name},
                              {"fo:font-size", QString::number(font.Size) + "pt"},
                              {"fo:color", ColorValue(font.Color)}};
    if (font.Style.Italic)
        attributes.emplace_back("fo:font-style", "italic");
    if (font.Style.Bold)
        attributes.emplace_back("fo:font-weight", "bold");
    if (font.Style.Underline) {
        attributes.insert(attributes.end(), {{"style:text-underline-style", "solid"},
                                             {"style:text-underline-width", "auto"},
                                             {"style:text-underline-color", "font-color"}});
    }
    if (font.Style.StrikeOut)
        attributes.emplace_back("style:text-line-through-style", "solid");
    return attributes;
}

void AddCellStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style, const TXmlAttributes& cellProperties) {
    xml.Start("style:style",
              {{"style:name", name}, {"style:family", "table-cell"}, {"style:parent-style-name", "Default"}});
    xml.Element("style:text-properties", TextProperties(style.Font));
    xml.Element("style:paragraph-properties", {{"fo:text-align", kAlignments[style.Alignment]}});
    xml.Element("style:table-cell-properties", cellProperties).End();
}

} // namespace

void TODFStyle::SaveToIni(TDocIniFile& ini, const QString& section) const {
    BindStyle(TIniSaver(ini, section), *this);
}

// Everything is reset first, so nothing of the earlier values survives beside the keys that are
// found.
void TODFStyle::LoadFromIni(const TDocIniFile& ini, const QString& section) {
    *this = {};
    BindStyle(TIniLoader(ini, section), *this);
    Border.BorderWidth = std::clamp(Border.BorderWidth, 0, kWidestBorder);
}

QString ODFDataStyleName(std::optional<size_t> strip) {
    return strip ? "StripStyle" + QString::number(*strip + 1) : "DataStyle";
}

std::vector<std::pair<QString, TODFStyle>> TODFOptions::NamedStyles() const {
    std::vector<std::pair<QString, TODFStyle>> styles{
        {"Header", HeaderStyle}, {"Footer", FooterStyle}, {"CaptionRow", CaptionRowStyle}, {"DataStyle", DataStyle}};
    for (size_t strip = 0; strip < StripStylesList.size(); ++strip) {
        // The reference is used only until the next emplace_back, which may move the elements. A
        // strip's own border counts only while UseDataStyleBorder is off.
        TODFStyle& style = styles.emplace_back(ODFDataStyleName(strip), StripStylesList[strip]).second;
        if (style.UseDataStyleBorder)
            style.Border = DataStyle.Border;
    }
    return styles;
}

void AddSpreadsheetCellStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style) {
    const TXmlAttributes cell{{"style:text-align-source", "fix"},
                              {"style:repeat-content", "false"},
                              {"fo:border", BorderValue(style.Border, kSpreadsheetPoint)},
                              {"style:vertical-align", kVerticalAlignments[style.VerticalAligment]}};
    AddCellStyle(xml, name, style, WithBackground(cell, style.AllowBackground, style.BackgroundColor));
}

// Takes font and alignment from a default TODFStyle and writes no border attribute.
void AddDefaultSpreadsheetCellStyle(TOfficeXml& xml) {
    AddCellStyle(xml, "DefaultCell", {},
                 {{"fo:background-color", "#FFFFFF"},
                  {"style:text-align-source", "fix"},
                  {"style:repeat-content", "false"},
                  {"style:vertical-align", "bottom"}});
}

// The same attribute is used at two levels: the highlight lies behind the characters, the
// background behind the whole paragraph.
void AddTextParagraphStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style) {
    xml.Start("style:style",
              {{"style:family", "paragraph"}, {"style:parent-style-name", "Standard"}, {"style:name", name}});
    xml.Element("style:text-properties",
                WithBackground(TextProperties(style.Font), style.AllowHighlight, style.HighlightColor));
    xml.Element("style:paragraph-properties", WithBackground({{"fo:text-align", kAlignments[style.Alignment]}},
                                                             style.AllowBackground, style.BackgroundColor));
    xml.End();
}

// `style.Border` is not read here; the caller passes the table's border. A line between two cells
// is the top or left border of the later one. So "DataCellStyle" draws two sides, and
// "LayerEnderDataCellStyle" all four.
void AddTextCellStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style, const TODFBorder& border) {
    const QString line = BorderValue(border, kTextPoint);
    const TXmlAttributes cell{{"fo:padding", "0.035cm"},
                              {"fo:border-top", line},
                              {"fo:border-left", line},
                              {"style:vertical-align", kVerticalAlignments[style.VerticalAligment]},
                              {"fo:border-bottom", name.contains(u"Layer") ? line : "none"},
                              {"fo:border-right", name.contains(u"Ender") ? line : "none"}};
    xml.Start("style:style", {{"style:name", name}, {"style:family", "table-cell"}});
    xml.Element("style:table-cell-properties", WithBackground(cell, style.AllowBackground, style.BackgroundColor))
        .End();
}

} // namespace morvane
