/*
 * Appends the merged ranges and hyperlinks of a sheet to its records, leaving out invalid items
 * and turning positions that count from 1 into ones that count from 0.
 */
#include "export/office/xls/xls_links.h"

#include "platform/text/code_page.h"

namespace morvane {
namespace {

// A BIFF8 record body holds at most 8224 bytes, and 2 + 1027 * 8 = 8218 is the most that whole
// ranges can fill.
constexpr int kRangesPerRecord = 1027;
constexpr int kRangeSize = 8;

// Lengths are in bytes. A URL of 10 characters gives 22, with the closing zero. A file's path is
// written twice, in the ANSI code page and in UTF-16; there 26 covers 20 bytes of text, the 4 of
// the second length and the 2 of the word after it.
QByteArray Moniker(const TxlsHyperlink& link) {
    const QString& target = link.Target;
    TByteBuilder data;
    if (link.Style == hlsURL)
        return data.Raw(QByteArray::fromHex("E0C9EA79F9BACE118C8200AA004BA90B"))
            .U32(2 * target.size() + 2)
            .Utf16(target)
            .U16(0);
    const QByteArray narrow = EncodeText(target, kCodePageAnsi);
    data.Raw(QByteArray::fromHex("0303000000000000C000000000000046")).U16(0).U32(narrow.size() + 1).Raw(narrow).U8(0);
    return data.U16(0xFFFF, 0xDEAD).Zeros(20).U32(2 * target.size() + 6, 2 * target.size()).U16(3).Utf16(target);
}

} // namespace

void AddMergedCells(TBiffRecords& out, const std::vector<TxlsMergedCells>& ranges) {
    TByteBuilder all;
    for (const TxlsMergedCells& range : ranges) {
        if (range.IsValid()) {
            const auto [firstRow, lastRow] = std::minmax(range.FirstRow, range.LastRow);
            const auto [firstCol, lastCol] = std::minmax(range.FirstCol, range.LastCol);
            all.U16(firstRow - 1, lastRow - 1, firstCol - 1, lastCol - 1);
        }
    }
    // With 1500 ranges, the first record takes 1027 and the second 473.
    for (qsizetype start = 0; start < all.size(); start += kRangesPerRecord * kRangeSize) {
        const QByteArray some = all.mid(start, kRangesPerRecord * kRangeSize);
        out.Add(TBiff::MergedCells, TByteBuilder().U16(some.size() / kRangeSize).Raw(some));
    }
}

void AddHyperlinks(TBiffRecords& out, const std::vector<TxlsHyperlink>& links) {
    constexpr int kStreamVersion = 2, kAbsoluteWithTitle = 0x17;
    for (const TxlsHyperlink& link : links) {
        if (!link.IsValid())
            continue;
        const QByteArray cell = TByteBuilder().U16(link.Row - 1, link.Row - 1, link.Col - 1, link.Col - 1);
        TByteBuilder data;
        data.Raw(cell)
            .Raw(QByteArray::fromHex("D0C9EA79F9BACE118C8200AA004BA90B"))
            .U32(kStreamVersion, kAbsoluteWithTitle);
        out.Add(TBiff::HLink, data.U32(link.Title.size() + 1).Utf16(link.Title).U16(0).Raw(Moniker(link)));
        // The tip has a record of its own, which repeats the cell to show which link it belongs
        // to.
        if (!link.ScreenTip.isEmpty())
            out.Add(TBiff::HLinkTooltip,
                    TByteBuilder().U16(TBiff::HLinkTooltip).Raw(cell).Utf16(link.ScreenTip).U16(0));
    }
}

} // namespace morvane
