/*
 * Keeps a PDF page's format, orientation, size and margins in step, with lengths stored as whole
 * points. SetFormat takes its size from the paper table, SetWidth and SetHeight turn the format
 * into pfUser, and SetOrientation swaps the sides. PageBox and PrintBox derive rectangles from the
 * stored values.
 */
#include "export/options/pdf_options.h"

#include <QStringList>

namespace morvane {

QString GetPDFFontName(TPDFFontName font) {
    // Indexed by TPDFFontName, so the order must match the enumeration.
    static const QStringList kNames = {"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                       "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                       "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                       "Symbol",      "ZapfDingbats"};
    return kNames.value(font);
}

QString GetPDFEncodingName(TPDFFontEncoding encoding) {
    return QStringList{"StandardEncoding", "WinAnsiEncoding", "MacRomanEncoding", "PDFDocEncoding"}.value(encoding);
}

void TDocExportPDFPageOptions::SetFormat(TDocExportPageFormat format) {
    // The exchange stores the format even when the size is left alone, as for pfUser.
    if (std::exchange(format_, format) == format || format == pfUser)
        return;
    width_ = InchesToPoints(GetPageFormatWidth(format));
    height_ = InchesToPoints(GetPageFormatHeight(format));
    if (orientation_ == poLandscape)
        std::swap(width_, height_);
}

void TDocExportPDFPageOptions::SetOrientation(TDocExportPageOrientation orientation) {
    if (std::exchange(orientation_, orientation) == orientation)
        return;
    std::swap(width_, height_);
    const TPDFBox old = margins_;
    // Default margins of 84 left, 56 bottom, 42 right and 56 top become 56, 42, 56 and 84. The
    // other branch is the inverse, so turning back restores them.
    if (orientation == poLandscape)
        margins_ = {.Left = old.Bottom, .Bottom = old.Right, .Right = old.Top, .Top = old.Left};
    else
        margins_ = {.Left = old.Top, .Bottom = old.Left, .Right = old.Bottom, .Top = old.Right};
}

void TDocExportPDFPageOptions::SetWidth(double width) {
    width_ = UnitsToPoints(units_, width);
    format_ = pfUser;
}

void TDocExportPDFPageOptions::SetHeight(double height) {
    height_ = UnitsToPoints(units_, height);
    format_ = pfUser;
}

TPDFBox TDocExportPDFPageOptions::PageBox() const {
    return {.Right = width_ - 1, .Top = height_ - 1};
}

TPDFBox TDocExportPDFPageOptions::PrintBox() const {
    // Edges are inclusive, hence the 1: the default page of 595 by 841 with its default margins
    // gives 84, 56, 552 and 784.
    return {margins_.Left, margins_.Bottom, width_ - margins_.Right - 1, height_ - margins_.Top - 1};
}

} // namespace morvane
