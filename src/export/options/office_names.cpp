/*
 * Turns enum values into the words that office documents use for them. Each lookup uses the enum
 * value as an index into a fixed list, so the order of names has to follow the enum, and a new
 * member needs its name at the same position.
 */
#include "export/options/office_names.h"

#include "export/base/export_routines.h"

namespace morvane {

QString GetHorzAlignName(TMSCellAlignment alignment) {
    static const QStringList kNames = {"left", "right", "center"};
    // value() gives an empty string for an index outside the list, where operator[] would not
    // allow one.
    return kNames.value(alignment);
}

QString GetVertAlignName(TMSCellVerticalAligment alignment) {
    static const QStringList kNames = {"top", "center", "bottom"};
    return kNames.value(alignment);
}

QString GetXlsxBorderStyleName(TXlsxBorderStyle style) {
    // Counted from 0: style 3 gives "dashDotDot", 12 the last name, and 13 an empty string.
    static const QStringList kNames = {"thin",          "dashed",       "dashDot",         "dashDotDot", "dotted",
                                       "hair",          "double",       "thick",           "medium",     "mediumDashed",
                                       "mediumDashDot", "slantDashDot", "mediumDashDotDot"};
    return kNames.value(style);
}

QString GetDocxBorderStyleName(TDocxBorderStyle style) {
    static const QStringList kNames = {
        "single",
        "thick",
        "double",
        "hairline",
        "dot",
        "dashLargeGap",
        "dotDash",
        "dotDotDash",
        "triple",
        "thinThickSmallGap",
        "thickThinSmallGap",
        "thinThickThinSmallGap",
        "thinThickMediumGap",
        "thickThinMediumGap",
        "thinThickThinMediumGap",
        "thinThickLargeGap",
        "thickThinLargeGap",
        "thinThickThinLargeGap",
        "wave",
        "doubleWave",
        "dashSmallGap",
        "dashDotStroker",
        "emboss3D",
        "engrave3D",
    };
    return kNames.value(style);
}

QString GetHighlightColorName(TMSHighlightColor color) {
    // The first entry is empty on purpose of position: it keeps "yellow" at 1. An empty result
    // therefore means either value 0 or one out of range.
    static const QStringList kNames = {"",           "yellow",   "green",     "cyan",      "magenta",     "blue",
                                       "red",        "darkBlue", "darkCyan",  "darkGreen", "darkMagenta", "darkRed",
                                       "darkYellow", "darkGray", "lightGray", "black"};
    return kNames.value(color);
}

QString EscapeXMLEntities(const QString& text) {
    return Escaped(text, MarkupEntity);
}

} // namespace morvane
