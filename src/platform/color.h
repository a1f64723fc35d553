/// Colours as templates and settings store them: 0x00BBGGRR.
#pragma once

#include <QtGlobal>

namespace morvane {

using TColor = qint32;

constexpr TColor MakeColor(int red, int green, int blue) {
    return red | green << 8 | blue << 16;
}

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

/// Colours that follow the desktop's theme are negative.
inline constexpr TColor clWindow = TColor(0xFF000005), clWindowText = TColor(0xFF000008),
                        clHighlight = TColor(0xFF00000D), clHighlightText = TColor(0xFF00000E),
                        clBtnFace = TColor(0xFF00000F), clBtnShadow = TColor(0xFF000010),
                        clGrayText = TColor(0xFF000011), clBtnText = TColor(0xFF000012),
                        clInfoText = TColor(0xFF000017), clInfoBk = TColor(0xFF000018);

/// A plain colour for use where there is no desktop, as in files: theme colours become those of a light theme.
constexpr TColor ColorToRGB(TColor color) {
    switch (color) {
    case clWindow:
    case clHighlightText: return clWhite;
    case clHighlight: return 0xD77800;
    case clBtnFace: return 0xF0F0F0;
    case clBtnShadow:
    case clGrayText: return clGray;
    case clInfoBk: return 0xE1FFFF;
    default: return color < 0 ? clBlack : color & 0xFFFFFF;
    }
}

constexpr int RedOf(TColor color) {
    return ColorToRGB(color) & 0xFF;
}
constexpr int GreenOf(TColor color) {
    return ColorToRGB(color) >> 8 & 0xFF;
}
constexpr int BlueOf(TColor color) {
    return ColorToRGB(color) >> 16 & 0xFF;
}

} // namespace morvane
