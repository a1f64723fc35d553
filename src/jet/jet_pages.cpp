/*
 * Keeps track of the pages in use, packs rows into data pages and describes sets of pages as usage
 * maps. TJetRowPacker takes a page from TJetPages when a first row needs it, fills it in memory
 * and hands it to the sink in Finish, so a packer's last page is lost unless Finish is called.
 * Pages are never given back.
 */
#include "jet/jet_pages.h"

#include <map>

namespace morvane {
namespace {

constexpr int kDataHeaderSize = 14;
constexpr int kMaxRowsPerPage = 255;
constexpr int kMaxLongValueRow = 4076;
// Lies just above the largest size that AddLongValue accepts, so flag and size share one number.
constexpr qint64 kSingleRowFlag = 0x40000000;

constexpr int kInlineMapBytes = 64;
// 17 map pages of 4092 * 8 = 32736 bits reach page 556511, beyond the 524288 pages of 2 GB.
constexpr int kMapPageSlots = 17;
constexpr int kMapPageBytes = kJetPageSize - 4;

void SetBit(QByteArray& bits, quint32 index) {
    bits[index / 8] |= char(1 << index % 8);
}

} // namespace

void TJetPages::MarkUsed(quint32 page) {
    // Tested before the resize, so a wild page number cannot make the vector huge.
    if (page >= kJetMaxPages)
        throw EJetError("An Access database cannot grow beyond 2 GB");
    if (page >= used_.size())
        used_.resize(page + 1);
    used_[page] = true;
}

quint32 TJetPages::Allocate() {
    // Only moves forward, and steps over pages that MarkUsed took in the meantime.
    while (IsUsed(next_))
        ++next_;
    MarkUsed(next_);
    return next_;
}

void TJetPages::Write(quint32 page, QByteArray content) const {
    MORVANE_ASSERT(content.size() <= kJetPageSize);
    sink_(page, content.append(kJetPageSize - content.size(), '\0'));
}

TJetRowPacker::TJetRowPacker(TJetPages& pages, quint32 owner, TJetPageList& filled)
    : pages_(pages), owner_(owner), filled_(filled) {}

int TJetRowPacker::FreeSpace() const {
    return rowsStart_ - kDataHeaderSize - int(offsets_.size());
}

TJetRowId TJetRowPacker::Add(QByteArrayView row) {
    // The 2 bytes are for the row's offset. The limit of 255 keeps the row's number within the
    // quint8 of its address.
    if (row.size() + 2 > FreeSpace() || offsets_.size() / 2 == kMaxRowsPerPage)
        Finish();
    // The page is allocated with its first row, so a packer without rows takes none.
    if (offsets_.isEmpty()) {
        filled_ += pages_.Allocate();
        page_.fill('\0', kJetPageSize);
    }
    rowsStart_ -= int(row.size());
    page_.replace(rowsStart_, row.size(), row);
    offsets_.U16(rowsStart_);
    return {filled_.last(), quint8(offsets_.size() / 2 - 1)};
}

QByteArray TJetRowPacker::AddLongValue(QByteArrayView content) {
    if (content.size() >= kSingleRowFlag)
        throw EJetError("An Access memo cannot hold 1 GB or more");
    if (content.size() <= kMaxLongValueRow)
        return TJetBytes().U32(content.size() | kSingleRowFlag).U32(Add(content).Packed()).U32(0);

    // Each piece begins with the address of the next, so the last is stored first. Each has a page to itself.
    constexpr qsizetype kPiece = kMaxLongValueRow - 4;
    TJetRowId next;
    // Starts at the last piece: with pieces of 4072 bytes, 10000 bytes are cut at 8144, 4072 and
    // 0.
    for (qsizetype start = (content.size() - 1) / kPiece * kPiece; start >= 0; start -= kPiece) {
        Finish();
        next = Add(TJetBytes().U32(next.Packed()).Raw(content.sliced(start, std::min(kPiece, content.size() - start))));
    }
    return TJetBytes().U32(content.size()).U32(next.Packed()).U32(0);
}

void TJetRowPacker::Finish() {
    // Without rows there is nothing to write, so calling this twice does no harm.
    if (offsets_.isEmpty())
        return;
    TJetBytes header;
    header.PageType(TJetPageType::Data).U16(FreeSpace()).U32(owner_).U32(0).U16(offsets_.size() / 2).Raw(offsets_);
    pages_.Write(filled_.last(), page_.replace(0, header.size(), header));
    offsets_.clear();
    rowsStart_ = kJetPageSize;
}

QByteArray MakeJetUsageMap(TJetPages& pages, const TJetPageList& members) {
    constexpr quint32 kInlineSpan = kInlineMapBytes * 8;
    const auto [lowest, highest] =
        members.isEmpty() ? std::ranges::minmax_result<quint32>{} : std::ranges::minmax(members);
    // The inline map covers 512 pages from a multiple of 8. Pages 1003 and 1400 start it at 1000
    // and set bits 3 and 400.
    const quint32 start = highest < kInlineSpan ? 0 : lowest / 8 * 8;
    if (highest - start < kInlineSpan) {
        QByteArray bits(kInlineMapBytes, '\0');
        for (const quint32 page : members)
            SetBit(bits, page - start);
        return TJetBytes().U8(0).U32(start).Raw(bits);
    }

    constexpr quint32 kPageSpan = kMapPageBytes * 8;
    std::map<quint32, QByteArray> bitsOfSlot;
    // Page 40000 is bit 7264 of slot 1.
    for (const quint32 page : members)
        SetBit(bitsOfSlot.try_emplace(page / kPageSpan, kMapPageBytes, '\0').first->second, page % kPageSpan);
    TJetBytes row;
    row.U8(1);
    for (quint32 slot = 0; slot < kMapPageSlots; ++slot) {
        // Slots without members hold 0. Map pages come from the same allocator, so making a map
        // can raise Count().
        const quint32 page = bitsOfSlot.contains(slot) ? pages.Allocate() : 0;
        if (page != 0)
            pages.Write(page, TJetBytes().PageType(TJetPageType::UsageMap).U16(0).Raw(bitsOfSlot[slot]));
        row.U32(page);
    }
    return row;
}

} // namespace morvane
