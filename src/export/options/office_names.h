/// Cell formatting of the Office Open XML formats, and the attribute words that stand for it.
/// A value outside its enumeration has the empty text as its name.
#pragma once

#include <QString>

namespace morvane {

enum TMSCellAlignment { caLeft, caRight, caCenter, caJustify };
enum TMSCellVerticalAligment { cvaTop, cvaMiddle, cvaBottom };

enum TXlsxBorderStyle {
    xbsThin,
    xbsDashed,
    xbsDashDot,
    xbsDashDotDot,
    xbsDotted,
    xbsHair,
    xbsDouble,
    xbsThick,
    xbsMedium,
    xbsMediumDashed,
    xbsMediumDashDot,
    xbsSlantDashDot,
    xbsMediumDashDotDot
};

enum TDocxBorderStyle {
    dbsSingle,
    dbsThick,
    dbsDouble,
    dbsHairline,
    dbsDot,
    dbsDashLargeGap,
    dbsDotDash,
    dbsDotDotDash,
    dbsTriple,
    dbsThinThickSmallGap,
    dbsThickThinSmallGap,
    dbsThinThickThinSmallGap,
    dbsThinThickMediumGap,
    dbsThickThinMediumGap,
    dbsThinThickThinMediumGap,
    dbsThinThickLargeGap,
    dbsThickThinLargeGap,
    dbsThinThickThinLargeGap,
    dbsWave,
    dbsDoubleWave,
    dbsDashSmallGap,
    dbsDashDotStroker,
    dbsEmboss3D,
    dbsEngrave3D
};

enum TMSHighlightColor {
    hcNone,
    hcYellow,
    hcGreen,
    hcCyan,
    hcMagenta,
    hcBlue,
    hcRed,
    hcDarkBlue,
    hcDarkCyan,
    hcDarkGreen,
    hcDarkMagenta,
    hcDarkRed,
    hcDarkYellow,
    hcDarkGray,
    hcLightGray,
    hcBlack
};

/// caJustify has no name here: spreadsheets and text documents spell it differently.
QString GetHorzAlignName(TMSCellAlignment alignment);
QString GetVertAlignName(TMSCellVerticalAligment alignment);
QString GetXlsxBorderStyleName(TXlsxBorderStyle style);
QString GetDocxBorderStyleName(TDocxBorderStyle style);
QString GetHighlightColorName(TMSHighlightColor color);

/// Replaces the ampersand, the angle brackets and the double quote.
QString EscapeXMLEntities(const QString& text);

} // namespace morvane
