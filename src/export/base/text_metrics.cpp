/*
 * Estimates text widths from fixed tables, without asking the system for a font. A font name is
 * first matched to a family and a scale by LikenessOf. RelativeTextWidth then adds up the widths
 * of the UTF-16 units in that family and applies the scale and the bold factor, and
 * DisplayTextWidth turns the sum into pixels. The tables are constant, so the same text and font
 * give the same result on each call.
 */
#include "export/base/text_metrics.h"

#include <array>

namespace morvane {
namespace {

// The tables start at the space, so a code is looked up at its number less 32.
constexpr int kFirstCode = 32;
using TWidthTable = std::array<short, 256 - kFirstCode>;

/// What a code counts for where the font has no character.
constexpr int kTextFiller = 663;
// The same for the Dingbats table, whose gaps hold this value.
constexpr int kDingbatsFiller = 741;
// Courier has one width for all codes and needs no table.
constexpr int kCourierWidth = 600;

// Entries stand in code order from 32 to 255. One left out would shift those after it and leave a
// zero at the end, which still compiles.
constexpr TWidthTable kHelveticaWidths = {
    278,  278, 355, 556,  556, 889, 667, 191, 333, 333, 389, 584,  278, 333, 278,  278, 556,  556,  556, 556,  556,
    556,  556, 556, 556,  556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722,  722, 667,  611,  778, 722,  278,
    500,  667, 556, 833,  722, 778, 667, 778, 722, 667, 611, 722,  667, 944, 667,  667, 611,  278,  278, 278,  469,
    556,  333, 556, 556,  500, 556, 556, 278, 556, 556, 222, 222,  500, 222, 833,  556, 556,  556,  556, 333,  500,
    278,  556, 500, 722,  500, 500, 500, 334, 260, 334, 584, 663,  556, 663, 222,  556, 333,  1000, 556, 556,  333,
    1000, 667, 333, 1000, 663, 611, 663, 663, 222, 222, 333, 333,  350, 556, 1000, 333, 1000, 500,  333, 944,  663,
    500,  667, 278, 333,  556, 556, 556, 556, 260, 556, 333, 737,  370, 556, 584,  333, 737,  333,  400, 584,  333,
    333,  333, 556, 537,  278, 333, 333, 365, 556, 834, 834, 834,  611, 667, 667,  667, 667,  667,  667, 1000, 722,
    667,  667, 667, 667,  278, 278, 278, 278, 722, 722, 778, 778,  778, 778, 778,  584, 778,  722,  722, 722,  722,
    667,  667, 611, 556,  556, 556, 556, 556, 556, 889, 500, 556,  556, 556, 556,  278, 278,  278,  278, 556,  556,
    556,  556, 556, 556,  556, 584, 611, 556, 556, 556, 556, 500,  556, 500};

constexpr TWidthTable kTimesWidths = {
    250,  333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250,  278, 500, 500,  500, 500, 500,
    500,  500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667,  722, 611, 556,  722, 722, 333,
    389,  722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,  722, 611, 333,  278, 333, 469,
    500,  333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778,  500, 500, 500,  500, 333, 389,
    278,  500, 500, 722, 500, 500, 444, 480, 200, 480, 541, 663, 500, 663, 333,  500, 444, 1000, 500, 500, 333,
    1000, 556, 333, 889, 663, 611, 663, 663, 333, 333, 444, 444, 350, 500, 1000, 333, 980, 389,  333, 722, 663,
    444,  722, 250, 333, 500, 500, 500, 500, 200, 500, 333, 760, 276, 500, 564,  333, 760, 333,  400, 564, 300,
    300,  333, 500, 453, 250, 333, 300, 310, 500, 750, 750, 750, 444, 722, 722,  722, 722, 722,  722, 889, 667,
    611,  611, 611, 611, 333, 333, 333, 333, 722, 722, 722, 722, 722, 722, 722,  564, 722, 722,  722, 722, 722,
    722,  556, 500, 444, 444, 444, 444, 444, 444, 667, 444, 444, 444, 444, 444,  278, 278, 278,  278, 500, 500,
    500,  500, 500, 500, 500, 564, 500, 500, 500, 500, 500, 500, 500, 500};

// Indexed by the font's own codes, in which a letter's code stands for a symbol. LikenessOf never
// chooses this family, so the table serves only direct calls of StandardCharWidth.
constexpr TWidthTable kDingbatsWidths = {
    278, 974, 961, 974, 980, 719, 789, 790, 791, 690, 960, 939, 549, 855, 911, 933, 911, 945, 974, 755, 846, 762,  761,
    571, 677, 763, 760, 759, 754, 494, 552, 537, 577, 692, 786, 788, 788, 790, 793, 794, 816, 823, 789, 841, 823,  833,
    816, 831, 923, 744, 723, 749, 790, 792, 695, 776, 768, 792, 759, 707, 708, 682, 701, 826, 815, 789, 789, 707,  687,
    696, 689, 786, 787, 713, 791, 785, 791, 873, 761, 762, 762, 759, 759, 892, 892, 788, 784, 438, 138, 277, 415,  392,
    392, 668, 668, 741, 390, 390, 317, 317, 276, 276, 509, 509, 410, 410, 234, 234, 334, 334, 741, 741, 741, 741,  741,
    741, 741, 741, 741, 741, 741, 741, 741, 741, 741, 741, 741, 741, 741, 732, 544, 544, 910, 667, 760, 760, 776,  595,
    694, 626, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788,  788,
    788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 788, 894, 838, 1016, 458,
    748, 924, 748, 918, 927, 928, 928, 834, 873, 828, 924, 924, 917, 930, 931, 463, 883, 836, 836, 867, 867, 696,  696,
    874, 741, 874, 760, 946, 771, 865, 771, 888, 967, 888, 831, 873, 927, 970, 918, 741};

struct TLikeness {
    TFontFamily family;
    /// How wide the font runs against its family, in percent.
    int scale;
};

// Looks for known parts of names in any case, so that "Courier New" and "Times New Roman" are
// found without listing each variant.
TLikeness LikenessOf(const QString& fontName) {
    static const std::pair<QStringView, TLikeness> kKnownFonts[] = {
        {u"courier", {TFontFamily::Courier, 100}},  {u"mono", {TFontFamily::Courier, 100}},
        {u"consol", {TFontFamily::Courier, 92}},    {u"times", {TFontFamily::Times, 100}},
        {u"roman", {TFontFamily::Times, 100}},      {u"cambria", {TFontFamily::Times, 108}},
        {u"georgia", {TFontFamily::Times, 110}},    {u"calibri", {TFontFamily::Helvetica, 91}},
        {u"verdana", {TFontFamily::Helvetica, 114}}};
    // The first part found wins, so the order counts: a name with both "mono" and "roman" is taken
    // for Courier.
    for (const auto& [part, likeness] : kKnownFonts) {
        if (fontName.contains(part, Qt::CaseInsensitive))
            return likeness;
    }
    // A name without a known part is measured as plain Helvetica.
    return {TFontFamily::Helvetica, 100};
}

int UnitWidth(TFontFamily family, QChar unit) {
    constexpr char16_t kFirstIdeograph = 0x2E80;
    constexpr int kIdeographWidth = 1000;
    if (unit.unicode() <= 0xFF)
        return StandardCharWidth(family, quint8(unit.unicode()));
    // The high half of the pair has already counted as 1000 below, so the pair is as wide as one
    // ideograph.
    if (unit.isLowSurrogate())
        return 0;
    // Letters between U+0100 and U+2E7F have no entry and count as an "n": 556 in Helvetica, 500
    // in Times.
    return unit.unicode() >= kFirstIdeograph ? kIdeographWidth : StandardCharWidth(family, 'n');
}

} // namespace

int StandardCharWidth(TFontFamily family, quint8 code) {
    if (family == TFontFamily::Courier)
        return kCourierWidth;
    if (family == TFontFamily::ZapfDingbats)
        return code < kFirstCode ? kDingbatsFiller : kDingbatsWidths[code - kFirstCode];
    const TWidthTable& widths = family == TFontFamily::Times ? kTimesWidths : kHelveticaWidths;
    // "A" in Helvetica is code 65, so entry 33, which is 667. Codes below 32 would give a negative
    // index and get the filler instead.
    return code < kFirstCode ? kTextFiller : widths[code - kFirstCode];
}

qint64 RelativeTextWidth(QStringView text, const TExportFont& font) {
    constexpr int kBoldScale = 106;
    const TLikeness likeness = LikenessOf(font.Name);
    // 64 bits are needed because the sum is multiplied by up to 114 * 106 before the division: a
    // few hundred letters would overflow 32 bits.
    qint64 width = 0;
    for (const QChar unit : text)
        width += UnitWidth(likeness.family, unit);
    // Bold Courier keeps its fixed width.
    const bool widens = font.Style.Bold && likeness.family != TFontFamily::Courier;
    // Both percentages are multiplied in before the one division, so rounding down happens once.
    // "nn" in bold Calibri is 1112 * 91 * 106 / 10000 = 1072.
    return width * likeness.scale * (widens ? kBoldScale : 100) / (100 * 100);
}

int DisplayTextWidth(QStringView text, const TExportFont& font) {
    constexpr double kPixelsPerPoint = 96.0 / 72;
    // "nnnn" in Arial at size 10 is 2224 thousandths, so 22.24 points or 29.65 pixels, rounded to
    // 30.
    return qRound(double(RelativeTextWidth(text, font)) / 1000 * font.Size * kPixelsPerPoint);
}

} // namespace morvane
