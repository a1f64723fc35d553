/*
 * Lays out the structural pages of a Jet database around the data pages that the user's tables
 * already have. The system tables are first built in memory as rows, then written one by one as
 * data pages, indexes and a definition, while user tables need just their definition. All steps
 * draw on one TJetPages, in which OccupiedPages has marked the taken pages, so that new ones fall
 * into the gaps. The global maps come last because they record what is still free.
 */
#include "jet/jet_catalog.h"

#include "jet/jet_definition.h"
#include "jet/jet_header.h"
#include "jet/jet_index.h"

#include <QSet>

namespace morvane {
namespace {

using enum TJetType;
using enum TJetAccount;

// The numbers from kObjects to kRelationships serve twice: as the page of a system table's
// definition and as its object id in MSysObjects and MSysACEs. Pages from 6 on are handed out as
// needed.
enum TFixedPage : int { kHeader, kGlobalMaps, kObjects, kAces, kQueries, kRelationships, kFirstMovablePage };
// User tables have their definition page as id. That stays below kJetMaxPages, 0x80000, so it
// cannot meet one of these, which start at 0x0F000000.
enum TObjectId : int { kRoot = 0x0F000000, kTables, kDatabases, kRelations, kThisDatabase = 0x10000000 };
enum TObjectType : int { kTable = 1, kDatabase, kContainer };
enum TIndexFlags : quint8 { kUnique = 0x81, kIgnoresNulls = 0x82, kRequired = 0x88 };
// Just the top bit of 32. As the positive number 0x80000000 it would be out of range for the Long
// column "Flags".
constexpr int kSystemObject = std::numeric_limits<int>::min();

// The rows stay in memory after they are written, because the index keys are computed from them.
struct TSystemTable {
    TJetTable table;
    std::vector<TJetIndex> indexes;
    std::vector<TRow> rows;
};

// Becomes one row of MSysACEs; the object is either a fixed id or a definition page.
struct TPermission {
    int object;
    TJetAccount account;
    int rights;
    bool inheritable = false;
};

// What a new database without user-level security grants.
constexpr int kOwnerRights = 0xF00FE, kEveryonesRights = 0xFFEFF;
constexpr TPermission kSystemPermissions[] = {{kObjects, Admin, 0x60000},
                                              {kAces, Admin, 0x60000},
                                              {kQueries, Admin, 0x60000},
                                              {kRelationships, Admin, 0xE0000},
                                              {kTables, Creator, kOwnerRights, true},
                                              {kTables, Admin, 0x60001},
                                              {kRelations, Creator, kOwnerRights, true},
                                              {kRelations, Admin, 0x60001},
                                              {kDatabases, Admin, 0x60000},
                                              {kThisDatabase, Admin, 0x6000E},
                                              {kThisDatabase, Users, 0xE},
                                              {kQueries, Users, 0x14},
                                              {kRelationships, Users, 0x14},
                                              {kObjects, Users, 0x14},
                                              {kTables, Users, kEveryonesRights, true},
                                              {kRelations, Users, 0xFFFFF, true}};

// Positions matter here: SystemTablesOf fills the first table with objects and the second with
// permissions, rows give their values in column order, and indexes name columns by number, so {1,
// 2} is ParentId and Name.
std::vector<TSystemTable> EmptySystemTables() {
    return {
        {{.Name = "MSysObjects",
          .Columns = {{"Id", Long},
                      {"ParentId", Long},
                      {"Name", Text},
                      {"Type", Short},
                      {"DateCreate", DateTime},
                      {"DateUpdate", DateTime},
                      {"Owner", Binary},
                      {"Flags", Long},
                      {"Database", Memo},
                      {"Connect", Memo},
                      {"ForeignName", Text},
                      {"RmtInfoShort", Binary},
                      {"RmtInfoLong", LongBinary},
                      {"Lv", LongBinary},
                      {"LvProp", LongBinary},
                      {"LvModule", LongBinary},
                      {"LvExtra", LongBinary}},
          .DefinitionPage = kObjects},
         {{"ParentIdName", {1, 2}, kUnique}, {"Id", {0}, kUnique, true}}},
        {{.Name = "MSysACEs",
          .Columns = {{"ObjectId", Long}, {"SID", Binary}, {"ACM", Long}, {"FInheritable", Boolean}},
          .DefinitionPage = kAces},
         {{"ObjectId", {0}, kRequired}}},
        {{.Name = "MSysQueries",
          .Columns = {{"ObjectId", Long},
                      {"Attribute", Byte},
                      {"Order", Binary},
                      {"Name1", Text},
                      {"Name2", Text},
                      {"Expression", Memo},
                      {"Flag", Short},
                      {"LvExtra", Long}},
          .DefinitionPage = kQueries},
         {{"ObjectIdAttribute", {0, 1, 2}, kUnique, true}}},
        {{.Name = "MSysRelationships",
          .Columns = {{"szRelationship", Text},
                      {"grbit", Long},
                      {"ccolumn", Long},
                      {"icolumn", Long},
                      {"szObject", Text},
                      {"szColumn", Text},
                      {"szReferencedObject", Text},
                      {"szReferencedColumn", Text}},
          .DefinitionPage = kRelationships},
         {{"szRelationship", {0}, kIgnoresNulls},
          {"szObject", {4}, kIgnoresNulls},
          {"szReferencedObject", {6}, kIgnoresNulls}}},
    };
}

// MSysQueries and MSysRelationships get no rows, but still need their definitions and indexes.
std::vector<TSystemTable> SystemTablesOf(const TJetCatalog& catalog) {
    std::vector<TSystemTable> system = EmptySystemTables();
    const auto addObject = [&](qint64 id, int parent, const QString& name, int type, TJetAccount owner,
                               const TJetTable* userTable = nullptr) {
        const double date = userTable ? userTable->Created : catalog.Created;
        TRow row{
            id, parent, name, type, date, date, JetAccountId(owner, catalog.Created), userTable ? 0 : kSystemObject};
        // Eight of the seventeen values are given. The rest become NULL, since EncodeJetRow
        // asserts one value for each column.
        row.resize(system[0].table.Columns.size());
        system[0].rows.push_back(std::move(row));
    };
    // Account ids are made with the catalog's date here and in addObject. Both must use the same
    // one, or the owners of the objects would not match the SIDs of the permissions.
    const auto grant = [&](const TPermission& permission) {
        system[1].rows.push_back({permission.object, JetAccountId(permission.account, catalog.Created),
                                  permission.rights, permission.inheritable});
    };

    addObject(kTables, kRoot, "Tables", kContainer, Engine);
    addObject(kDatabases, kRoot, "Databases", kContainer, Engine);
    addObject(kRelations, kRoot, "Relationships", kContainer, Engine);
    addObject(kThisDatabase, kDatabases, "MSysDb", kDatabase, Admin);
    // MSysObjects lists itself too. Adding rows during the loop is fine, as it changes the first
    // table's rows and not the vector being walked.
    for (const TSystemTable& own : system)
        addObject(own.table.DefinitionPage, kTables, own.table.Name, kTable, Engine);
    std::ranges::for_each(kSystemPermissions, grant);

    for (const TJetTable& table : catalog.Tables) {
        addObject(table.DefinitionPage, kTables, table.Name, kTable, Admin, &table);
        grant({int(table.DefinitionPage), Admin, kOwnerRights});
        grant({int(table.DefinitionPage), Users, kEveryonesRights});
    }
    return system;
}

// The order is fixed by what each step needs: index entries need the addresses of the rows, and
// the definition needs the data pages and the roots and pages of the indexes.
void WriteSystemTable(TJetPages& pages, TSystemTable& system) {
    TJetTable& table = system.table;
    table.RowCount = quint32(system.rows.size());
    // The long columns hold nothing but NULL in these tables, so the lists stay empty, yet the
    // definition looks one up for each such column.
    table.LongValuePages.resize(table.Columns.size());
    TJetRowPacker packer(pages, table.DefinitionPage, table.DataPages);
    std::vector<TJetRowId> addresses;
    for (const TRow& row : system.rows)
        addresses.push_back(packer.Add(EncodeJetRow(table.Columns, row)));
    packer.Finish();

    for (TJetIndex& index : system.indexes) {
        QByteArrayList entries;
        // Rows with equal keys count once: the 16 fixed permissions concern 8 objects, so without
        // user tables the index of MSysACEs has 16 entries and 8 distinct keys.
        QSet<QByteArray> distinct;
        for (size_t i = 0; i < system.rows.size(); ++i) {
            QByteArray keys;
            for (const int column : index.Columns)
                keys += JetIndexKey(system.rows[i][column]);
            distinct += keys;
            entries += JetIndexEntry(keys, addresses[i]);
        }
        index.DistinctKeys = quint32(distinct.size());
        // Allocated even for a table without rows, because the definition names a root for each
        // index.
        index.Root = pages.Allocate();
        index.Pages = WriteJetIndex(pages, table.DefinitionPage, index.Root, entries);
    }
    WriteJetDefinition(pages, table, system.indexes, true);
}

/// Here a set bit means a free page. Pages before the map's start count as used.
void WriteGlobalMaps(const TJetPages& pages) {
    constexpr quint32 kSpan = 512;
    // With 300 pages the map covers 0 to 511; with 603 it starts at 600 and runs to 1111, thus
    // reaching past the present end.
    const quint32 start = pages.Count() < kSpan ? 0 : pages.Count() / 8 * 8;
    TJetPageList free;
    for (quint32 page = start; page < start + kSpan; ++page) {
        if (!pages.IsUsed(page))
            free += page;
    }
    // A separate allocator that starts at the fixed page gives the packer page 1 instead of the
    // next free one. Its sink passes the content on to the real pages.
    TJetPages mapPage(kGlobalMaps, [&](quint32 page, const QByteArray& content) { pages.Write(page, content); });
    TJetPageList filled;
    TJetRowPacker packer(mapPage, kGlobalMaps, filled);
    packer.Add(MakeJetUsageMap(mapPage, free));
    packer.Add(MakeJetUsageMap(mapPage, {}));
    packer.Finish();
}

} // namespace

// Marks the fixed pages whatever `first` is, then the definition, data and long-value pages of
// each table, so that none of them is handed out again.
TJetPages TJetCatalog::OccupiedPages(quint32 first, TJetPages::TSink sink) const {
    TJetPages pages(first, std::move(sink));
    const auto mark = [&](quint32 page) { pages.MarkUsed(page); };
    for (quint32 page = 0; page < kFirstMovablePage; ++page)
        mark(page);
    for (const TJetTable& table : Tables) {
        mark(table.DefinitionPage);
        std::ranges::for_each(table.DataPages, mark);
        for (const TJetPageList& list : table.LongValuePages)
            std::ranges::for_each(list, mark);
    }
    return pages;
}

quint32 TJetCatalog::WriteStructure(const TJetPages::TSink& sink) const {
    TJetPages pages = OccupiedPages(kFirstMovablePage, sink);
    pages.Write(kHeader, JetHeaderPage(Created));
    // System tables are written before the user's definitions and so take the lowest free pages.
    for (TSystemTable& system : SystemTablesOf(*this))
        WriteSystemTable(pages, system);
    for (const TJetTable& table : Tables)
        WriteJetDefinition(pages, table, {}, false);
    // Must stay behind everything that allocates: a page taken later would still be listed as
    // free.
    WriteGlobalMaps(pages);
    return pages.Count();
}

} // namespace morvane
