/// A font as a document names it. It needs no display, and need not be installed.
#pragma once

#include "platform/color.h"

#include <QString>

namespace morvane {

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
