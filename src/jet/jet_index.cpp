/*
 * Encodes the columns of a row as bytes that sort correctly when compared one by one, and packs
 * the entries into a tree of pages. JetIndexKey encodes a value, JetIndexEntry appends the row's
 * address to the joined keys, and WriteJetIndex sorts the entries and builds levels from the
 * leaves up until one fits into the root page. The sort sees raw bytes only, so changing an
 * encoding reorders the tree.
 */
#include "jet/jet_index.h"

namespace morvane {
namespace {

constexpr char kAscending = 0x7F;
// An entry can end at offset 3616 itself, bit 0 of byte 452, so the mask is one byte longer than
// 3616 / 8.
constexpr int kMaskBytes = 453;
// What is left of a page after the 27 bytes that IndexPage puts first and the mask: 27 + 453 +
// 3616 = 4096.
constexpr int kEntrySpace = 3616;

QByteArray BigEndian(quint32 number) {
    return TJetBytes().Put(qbswap(number));
}

/// A character's weight in the General sort order.
QByteArray Weight(QChar character) {
    static const QString marks = " !\"#$%&()*,./:;?@[\\]+<=>";
    static const QByteArray markWeights = QByteArray::fromHex("07090a0c0e10121416181a1c1e2022242627292a2c2e3032");
    static const QString accents = "^_`{|}~";
    static const QByteArray accentWeights = QByteArray::fromHex("020307090b0d0f");
    static const QByteArray letterWeights = QByteArray::fromHex("4a4c4d4f51535557595b5c5e6062646668696b6d6f7173757678");

    // Taking the first unit of the decomposed character drops its accent, so é, e and E weigh the
    // same.
    const char16_t upper = QString(character).normalized(QString::NormalizationForm_D).front().toUpper().unicode();
    if (upper >= u'A' && upper <= u'Z')
        return letterWeights.mid(upper - u'A', 1);
    if (upper >= u'0' && upper <= u'9')
        return TJetBytes().U8(0x36 + 2 * (upper - u'0'));
    if (marks.contains(upper))
        return markWeights.mid(marks.indexOf(upper), 1);
    if (accents.contains(upper))
        return '\x2B' + accentWeights.mid(accents.indexOf(upper), 1);
    // Other scripts follow the Latin letters in the order of their code points; Access has a table for them.
    return TJetBytes().U8(0x79 + (upper >> 14)).U8(0x80 | upper >> 7).U8(0x80 | upper);
}

QByteArray NameKey(const QString& name) {
    TJetBytes key;
    // Apostrophes and hyphens have no weight: they only tell otherwise equal names apart.
    TJetBytes tieBreak;
    // Counts only characters with a weight: the hyphen of a-b is at position 1 and gives 0x800B,
    // 6, 0x82.
    int position = 0;
    for (const QChar character : name) {
        if (character == u'\'' || character == u'-') {
            tieBreak.Put(qbswap(quint16(0x8007 + 4 * position))).U8(6).U8(character == u'-' ? 0x82 : 0x80);
        } else {
            key.Raw(Weight(character));
            ++position;
        }
    }
    // Lower than the weights, so a name sorts before a longer one that begins with it.
    key.U8(1);
    if (!tieBreak.isEmpty())
        key.U8(1).U8(1).U8(1).Raw(tieBreak);
    return key.U8(0);
}

QList<QByteArrayList> SplitIntoPages(const QByteArrayList& entries) {
    // Starts with one group, so that an index without entries still gets its root, an empty leaf.
    QList<QByteArrayList> groups(1);
    qsizetype used = 0;
    for (const QByteArray& entry : entries) {
        if (used + entry.size() > kEntrySpace) {
            groups.emplace_back();
            used = 0;
        }
        groups.last() += entry;
        used += entry.size();
    }
    return groups;
}

QByteArray IndexPage(bool leaf, quint32 tablePage, quint32 previous, quint32 next, const QByteArrayList& entries) {
    // A bit marks the offset at which each entry ends.
    QByteArray ends(kMaskBytes, '\0');
    QByteArray body;
    for (const QByteArray& entry : entries) {
        body += entry;
        ends[body.size() / 8] |= char(1 << body.size() % 8);
    }
    TJetBytes page;
    page.PageType(leaf ? TJetPageType::IndexLeaf : TJetPageType::IndexNode).U16(kEntrySpace - body.size());
    return page.U32(tablePage).U32(0).U32(previous).U32(next).U32(0).U16(0).U8(0).Raw(ends).Raw(body);
}

} // namespace

QByteArray JetIndexKey(const TValue& value) {
    if (const auto* name = value.GetIf<QString>())
        return kAscending + NameKey(*name);
    // Flipping the sign bit puts negative numbers first: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    return kAscending + BigEndian(quint32(value.ToInteger()) ^ 0x80000000);
}

QByteArray JetIndexEntry(const QByteArray& keys, TJetRowId row) {
    return keys + BigEndian(row.Packed());
}

TJetPageList WriteJetIndex(TJetPages& pages, quint32 tablePage, quint32 root, QByteArrayList entries) {
    std::ranges::sort(entries);
    TJetPageList all{root};
    for (bool leaf = true;; leaf = false) {
        const QList<QByteArrayList> groups = SplitIntoPages(entries);
        if (groups.size() == 1) {
            pages.Write(root, IndexPage(leaf, tablePage, 0, 0, groups.first()));
            return all;
        }
        TJetPageList level;
        // The whole level is allocated before any of it is written, because a page names the
        // neighbour that follows it.
        std::generate_n(std::back_inserter(level), groups.size(), [&] { return pages.Allocate(); });
        all += level;
        // The level above names each page by its last entry.
        entries.clear();
        for (qsizetype i = 0; i < groups.size(); ++i) {
            // Past either end of the level, value() gives 0, which stands for no neighbour.
            pages.Write(level[i], IndexPage(leaf, tablePage, level.value(i - 1), level.value(i + 1), groups[i]));
            // A leaf's entry is kept whole and gets the page number behind it. From the second
            // level on, the entry already ends in the number of a page below, so those 4 bytes are
            // cut off first.
            entries += groups[i].last().chopped(leaf ? 0 : 4) + BigEndian(level[i]);
        }
    }
}

} // namespace morvane
