/// A font as a document names it. It needs no display, and need not be installed.
#pragma once

#include "platform/color.h"

#include <QString>

#include <algorithm>

namespace morvane {

/// In points. The formats hold no larger font, and twentieths of a point of it still fit 16 bits.
constexpr int kLargestFontSize = 1638;

/// The size that a writer scales: a style file or a template may hold any number.
constexpr int WrittenFontSize(int size) {
    return std::clamp(size, 0, kLargestFontSize);
}

struct TExportFontStyle {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TExportFontStyle&) const = default;
};

struct TExportFont {
    QString Name = "Arial";
    int Size = 10;
    TExportFontStyle Style;
    TColor Color = clBlack;
    int Charset = 1;

    bool operator==(const TExportFont&) const = default;
};

} // namespace morvane
