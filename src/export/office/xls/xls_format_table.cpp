/*
 * Reduces each look of a cell to the bytes of a record, and hands back the index that the record
 * will have in the file. Equal bytes share one index, and the lists only grow, so an index stays
 * good once given. A cell format embeds the indexes of its font and number format, which are
 * therefore looked up first. Save writes the lists behind the built-in entries that take the lower
 * positions; a record added after it would be missing from the file.
 */
#include "export/office/xls/xls_format_table.h"

#include "export/base/export_font.h"
#include "export/base/export_routines.h"

namespace morvane {
namespace {

constexpr int kFirstPaletteIndex = 8, kFirstCustomColor = 24;
constexpr int kBuiltInFonts = 4;
enum TUsedAttribute { kUsesFont = 0x0800, kUsesAlignment = 0x1000, kUsesBorders = 0x2000, kUsesFill = 0x4000 };

QByteArray FontRecord(const TxlsFont& font) {
    constexpr int kUnderlines[] = {0, 1, 2, 0x21, 0x22};
    const int flags = (font.Style.Italic ? 0x02 : 0) | (font.Style.StrikeOut ? 0x08 : 0);
    return TByteBuilder()
        .U16(WrittenFontSize(font.Size) * 20, flags, XLSColorToBiffIndex(font.Color), font.Style.Bold ? 700 : 400,
             font.Script)
        .U8(kUnderlines[std::clamp(font.Underline, fulNone, fulDoubleAccounting)], 0, font.Charset, 0)
        .Raw(ShortBiffString(font.Name));
}

// A format without borders, for styles and for cells that bring no format. The 0x20 is vertical
// alignment 2 in the bits that CellXF uses, and 0x20C0 packs the fill colours 0x40 and 0x41, seven
// bits each.
QByteArray PlainXF(int font, int numberFormat, int protection, int used) {
    return TByteBuilder().U16(font, numberFormat, protection, 0x20, used, 0, 0).U32(0).U16(0x20C0);
}

QByteArray CellXF(int font, int numberFormat, const TxlsFormat& format) {
    const auto& [left, right, top, bottom, down, up] = format.Borders;
    const auto color = [](TxlsColor value) { return quint32(XLSColorToBiffIndex(value)); };
    quint32 used = kUsesFont | kUsesAlignment | kUsesFill, lines = 0, sideColors = 0;
    quint32 rest = quint32(format.Fill.Pattern) << 26;
    if (format.Borders.HasAnyStyle()) {
        used |= kUsesBorders;
        lines = left.Style | right.Style << 4 | top.Style << 8 | bottom.Style << 12;
        sideColors = color(left.Color) | color(right.Color) << 7 | (down.Style ? 0x4000 : 0) | (up.Style ? 0x8000 : 0);
        rest |= color(top.Color) | color(bottom.Color) << 7;
        // The record has room for one diagonal colour and style, so the downward line decides when
        // both are set, and the upward one is drawn like it.
        if (const TxlsBorder& diagonal = down.Style ? down : up; diagonal.Style)
            rest |= color(diagonal.Color) << 14 | quint32(diagonal.Style) << 21;
    }
    // Four bits hold the indent, and other alignments leave it out.
    if (format.Alignment.Horizontal == halLeft)
        used |= format.Indent & 0x0F;
    // Horizontal 2 with wrapping and vertical 1 gives 2 + 8 + 16 = 26; the rotation fills the high
    // byte.
    const int alignment =
        format.Alignment.Horizontal | format.Wrap << 3 | format.Alignment.Vertical << 4 | format.Rotation << 8;
    return TByteBuilder()
        .U16(font, numberFormat, 1, alignment, used, lines, sideColors)
        .U32(rest)
        .U16(color(format.Fill.Background) | color(format.Fill.Foreground) << 7);
}

} // namespace

int TxlsFormatTable::TRecordList::IndexOf(const QByteArray& record) {
    // The index is taken before the record is appended: the first font gets 5, the next new one 6,
    // and a repeated one its earlier number.
    if (!indexes.contains(record)) {
        indexes.insert(record, first + int(records.size()));
        records += record;
    }
    return indexes.value(record);
}

int TxlsFormatTable::GetFontIndex(const TxlsFont& font) {
    return fonts_.IndexOf(FontRecord(font));
}

int TxlsFormatTable::GetXFIndex(const QString& code, const TxlsFormat* format) {
    const bool general = code.isEmpty() || code == u"General";
    if (general && !format)
        return kDefaultXF;
    const QStringView text = LeftWholeCharacters(code, 255);
    // The record is kept without its own index, which equal codes could not share; Save puts it in
    // front.
    const int numberFormat = general ? 0 : numberFormats_.IndexOf(TByteBuilder().U16(text.size()).U8(1).Utf16(text));
    return cellFormats_.IndexOf(format ? CellXF(GetFontIndex(format->Font), numberFormat, *format)
                                       : PlainXF(1, numberFormat, 1, 0));
}

void TxlsFormatTable::Save(TBiffRecords& out, const std::array<TColor, 4>& customColors) const {
    // These are fonts 0 to 3. Number 4 is skipped in the format, so the next record written counts
    // as 5, where the list starts.
    for (int i = 0; i < kBuiltInFonts; ++i)
        out.Add(TBiff::Font, FontRecord({.Name = "Arial"}));
    for (const QByteArray& font : fonts_.records)
        out.Add(TBiff::Font, font);
    for (qsizetype i = 0; i < numberFormats_.records.size(); ++i)
        out.Add(TBiff::Format, TByteBuilder().U16(numberFormats_.first + i).Raw(numberFormats_.records[i]));

    // Fifteen formats of styles, then the default one of cells.
    for (int i = 0; i < kDefaultXF; ++i)
        out.Add(TBiff::XF, PlainXF(i <= 4 ? (i + 1) / 2 : 0, 0, 0xFFF5, i == 0 ? 0 : 0xF400));
    out.Add(TBiff::XF, PlainXF(1, 0, 1, 0));
    for (const QByteArray& format : cellFormats_.records)
        out.Add(TBiff::XF, format);
    // Comma, Comma [0], Currency, Currency [0], Normal and Percent.
    for (const auto& [xf, style] : {std::pair{16, 3}, {17, 6}, {18, 4}, {19, 7}, {0, 0}, {20, 5}})
        out.Add(TBiff::Style, TByteBuilder().U16(0x8000 | xf).U8(style, 0xFF));

    TByteBuilder palette;
    palette.U16(kXlsColorCount);
    for (int index = kFirstPaletteIndex; index < kFirstPaletteIndex + kXlsColorCount; ++index) {
        // Below 24 the subtraction wraps to a huge number, which fails the size test and leaves
        // the stock colour. Indexes 24 to 27 take custom colours 0 to 3.
        const size_t custom = size_t(index - kFirstCustomColor);
        palette.U32(ColorToRGB(custom < customColors.size() ? customColors[custom] : BiffPaletteColor(index)));
    }
    out.Add(TBiff::Palette, palette);
}

} // namespace morvane
