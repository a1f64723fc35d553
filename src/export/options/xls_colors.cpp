/*
 * Converts between the colour picker's order, BIFF8 palette indexes, TColor values and the text of
 * style files. A TxlsColor leads through kBiffIndexes to kDefaultPalette and so to a TColor; the
 * way back searches the picker order for an equal colour. Text goes through TColor too, so entries
 * of the same colour can't be told apart afterwards.
 */
#include "export/options/xls_colors.h"

#include "export/base/export_routines.h"

#include <array>

namespace morvane {
namespace {

constexpr int kFirstBiffIndex = 8;

// The position is the TxlsColor, the value its BIFF8 index; each index from 8 to 63 occurs once.
// clrRed, 16, gives 10, whose palette entry, 10 - 8 = 2, is 0xFF0000.
constexpr std::array<int, kXlsColorCount> kBiffIndexes = {
    8,  60, 59, 58, 56, 18, 62, 63, 16, 53, 19, 17, 21, 12, 54, 23, 10, 52, 50, 57, 49, 48, 20, 55, 14, 51, 13, 11,
    15, 40, 61, 22, 45, 47, 43, 42, 41, 44, 46, 9,  24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

/// Red, green, blue.
constexpr std::array<int, kXlsColorCount> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

constexpr std::pair<TColor, const char*> kStandardColors[] = {
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"},   {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"},     {clPurple, "clPurple"},   {clTeal, "clTeal"},   {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"},         {clLime, "clLime"},   {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},   {clWhite, "clWhite"}};

// Null marks a colour outside the table, which StandardColorToXLSColor uses as its test.
const char* StandardColorName(TColor color) {
    const auto found = std::ranges::find(kStandardColors, color, &std::pair<TColor, const char*>::first);
    return found == std::end(kStandardColors) ? nullptr : found->second;
}

} // namespace

int XLSColorToBiffIndex(TxlsColor color) {
    return kBiffIndexes.at(color);
}

TColor BiffPaletteColor(int biffIndex) {
    // An index below 8 turns into a huge unsigned one, so at() throws std::out_of_range for it as
    // for one above 63.
    return ColorFromRGB(kDefaultPalette.at(biffIndex - kFirstBiffIndex));
}

TColor XLSColorToColor(TxlsColor color) {
    return BiffPaletteColor(XLSColorToBiffIndex(color));
}

TxlsColor ColorToXLSColor(TColor color) {
    // The palette has duplicates: entries 6 and 25 are both 0xFF00FF. The lower TxlsColor wins, so
    // the custom colour 49 comes back as clrPink.
    for (int index = 0; index < kXlsColorCount; ++index) {
        if (XLSColorToColor(TxlsColor(index)) == color)
            return TxlsColor(index);
    }
    return clrBlack;
}

TxlsColor StandardColorToXLSColor(TColor color) {
    return StandardColorName(color) ? ColorToXLSColor(color) : clrBlack;
}

QString XLSColorIndexToText(TxlsColor color) {
    const TColor value = XLSColorToColor(color);
    const char* name = StandardColorName(value);
    return name ? QString(name) : QString::asprintf("$%08X", value);
}

TxlsColor XLSColorTextToIndex(const QString& text) {
    for (const auto& [color, name] : kStandardColors) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return ColorToXLSColor(color);
    }
    // Text that is no number, or is too large for an int, converts to 0 and ends as clrBlack.
    return ColorToXLSColor(text.startsWith(u'$') ? QStringView(text).mid(1).toInt(nullptr, 16) : text.toInt());
}

} // namespace morvane
