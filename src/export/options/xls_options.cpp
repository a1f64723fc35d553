/*
 * Converts Excel cell fonts to and from general ones, resets formats, tests them for the default
 * and reads and writes style files. BindFormat is the one list of keys for saving and loading, and
 * the saver or loader passed in decides the direction. Loading resets a format before binding it.
 */
#include "export/options/xls_options.h"

#include "export/base/ini_binder.h"

namespace morvane {
namespace {

constexpr char kSectionPrefix[] = "XLS_STYLE_";

// Wrap, Indent, the diagonal borders and the font's script and charset have no key, so loading
// puts them back to their defaults. Rotation and FieldName have none either, but Reset keeps them.
void BindFormat(auto&& ini, auto& format) {
    const auto bindColor = [&](const QString& key, auto& color) {
        ini.Bind(key, color, XLSColorIndexToText, XLSColorTextToIndex);
    };
    // Each border takes two keys, such as BorderTop and BorderTopColor.
    const auto bindBorder = [&](const QString& key, auto& border) {
        ini.Bind(key, border.Style, bstSlantedDashDot);
        bindColor(key + "Color", border.Color);
    };
    ini.Bind("FontName", format.Font.Name);
    ini.Bind("FontSize", format.Font.Size);
    bindColor("FontColor", format.Font.Color);
    ini.Bind("FontBold", format.Font.Style.Bold);
    ini.Bind("FontItalic", format.Font.Style.Italic);
    ini.Bind("FontStrikeOut", format.Font.Style.StrikeOut);
    ini.Bind("FontUnderline", format.Font.Underline, fulDoubleAccounting);
    ini.Bind("HorAlignment", format.Alignment.Horizontal, halFill);
    ini.Bind("VertAlignment", format.Alignment.Vertical, valJustify);
    bindBorder("BorderTop", format.Borders.Top);
    bindBorder("BorderBottom", format.Borders.Bottom);
    bindBorder("BorderLeft", format.Borders.Left);
    bindBorder("BorderRight", format.Borders.Right);
    ini.Bind("FillPattern", format.Fill.Pattern, ptThinThinSpots);
    bindColor("FillBackground", format.Fill.Background);
    bindColor("FillForeground", format.Fill.Foreground);
}

} // namespace

// A general font only knows whether it is underlined, so fulDouble sent through ToFont and back
// returns as fulSingle, and the script is lost.
TxlsFont TxlsFont::FromFont(const TExportFont& font) {
    return {.Name = font.Name,
            .Size = font.Size,
            .Style = {font.Style.Bold, font.Style.Italic, font.Style.StrikeOut},
            .Color = StandardColorToXLSColor(font.Color),
            .Underline = font.Style.Underline ? fulSingle : fulNone,
            .Charset = font.Charset};
}

TExportFont TxlsFont::ToFont() const {
    return {
        Name, Size, {Style.Bold, Style.Italic, Underline != fulNone, Style.StrikeOut}, XLSColorToColor(Color), Charset};
}

// Diagonals count as well, but a colour without a style doesn't.
bool TxlsBorders::HasAnyStyle() const {
    return std::ranges::any_of(std::array{Left, Right, Top, Bottom, DiagDown, DiagUp},
                               [](const TxlsBorder& border) { return border.Style != bstNone; });
}

void TxlsFormat::Reset() {
    *this = {.Rotation = Rotation, .FieldName = FieldName};
}

bool TxlsFormat::IsDefault() const {
    // The fill must have no pattern and clrWhite for both colours.
    return Font == TxlsFont() && !Borders.HasAnyStyle() && Fill == TxlsFill{.Foreground = clrWhite} &&
           Alignment == TxlsAlignment() && !Wrap;
}

void TxlsFormat::SaveToIni(TDocIniFile& ini, const QString& section) const {
    BindFormat(TIniSaver(ini, section), *this);
}

void TxlsFormat::LoadFromIni(const TDocIniFile& ini, const QString& section) {
    Reset();
    BindFormat(TIniLoader(ini, section), *this);
}

void ResetCaptionFormat(TxlsFormat& format) {
    // Has to come before the bold is set, since it would clear it.
    format.Reset();
    format.Font.Style.Bold = true;
}

void SaveXLSStyles(const QString& fileName, const TxlsFormats& formats) {
    SaveStyleFile(fileName, kSectionPrefix, formats);
}

void LoadXLSStyles(const QString& fileName, TxlsFormats& formats) {
    LoadStyleFile(fileName, kSectionPrefix, formats);
}

} // namespace morvane
