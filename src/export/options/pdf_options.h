/// The page, fonts and grid of a PDF export.
#pragma once

#include "export/base/export_font.h"
#include "export/base/export_kinds.h"
#include "export/options/page_formats.h"

namespace morvane {

enum TPDFFontEncoding { poStandardEncoding, poWinAnsiEncoding, poMacRomanEncoding, poPDFDocEncoding };

enum TPDFFontName {
    poHelvetica,
    poHelveticaBold,
    poHelveticaOblique,
    poHelveticaBoldOblique,
    poCourier,
    poCourierBold,
    poCourierOblique,
    poCourierBoldOblique,
    poTimesRoman,
    poTimesBold,
    poTimesItalic,
    poTimesBoldItalic,
    poSymbol,
    poZapfDingbats
};

/// The name that PDF knows the font or the encoding by.
QString GetPDFFontName(TPDFFontName font);
QString GetPDFEncodingName(TPDFFontEncoding encoding);

struct TPDFFont {
    TPDFFontEncoding FontEncoding = poWinAnsiEncoding;
    TExportFont UserFont;
    TPDFFontName BaseFont = poHelvetica;
    int FontSize = 10;
    TColor FontColor = clBlack;
    bool UseUserFont = false;

    int Size() const { return UseUserFont ? UserFont.Size : FontSize; }
    TColor Color() const { return UseUserFont ? UserFont.Color : FontColor; }

    bool operator==(const TPDFFont&) const = default;
};

/// A rectangle in points from the lower left corner of the page.
struct TPDFBox {
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
    int Top = 0;

    bool operator==(const TPDFBox&) const = default;
};

/// Size and margins of the page. The lengths are read and written in Units().
class TDocExportPDFPageOptions {
public:
    TDocExportUnits Units() const { return units_; }
    void SetUnits(TDocExportUnits units) { units_ = units; }
    TDocExportPageFormat Format() const { return format_; }
    /// Takes the format's size, turned as the page is; pfUser keeps the size.
    void SetFormat(TDocExportPageFormat format);
    TDocExportPageOrientation Orientation() const { return orientation_; }
    /// Turns the page and its margins by a quarter.
    void SetOrientation(TDocExportPageOrientation orientation);

    double Width() const { return PointsToUnits(units_, width_); }
    double Height() const { return PointsToUnits(units_, height_); }
    /// Setting either length makes the format pfUser.
    void SetWidth(double width);
    void SetHeight(double height);

    double MarginLeft() const { return PointsToUnits(units_, margins_.Left); }
    double MarginRight() const { return PointsToUnits(units_, margins_.Right); }
    double MarginTop() const { return PointsToUnits(units_, margins_.Top); }
    double MarginBottom() const { return PointsToUnits(units_, margins_.Bottom); }
    void SetMarginLeft(double margin) { margins_.Left = UnitsToPoints(units_, margin); }
    void SetMarginRight(double margin) { margins_.Right = UnitsToPoints(units_, margin); }
    void SetMarginTop(double margin) { margins_.Top = UnitsToPoints(units_, margin); }
    void SetMarginBottom(double margin) { margins_.Bottom = UnitsToPoints(units_, margin); }

    int WidthInPoints() const { return width_; }
    int HeightInPoints() const { return height_; }
    const TPDFBox& MarginsInPoints() const { return margins_; }
    TPDFBox PageBox() const;
    /// The page without its margins.
    TPDFBox PrintBox() const;

    bool operator==(const TDocExportPDFPageOptions&) const = default;

private:
    TDocExportUnits units_ = unInch;
    TDocExportPageFormat format_ = pfA4;
    TDocExportPageOrientation orientation_ = poPortrait;
    int width_ = 595;
    int height_ = 841;
    TPDFBox margins_{.Left = 84, .Bottom = 56, .Right = 42, .Top = 56};
};

struct TPDFOptions {
    TDocExportPDFPageOptions PageOptions;
    TPDFFont HeaderFont;
    TPDFFont CaptionFont;
    TPDFFont DataFont;
    TPDFFont FooterFont;
    /// In font sizes.
    double RowSpacing = 1;
    /// In average characters.
    double ColSpacing = 3;
    int GridLineWidth = 1;
    TColor GridLineColor = clBlack;

    bool operator==(const TPDFOptions&) const = default;
};

} // namespace morvane
