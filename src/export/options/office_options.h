/// The styles that the XLSX, DOCX, ODS and ODT exports have in common.
#pragma once

#include "export/base/export_font.h"
#include "export/base/export_kinds.h"
#include "export/options/office_names.h"

#include <QStringList>

#include <vector>

namespace morvane {

struct TBorder {
    /// A position in the group's BorderStyleNames.
    int Style = 0;
    TColor Color = clBlack;

    bool operator==(const TBorder&) const = default;
};

struct TStyle {
    QString FontName = "Calibri";
    int FontSize = 11;
    TExportFontStyle FontStyle;
    TColor FontColor = clBlack;
    bool AllowBackground = false;
    TColor BackgroundColor = clWhite;
    TMSCellAlignment Alignment = caLeft;

    void Reset() { *this = {}; }
    TExportFont Font() const { return {FontName, FontSize, FontStyle, FontColor}; }

    bool operator==(const TStyle&) const = default;
};

struct TStripStyles {
    TStripType StripType = stNone;
    std::vector<TStyle> Items;

    bool operator==(const TStripStyles&) const = default;
};

struct TOfficeExportOptions {
    TBorder Border;
    TStripStyles StripStyles;
    TStyle HeaderStyle;
    TStyle CaptionStyle;
    TStyle DataStyle;
    TStyle FooterStyle;
    /// The line styles that the format offers.
    QStringList BorderStyleNames;
    bool UseBorder = false;

    /// Back to the defaults; the strip styles are reset, not removed.
    void Reset();
    /// Copies all but BorderStyleNames, so that it also serves between two formats.
    void Assign(const TOfficeExportOptions& source);

    bool operator==(const TOfficeExportOptions&) const = default;
};

} // namespace morvane
