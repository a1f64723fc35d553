/// The 56 colours of an Excel 97-2003 workbook.
#pragma once

#include "platform/color.h"

#include <QString>

namespace morvane {

/// In the order of Excel's colour picker; 40 to 55 are the custom colours.
enum TxlsColor {
    clrBlack,
    clrBrown,
    clrOliveGreen,
    clrDarkGreen,
    clrDarkTeal,
    clrDarkBlue,
    clrIndigo,
    clrGray80Percent,
    clrDarkRed,
    clrOrange,
    clrDarkYellow,
    clrGreen,
    clrTeal,
    clrBlue,
    clrBlueGray,
    clrGray50Percent,
    clrRed,
    clrLightOrange,
    clrLime,
    clrSeaGreen,
    clrAqua,
    clrLightBlue,
    clrViolet,
    clrGray40Percent,
    clrPink,
    clrGold,
    clrYellow,
    clrBrightGreen,
    clrTurquoise,
    clrSkyBlue,
    clrPlum,
    clrGray25Percent,
    clrRose,
    clrTan,
    clrLightYellow,
    clrLihtGreen,
    clrLightTurquoise,
    clrPaleBlue,
    clrLavender,
    clrWhite,
    clrColor1,
    clrColor16 = 55
};

inline constexpr int kXlsColorCount = clrColor16 + 1;

/// The colour's index in a BIFF8 palette, 8 to 63.
int XLSColorToBiffIndex(TxlsColor color);
/// The default palette's colour at a BIFF8 index, 8 to 63.
TColor BiffPaletteColor(int biffIndex);
TColor XLSColorToColor(TxlsColor color);
/// The first entry with that colour; clrBlack when there is none.
TxlsColor ColorToXLSColor(TColor color);
/// Likewise, but only for the 16 standard colours.
TxlsColor StandardColorToXLSColor(TColor color);

/// The text form of style files.
QString XLSColorIndexToText(TxlsColor color);
TxlsColor XLSColorTextToIndex(const QString& text);

} // namespace morvane
