/*
 * Composes a table's definition as one run of bytes and cuts it into linked pages. The order of
 * calls in Write is the layout: summary, columns, indexes, then the maps of long values. Usage
 * maps are rows on pages of their own, packed while the sections grow, and the definition keeps
 * just their addresses. Offsets and numbers of columns must agree with the rows that EncodeJetRow
 * makes.
 */
#include "jet/jet_definition.h"

#include <numeric>

namespace morvane {
namespace {

constexpr int kTableMark = 1625;
constexpr int kIndexMark = 1923;
// Each index takes this many slots, used or not.
constexpr int kMaxIndexColumns = 10;
// Two bytes of page type, two of free space and four for the next page.
constexpr int kPageHeaderSize = 8;

enum TColumnFlag { kFixed = 0x01, kUpdatable = 0x02, kOfSystemTable = 0x10, kAccountId = 0x20 };

/// Positions of the items in the order of their names, which is how the engine lists what it made itself.
template <class TItem>
std::vector<int> Order(const std::vector<TItem>& items, bool byName) {
    // The items stay where they are. For MSysACEs with ObjectId, SID, ACM and FInheritable the
    // order by name is 2, 3, 0, 1, and each column keeps its number.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    if (byName)
        std::ranges::sort(order, {}, [&](int i) { return items[i].Name.toLower(); });
    return order;
}

// Good for one Write, since the body and the maps pile up in members.
class TDefinitionWriter {
public:
    // The map pages get 0 where the pages of a table's rows get its definition page.
    TDefinitionWriter(TJetPages& pages, const TJetTable& table, const std::vector<TJetIndex>& indexes, bool system)
        : pages_(pages), table_(table), indexes_(indexes), system_(system), maps_(pages, 0, mapPages_) {}

    void Write() {
        AddSummary();
        AddColumns();
        AddIndexes();
        AddLongValueMaps();
        // Follows the last AddMap, as nothing may be packed afterwards.
        maps_.Finish();
        WritePages();
    }

private:
    // Row 3 on page 20 is stored as 20 * 256 + 3 = 5123.
    void AddMap(const TJetPageList& members) { body_.U32(maps_.Add(MakeJetUsageMap(pages_, members)).Packed()); }

    /// The pages that it owns, and those with room left: the last one.
    void AddMapPair(const TJetPageList& members) {
        AddMap(members);
        AddMap(members.mid(members.size() - 1));
    }

    void AddSummary() {
        const auto& columns = table_.Columns;
        body_.U32(kTableMark).U32(table_.RowCount).U32(0).U32(1).Zeros(12).U8(system_ ? 'S' : 'N');
        body_.U16(std::ssize(columns)).U16(std::ranges::count_if(columns, &TJetColumn::IsVariable));
        body_.U16(std::ssize(columns)).U32(std::ssize(indexes_)).U32(std::ssize(indexes_));
        AddMapPair(table_.DataPages);
        // In the same order as the first loop of AddIndexes, which is all that ties the two
        // entries of an index together.
        for (const TJetIndex& index : indexes_)
            body_.U32(0).U32(index.DistinctKeys).U32(0);
    }

    void AddColumn(int number) {
        const TJetColumn& column = table_.Columns[number];
        const auto earlier = std::span(table_.Columns).first(number);
        // Counted from behind the row's leading column count. In MSysObjects two Longs come before
        // Type, which gives 8, and DateCreate follows at 10; the text Name between them adds
        // nothing.
        int fixedOffset = 0;
        for (const TJetColumn& other : earlier)
            fixedOffset += other.FixedSize();
        const bool isAccount = system_ && (column.Name == "Owner" || column.Name == "SID");
        const int flags = kUpdatable | (column.IsVariable() ? 0 : kFixed) | (system_ ? kOfSystemTable : 0) |
                          (isAccount ? kAccountId : 0);
        // A Text of 255 characters gives 510. A Boolean gives 1, although it takes no byte in the
        // row.
        const int size = column.IsLongValue()  ? 0
                         : column.IsVariable() ? column.Length * 2
                                               : std::max(column.FixedSize(), 1);

        // Each entry is 25 bytes long whatever the type, because precision, scale and filler take
        // the same four bytes as a sort order.
        body_.U8(int(column.Type)).U32(kTableMark).U16(number);
        // The count of variable columns before this one is its place among the row's offsets:
        // Owner in MSysObjects has 1, as Name precedes it.
        body_.U16(std::ranges::count_if(earlier, &TJetColumn::IsVariable)).U16(system_ ? 0 : number);
        // Where a text keeps its sort order, a number keeps its precision and scale.
        if (column.Type == TJetType::Numeric)
            body_.U8(column.Precision()).U8(column.Scale()).U16(0);
        else
            body_.U32(kJetSortOrder);
        body_.U16(flags).U32(0).U16(column.FixedSize() > 0 ? fixedOffset : 0).U16(size);
    }

    void AddColumns() {
        // Entries and names are two separate runs and match by position, so both loops must use
        // this order.
        const std::vector<int> order = Order(table_.Columns, system_);
        for (const int number : order)
            AddColumn(number);
        for (const int number : order)
            body_.Name(table_.Columns[number].Name);
    }

    void AddIndexes() {
        for (const TJetIndex& index : indexes_) {
            body_.U32(kIndexMark);
            for (size_t i = 0; i < kMaxIndexColumns; ++i)
                i < index.Columns.size() ? body_.U16(index.Columns[i]).U8(1) : body_.U16(-1).U8(0);
            AddMap(index.Pages);
            body_.U32(index.Root).U32(0).U16(index.Flags).U32(0);
        }
        // This second listing goes by name and points back by number to the entries above, which
        // stay in the order given.
        const std::vector<int> order = Order(indexes_, true);
        // No index here is one side of a relationship.
        for (const int i : order)
            body_.U32(kTableMark).U32(i).U32(i).U8(0).U32(-1).U32(0).U8(4).U8(4).U8(indexes_[i].Primary).U32(0);
        for (const int i : order)
            body_.Name(indexes_[i].Name);
    }

    // Needs a list at the position of each long column, even if it is empty.
    void AddLongValueMaps() {
        for (size_t i = 0; i < table_.Columns.size(); ++i) {
            if (table_.Columns[i].IsLongValue()) {
                body_.U16(qsizetype(i));
                AddMapPair(table_.LongValuePages[i]);
            }
        }
        // Ends the list; no column number comes near 0xFFFF.
        body_.U16(-1);
    }

    void WritePages() {
        constexpr qsizetype kPayload = kJetPageSize - kPageHeaderSize;
        // The length counts the first page's header and its own four bytes. A body of 5000 bytes
        // is stored as 5012 and is cut into pieces of 4088 and 916.
        const QByteArray whole = TJetBytes().U32(kPageHeaderSize + 4 + body_.size()).Raw(body_);
        quint32 page = table_.DefinitionPage;
        for (qsizetype start = 0; start < whole.size(); start += kPayload) {
            const QByteArray piece = whole.mid(start, kPayload);
            // Taken before the page is written, since the page names its successor; 0 ends the
            // chain.
            const quint32 next = start + kPayload < whole.size() ? pages_.Allocate() : 0;
            // The piece of 916 bytes leaves 3164. A full page would come to -8, hence the lower
            // limit.
            const qsizetype free = std::max<qsizetype>(kPayload - kPageHeaderSize - piece.size(), 0);
            pages_.Write(page, TJetBytes().PageType(TJetPageType::Definition).U16(free).U32(next).Raw(piece));
            page = next;
        }
    }

    TJetPages& pages_;
    const TJetTable& table_;
    const std::vector<TJetIndex>& indexes_;
    bool system_;
    // Declared before maps_, which receives it on construction.
    TJetPageList mapPages_;
    TJetRowPacker maps_;
    TJetBytes body_;
};

} // namespace

void WriteJetDefinition(TJetPages& pages, const TJetTable& table, const std::vector<TJetIndex>& indexes, bool system) {
    TDefinitionWriter(pages, table, indexes, system).Write();
}

} // namespace morvane
