/// The styles of OpenDocument spreadsheets and texts, and the elements that declare them.
#pragma once

#include "export/base/export_font.h"
#include "export/base/export_kinds.h"

#include <vector>

namespace morvane {

class TDocIniFile;
class TOfficeXml;

enum TODFTextAlignment { taODFLeft, taODFRight, taODFCenter, taODFJustify };
enum TODFTextVerticalAligment { taODFTop, taODFMiddle, taODFBottom };
enum TODFBorderStyle { bsODFNone, bsODFSolid };

struct TODFBorder {
    TODFBorderStyle BorderStyle = bsODFNone;
    /// In points; beyond 0 to 10 it counts as the nearer of those.
    int BorderWidth = 1;
    TColor BorderColor = clBlack;

    bool operator==(const TODFBorder&) const = default;
};

/// Spreadsheets have no highlight, and texts take their border from the table.
struct TODFStyle {
    TExportFont Font;
    TColor BackgroundColor = clWhite;
    bool AllowBackground = true;
    TODFTextAlignment Alignment = taODFLeft;
    TColor HighlightColor = clWhite;
    bool AllowHighlight = false;
    TODFTextVerticalAligment VerticalAligment = taODFBottom;
    TODFBorder Border;
    /// Of a strip style.
    bool UseDataStyleBorder = true;

    bool IsDefault() const { return *this == TODFStyle(); }
    void SaveToIni(TDocIniFile& ini, const QString& section) const;
    /// A missing key gives its default.
    void LoadFromIni(const TDocIniFile& ini, const QString& section);

    bool operator==(const TODFStyle&) const = default;
};

struct TODFOptions {
    TODFStyle HeaderStyle;
    TODFStyle FooterStyle;
    TODFStyle CaptionRowStyle;
    TODFStyle DataStyle;
    TStripType StripStyle = stNone;
    std::vector<TODFStyle> StripStylesList;

    /// Every style under the name that documents know it by.
    std::vector<std::pair<QString, TODFStyle>> NamedStyles() const;
};

/// "StripStyle1" for the first; "DataStyle" for none.
QString ODFDataStyleName(std::optional<size_t> strip);

void AddSpreadsheetCellStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style);
void AddDefaultSpreadsheetCellStyle(TOfficeXml& xml);
void AddTextParagraphStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style);
/// Each inner line is drawn once: only cells of the last row ("Layer" in the name) have a bottom border, and only
/// those of the last column ("Ender") a right one.
void AddTextCellStyle(TOfficeXml& xml, const QString& name, const TODFStyle& style, const TODFBorder& border);

} // namespace morvane
