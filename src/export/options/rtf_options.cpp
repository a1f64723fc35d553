/*
 * Saves RTF styles to ini sections and loads them back through one list of bindings, so both
 * directions use the same keys. The saver or loader passed to BindStyle decides the direction.
 */
#include "export/options/rtf_options.h"

#include "export/base/ini_binder.h"

namespace morvane {
namespace {

constexpr char kSectionPrefix[] = "RTF_STRIP_STYLE_";

// The style is const when saving and writable when loading. Renaming a key cuts off the values in
// existing style files.
void BindStyle(auto&& ini, auto& style) {
    ini.Bind("FontName", style.Font.Name);
    ini.Bind("FontSize", style.Font.Size);
    ini.Bind("FontColor", style.Font.Color);
    ini.Bind("FontBold", style.Font.Style.Bold);
    ini.Bind("FontItalic", style.Font.Style.Italic);
    ini.Bind("FontUnderline", style.Font.Style.Underline);
    ini.Bind("FontStrikeOut", style.Font.Style.StrikeOut);
    ini.Bind("BackgroundColor", style.BackgroundColor);
    ini.Bind("HighlightColor", style.HighlightColor);
    ini.Bind("AllowHighlight", style.AllowHighlight);
    ini.Bind("AllowBackground", style.AllowBackground);
    ini.Bind("Alignment", style.Alignment, talFill);
}

} // namespace

void TrtfStyle::SaveToIni(TDocIniFile& ini, const QString& section) const {
    BindStyle(TIniSaver(ini, section), *this);
}

void TrtfStyle::LoadFromIni(const TDocIniFile& ini, const QString& section) {
    // Must come before the binding, or a key missing from the section would leave the old value in
    // place.
    SetDefault();
    BindStyle(TIniLoader(ini, section), *this);
}

void SaveRTFStyles(const QString& fileName, const TrtfStyles& styles) {
    SaveStyleFile(fileName, kSectionPrefix, styles);
}

void LoadRTFStyles(const QString& fileName, TrtfStyles& styles) {
    LoadStyleFile(fileName, kSectionPrefix, styles);
}

} // namespace morvane
