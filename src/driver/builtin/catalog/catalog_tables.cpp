// The part of the catalog that turns its rows into table definitions and back.

#include "driver/builtin/catalog/catalog.h"
#include "driver/builtin/errors.h"

namespace morvane::builtin {
namespace {

// SaveTable writes one of these two, while TableById takes any server_type other than kLocalServer
// for a proxy. A remote row with another code therefore comes back as kRemoteServer once the table
// is saved.
constexpr int kLocalServer = 1;
constexpr int kRemoteServer = 3;

// Gathers object ids only; constraint ids are separate numbers and play no part here. A set is
// returned so that DeleteParts can subtract the parts of one definition from those of another.
QSet<qint64> PartObjects(const TTableDef& table) {
    QSet<qint64> ids;
    for (const TColumnDef& column : table.Columns)
        ids.insert(column.ObjectId);
    for (const TIndexDef& index : table.Indexes)
        ids.insert(index.ObjectId);
    for (const TCheckDef& check : table.Checks)
        ids.insert(check.ObjectId);
    return ids;
}

} // namespace

// Resolves the name to an id once for each user and spelling, then leaves the definition to
// TableById. The user's id is part of the key because a name without an owner is searched for
// through that user's groups, so two users may mean different tables by it. The zero character
// keeps owner and name apart even when either contains a dot: user 5 asking for dba.t gets the key
// "5.dba", a zero, "t".
TTablePointer TCatalog::FindTable(const TOwnedName& name, const TUser& user) {
    const QString key = QString::number(user.Id) + '.' + name.Owner + QChar(0) + name.Name;
    if (!tableIds_.contains(key)) {
        // A miss returns without being remembered, so a table created afterwards is found by the
        // next call.
        const auto row = FindOwned("SYSTAB", "table_name", "creator", name, user);
        if (!row)
            return nullptr;
        tableIds_.insert(key, row->Number("table_id"));
    }
    return TableById(tableIds_.value(key));
}

TTablePointer TCatalog::Table(const TOwnedName& name, const TUser& user) {
    if (TTablePointer table = FindTable(name, user))
        return table;
    Fail(kErrorTableNotFound, "Table '%s' not found", name.Name);
}

// Reads a definition from the catalog once and shares it from tables_ afterwards. It is const
// because everyone who asked for the id holds the same object; a change is made on a copy and
// handed to SaveTable.
TTablePointer TCatalog::TableById(qint64 id) {
    if (TTablePointer known = tables_.value(id))
        return known;
    const auto row = Find("SYSTAB", {{"table_id", id}});
    if (!row)
        Fail(kErrorTableNotFound, "Table %d not found", id);
    // The values are matched to the fields of TTableDef by position, so a field added or moved
    // there must be added or moved here too.
    TTableDef table{id,
                    row->Number("object_id"),
                    UserById(row->Number("creator")),
                    row->Text("table_name"),
                    TTableType(row->Number("table_type")),
                    row->Number("server_type") != kLocalServer,
                    row->Text("encrypted") == u"Y",
                    row->Number("file_id")};
    // Constraints come last because LoadConstraints hangs names and ids on the indexes that
    // LoadIndexes has put into the table.
    LoadColumns(table);
    LoadIndexes(table, (*row)["clustered_index_id"]);
    LoadConstraints(table);
    // The definition enters the cache only when all its parts are loaded, so an error on the way
    // leaves no partial table behind.
    return tables_[id] = std::make_shared<const TTableDef>(std::move(table));
}

// Columns are in the order of their ids, and each is filled by position like the table itself. The
// domain and the two inline sizes stay TValue instead of becoming numbers, so that a NULL is still
// a NULL when SaveColumn writes it back.
void TCatalog::LoadColumns(TTableDef& table) {
    for (const TCatalogRow& row : Select("SYSTABCOL", {{"table_id", table.Id}}, "column_id"))
        table.Columns.push_back(
            {int(row.Number("column_id")), row.Number("object_id"), row.Text("column_name"),
             TSqlType(TBaseTypeId(row.Number("domain_id")), int(row.Number("width")), int(row.Number("scale"))),
             row["user_type"], row.Text("nulls") == u"Y", row.Text("default"), row.Text("column_type") == u"C",
             row.Number("compressed") != 0, row["inline_max"], row["inline_long"], row.Number("max_identity")});
}

// The clustered index is recorded in the table's row, not in the index's, which is why its id is
// passed in. It stays a TValue because SaveTable stores NULL for a table without one.
void TCatalog::LoadIndexes(TTableDef& table, const TValue& clusteredIndex) {
    for (const TCatalogRow& row : Select("SYSIDX", {{"table_id", table.Id}}, "index_id")) {
        TIndexDef index{int(row.Number("index_id")),
                        row.Number("object_id"),
                        row.Text("index_name"),
                        TIndexCategory(row.Number("index_category")),
                        TUniqueness(row.Number("unique")),
                        row["index_id"] == clusteredIndex,
                        row.Number("file_id")};
        // The order of Parts is the order of the key's columns, so it must follow sequence and not
        // column_id.
        for (const TCatalogRow& part :
             Select("SYSIDXCOL", {{"table_id", table.Id}, {"index_id", index.Id}}, "sequence"))
            index.Parts.push_back({int(part.Number("column_id")), part.Text("order") == u"D"});
        if (index.Category == icForeignKey)
            LoadReference(table, index);
        table.Indexes.push_back(std::move(index));
    }
}

// Fills the reference from two places: the SYSFKEY row gives the target and options, the
// SYSTRIGGER rows give the actions. A missing SYSFKEY row raises nothing here; the fields are then
// read from an empty row.
void TCatalog::LoadReference(const TTableDef& table, TIndexDef& key) {
    const TCatalogRow row =
        Find("SYSFKEY", {{"foreign_table_id", table.Id}, {"foreign_index_id", key.Id}}).value_or(TCatalogRow());
    // OnUpdate and OnDelete are not named, so they start as 'R'. That is the right answer for a
    // restricting key, since SaveReference stores no trigger for it.
    key.Reference = {.TableId = row.Number("primary_table_id"),
                     .IndexId = int(row.Number("primary_index_id")),
                     .Match = int(row.Number("match_type")),
                     .CheckOnCommit = row.Text("check_on_commit") == u"Y",
                     .Nullable = row.Text("nulls") == u"Y"};
    // Event D sets the delete action and any other event the update action. The appended 'R' gives
    // front() a character to return when the text is empty: "C" becomes "CR" and yields 'C', while
    // an empty text yields 'R'.
    for (const TCatalogRow& action : Select("SYSTRIGGER", {{"foreign_table_id", table.Id}, {"foreign_key_id", key.Id}}))
        (action.Text("event") == u"D" ? key.Reference.OnDelete : key.Reference.OnUpdate) =
            action.Text("referential_action").append('R').front();
}

// A constraint belongs to an index when its ref_object_id is that index's object; otherwise its id
// is looked up among the checks. One that matches neither is passed over without an error.
void TCatalog::LoadConstraints(TTableDef& table) {
    for (const TCatalogRow& row : Select("SYSCONSTRAINT", {{"table_object_id", table.ObjectId}})) {
        const qint64 id = row.Number("constraint_id"), objectId = row.Number("ref_object_id");
        if (const auto index = std::ranges::find(table.Indexes, objectId, &TIndexDef::ObjectId);
            index != table.Indexes.end()) {
            index->ConstraintId = id;
            index->ConstraintName = row.Text("constraint_name");
        } else if (const auto check = Find("SYSCHECK", {{"check_id", id}})) {
            table.Checks.push_back({id, objectId, row.Text("constraint_name"), check->Text("check_defn"),
                                    int(check->Number("column_id"))});
        }
    }
}

// Lists each other table with a foreign key to this one once, leaving out the table itself.
// Comparing with the last id is enough to drop repeats because the rows are sorted by it: for
// table 7, the rows 3, 3, 7, 9 give 3 and 9.
std::vector<qint64> TCatalog::ReferencingTables(qint64 tableId) {
    std::vector<qint64> ids;
    for (const TCatalogRow& row : Select("SYSFKEY", {{"primary_table_id", tableId}}, "foreign_table_id"))
        if (const qint64 id = row.Number("foreign_table_id"); id != tableId && (ids.empty() || ids.back() != id))
            ids.push_back(id);
    return ids;
}

// Replaces the whole stored definition instead of working out what changed. The parts are written
// with plain inserts, so their old rows have to be deleted first; only the SYSTAB row is
// overwritten in place.
void TCatalog::SaveTable(const TTableDef& table) {
    // The old definition is needed to know which objects disappear. The pointer that TableById
    // returns lives until DeleteParts is done, so the reference into it stays valid throughout.
    if (Find("SYSTAB", {{"table_id", table.Id}}))
        DeleteParts(*TableById(table.Id), table);
    // Only the first index marked as clustered is recorded, so a second mark would be gone after
    // reloading.
    const auto clustered = std::ranges::find(table.Indexes, true, &TIndexDef::Clustered);
    Put("SYSTAB", {{"table_id", table.Id}},
        {{"object_id", table.ObjectId},
         {"creator", table.Owner.Id},
         {"table_name", table.Name},
         {"table_type", int(table.Type)},
         {"server_type", table.IsProxy ? kRemoteServer : kLocalServer},
         {"file_id", table.Dbspace},
         {"encrypted", YesNo(table.Encrypted)},
         {"clustered_index_id", clustered == table.Indexes.end() ? TValue() : clustered->Id}});
    for (const TColumnDef& column : table.Columns)
        SaveColumn(table, column);
    for (const TIndexDef& index : table.Indexes)
        SaveIndex(table, index);
    // A check takes two rows that share one number, constraint_id in the first and check_id in the
    // second; LoadConstraints joins them by it.
    for (const TCheckDef& check : table.Checks) {
        Insert("SYSCONSTRAINT", {{"constraint_id", check.ConstraintId},
                                 {"constraint_type", check.ColumnId ? "C" : "T"},
                                 {"ref_object_id", check.ObjectId},
                                 {"table_object_id", table.ObjectId},
                                 {"constraint_name", check.Name}});
        Insert("SYSCHECK",
               {{"check_id", check.ConstraintId}, {"check_defn", check.Definition}, {"column_id", check.ColumnId}});
    }
    // The cached definitions no longer agree with the rows. Pointers that callers still hold stay
    // alive, but show the old state.
    DropCache();
}

void TCatalog::SaveColumn(const TTableDef& table, const TColumnDef& column) {
    Insert("SYSTABCOL", {{"table_id", table.Id},
                         {"column_id", column.Id},
                         {"object_id", column.ObjectId},
                         {"column_name", column.Name},
                         {"domain_id", int(column.Type.Base->Id)},
                         {"width", column.Type.CatalogWidth()},
                         {"scale", column.Type.Scale},
                         {"user_type", column.Domain},
                         {"nulls", YesNo(column.Nullable)},
                         {"default", TextOrNull(column.Default)},
                         {"column_type", column.Computed ? "C" : "R"},
                         {"compressed", column.Compressed},
                         {"inline_max", column.InlineSize},
                         {"inline_long", column.PrefixSize},
                         {"max_identity", column.MaxIdentity}});
}

// Parts are renumbered from 0 in their present order, so column 4 ascending and column 2
// descending become sequence 0 with A and sequence 1 with D. The clustered mark is not written
// here, as SaveTable keeps it in the table's row.
void TCatalog::SaveIndex(const TTableDef& table, const TIndexDef& index) {
    Insert("SYSIDX", {{"table_id", table.Id},
                      {"index_id", index.Id},
                      {"object_id", index.ObjectId},
                      {"index_name", index.Name},
                      {"index_category", int(index.Category)},
                      {"unique", int(index.Uniqueness)},
                      {"file_id", index.Dbspace}});
    int sequence = 0;
    for (const TIndexPart& part : index.Parts)
        Insert("SYSIDXCOL", {{"table_id", table.Id},
                             {"index_id", index.Id},
                             {"sequence", sequence++},
                             {"column_id", part.ColumnId},
                             {"order", part.Descending ? "D" : "A"}});
    // The type letter is derived from the category and is not read back by LoadConstraints; after
    // loading, the category comes from SYSIDX alone.
    if (index.ConstraintId != 0)
        Insert("SYSCONSTRAINT", {{"constraint_id", index.ConstraintId},
                                 {"constraint_type", index.Category == icPrimaryKey   ? "P"
                                                     : index.Category == icForeignKey ? "F"
                                                                                      : "U"},
                                 {"ref_object_id", index.ObjectId},
                                 {"table_object_id", table.ObjectId},
                                 {"constraint_name", index.ConstraintName}});
    if (index.Category == icForeignKey)
        SaveReference(table, index);
}

// A referential action is a nameless trigger of the referenced table; one on update fires for the key's columns.
void TCatalog::SaveReference(const TTableDef& table, const TIndexDef& key) {
    const TReference& reference = key.Reference;
    Insert("SYSFKEY", {{"foreign_table_id", table.Id},
                       {"foreign_index_id", key.Id},
                       {"primary_table_id", reference.TableId},
                       {"primary_index_id", reference.IndexId},
                       {"match_type", reference.Match},
                       {"check_on_commit", YesNo(reference.CheckOnCommit)},
                       {"nulls", YesNo(reference.Nullable)}});
    // Restricting is stored as the absence of a row. A key that cascades on delete and restricts
    // updates gets a single trigger, with event D. Its table_id is the referenced table and its
    // foreign_table_id the key's own, and the deletions below rely on that difference.
    for (const auto& [event, action] : {std::pair("C", reference.OnUpdate), std::pair("D", reference.OnDelete)})
        if (action != 'R')
            Insert("SYSTRIGGER", {{"trigger_id", NextId("trigger")},
                                  {"object_id", NewObject()},
                                  {"table_id", reference.TableId},
                                  {"event", event},
                                  {"trigger_time", "A"},
                                  {"foreign_table_id", table.Id},
                                  {"foreign_key_id", key.Id},
                                  {"referential_action", QString(action)},
                                  {"trigger_defn", ""}});
}

/// Removes the rows of the table's parts, and the objects of those that `kept` no longer has.
void TCatalog::DeleteParts(const TTableDef& table, const TTableDef& kept) {
    // With old objects 11, 12, 13 and new ones 11, 13, only 12 is dropped. Parts that stay keep
    // their object and whatever is recorded under its id.
    for (const qint64 objectId : PartObjects(table) - PartObjects(kept))
        DropObject(objectId);
    // These objects are dropped even for keys that are kept, because SaveReference makes new ones
    // each time. They must be read before the SYSTRIGGER rows go, as nothing in the definition
    // holds their ids.
    for (const TCatalogRow& action : Select("SYSTRIGGER", {{"foreign_table_id", table.Id}}))
        DropObject(action.Number("object_id"));
    // SYSCHECK is cleared check by check, by the ids in the old definition, since SaveTable stores
    // no table id in its rows.
    for (const TCheckDef& check : table.Checks)
        Delete("SYSCHECK", {{"check_id", check.ConstraintId}});
    for (const char* parts : {"SYSTABCOL", "SYSIDX", "SYSIDXCOL"})
        Delete(parts, {{"table_id", table.Id}});
    for (const char* parts : {"SYSFKEY", "SYSTRIGGER"})
        Delete(parts, {{"foreign_table_id", table.Id}});
    Delete("SYSCONSTRAINT", {{"table_object_id", table.ObjectId}});
}

// Comparing with an empty definition makes DeleteParts drop the object of every part. Foreign keys
// of other tables that point here keep their SYSFKEY rows; ReferencingTables finds those tables.
void TCatalog::DeleteTable(const TTableDef& table) {
    DeleteParts(table, {});
    // DeleteParts has removed the actions of this table's own keys. What is left under table_id
    // includes the actions of other tables' keys that refer to it. Again the objects go before the
    // rows that name them.
    for (const TCatalogRow& trigger : Select("SYSTRIGGER", {{"table_id", table.Id}}))
        DropObject(trigger.Number("object_id"));
    for (const char* rows : {"SYSTRIGGER", "SYSTAB", "SYSARTICLE"})
        Delete(rows, {{"table_id", table.Id}});
    Delete("SYSTABLEPERM", {{"stable_id", table.Id}});
    Delete("SYSVIEW", {{"view_object_id", table.ObjectId}});
    Delete("SYSPROXYTAB", {{"table_object_id", table.ObjectId}});
    DropObject(table.ObjectId);
    DropCache();
}

} // namespace morvane::builtin
