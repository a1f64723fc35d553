// What a table is made of: columns, indexes, keys, checks and triggers.

#include "asa/catalog/asa_select_builder.h"
#include "asa/catalog/catalog_queries.h"
#include "metadata/host/query_manager.h"

namespace morvane::catalog {

namespace {

// Describes a kind of table part to TableChildren. Id, Name, SortColumn and one side of TableLink
// must use the alias given in From; the other side of TableLink refers to TBL, which TableChildren
// joins.
struct TTableChildKind {
    QString From;
    QString Id;
    QString Name;
    QString SortColumn;
    TASASelectQueryBuilder::TEquality TableLink;
};

// Columns sort by column_id, which keeps them in table order; the other kinds sort by name.
const TTableChildKind kColumns{
    "SYS.SYSTABCOL CLN", "CLN.object_id", "CLN.column_name", "CLN.column_id", {"CLN.table_id", "TBL.table_id"}};
const TTableChildKind kIndexes{
    "SYS.SYSIDX IDX", "IDX.object_id", "IDX.index_name", "IDX.index_name", {"IDX.table_id", "TBL.table_id"}};
// The oid is that of the object the constraint refers to, not of the constraint itself;
// ForeignKeys joins SYSIDX on the same column. The link to the table goes through object_id, where
// the other kinds use table_id.
const TTableChildKind kConstraints{"SYS.SYSCONSTRAINT CNS",
                                   "CNS.ref_object_id",
                                   "CNS.constraint_name",
                                   "CNS.constraint_name",
                                   {"CNS.table_object_id", "TBL.object_id"}};
const TTableChildKind kTriggers{
    "SYS.SYSTRIGGER TRG", "TRG.object_id", "TRG.trigger_name", "TRG.trigger_name", {"TRG.table_id", "TBL.table_id"}};

// Starts a query for the parts of tables and leaves it open for the caller to extend. TBL and USR
// are taken for the table and its owner. The path may name owner, table and part, in that order.
TASASelectQueryBuilder TableChildren(const TTableChildKind& kind, const TCatalogScope& scope) {
    TASASelectQueryBuilder query;
    query.Select({{kind.Id, "oid"},
                  {kind.Name, "name"},
                  {"TBL.table_name", "contname"},
                  {"TBL.object_id", "contoid"},
                  {"USR.user_name", "contcontname"},
                  {"USR.object_id", "contcontoid"}});
    query.SetFrom(kind.From);
    query.InnerJoin("SYS.SYSTAB TBL", {kind.TableLink});
    query.InnerJoin("SYS.SYSUSER USR", {{"TBL.creator", "USR.user_id"}});
    query.AddRemarks(kind.Id);
    // Creator 0 marks the system's own tables. Such a row gets flag 1 and is left out altogether
    // unless the scope asks for system objects.
    query.AddField("(CASE TBL.creator WHEN 0 THEN 1 ELSE 0 END)", "is_system_object");
    if (!scope.ShowSystemObjects)
        query.AddWhere("TBL.creator <> 0");
    query.RestrictToPath(scope.Path, {"USR.user_name", "TBL.table_name", kind.Name},
                         {"USR.user_name", "TBL.table_name", kind.SortColumn});
    return query;
}

// Builds a subquery that is evaluated for each column row. TBL and CLN are not defined in it but
// come from the surrounding query, so the text works only inside a statement that has both
// aliases, as ColumnsWithKeyTest does.
QString PrimaryKeyTest() {
    TASASelectQueryBuilder query;
    query.AddField("'True'");
    query.SetFrom("SYS.SYSCONSTRAINT CNS");
    query.InnerJoin("SYS.SYSIDX IDX", {{"IDX.object_id", "CNS.ref_object_id"}});
    // Index numbers are unique only within a table, so table_id must match as well as index_id.
    query.InnerJoin(
        "SYS.SYSIDXCOL ICL",
        {{"ICL.table_id", "TBL.table_id"}, {"ICL.column_id", "CLN.column_id"}, {"IDX.index_id", "ICL.index_id"}});
    query.AddWhere("CNS.table_object_id = TBL.object_id");
    query.AddWhere("CNS.constraint_type = 'P'");
    // For a column outside the primary key the subquery finds no row and yields NULL, which ISNULL
    // turns into 'False'. With a key on columns 1 and 2, column 3 gets 'False'.
    return "ISNULL(" + query.GetSQL(true) + ", 'False')";
}

// keyTest is SQL text that goes into the select list unchanged. It must yield the strings 'True'
// or 'False', so that tables and views report IS_PRIMARY_KEY alike.
QString ColumnsWithKeyTest(const QString& keyTest, const TCatalogScope& scope) {
    TASASelectQueryBuilder query = TableChildren(kColumns, scope);
    query.RestrictToFilter(scope, "TBL.table_name");
    query.AddField("CLN.\"default\"", "column_default");
    query.AddDataType("CLN");
    if (scope.Detail) {
        query.Select({{"CLN.max_identity", "column_max_identity"},
                      {"CLN.column_type", "column_column_type"},
                      {"CLN.\"compressed\"", "column_compressed"},
                      {"CLN.collect_stats", "column_collect_stats"},
                      {"CLN.inline_max", "column_inline_max"},
                      {"CLN.inline_long", "column_inline_long"},
                      {"CLN.lob_index", "column_lob_index"},
                      {"CLN.nulls", "column_nulls"}});
    }
    query.AddField(keyTest, "IS_PRIMARY_KEY");
    return query.GetSQL();
}

// For column X and codes 1 and 5 the text is "CASE X WHEN 1 THEN CAST (1 AS BIT) WHEN 5 THEN CAST
// (1 AS BIT) ELSE CAST (0 AS BIT) END". NULL matches no WHEN and gives 0. At least one code is
// needed, as a CASE without WHEN is not valid SQL.
QString IsOneOf(const QString& column, std::initializer_list<int> codes) {
    QString text = "CASE " + column;
    for (const int code : codes)
        text += QString(" WHEN %1 THEN CAST (1 AS BIT)").arg(code);
    return text + " ELSE CAST (0 AS BIT) END";
}

// Gives one row per column of an index, with the key as container, then the table, then the owner.
// keyNameColumn may belong to an alias that is not joined here: ForeignKeyColumns passes a CNS
// column and has to add that join itself.
TASASelectQueryBuilder KeyColumns(const QString& keyNameColumn, const TCatalogScope& scope) {
    TASASelectQueryBuilder query;
    query.Select({{"CLN.column_name", "name"},
                  {"IDX.object_id", "contoid"},
                  {"TBL.table_name", "contcontname"},
                  {"TBL.object_id", "contcontoid"},
                  {"USR.user_name", "contcontcontname"},
                  {"USR.object_id", "contcontcontoid"},
                  {"ICL.\"order\"", "part_order"},
                  {keyNameColumn, "contname"}});
    query.SetFrom("SYS.SYSIDXCOL ICL");
    query.InnerJoin("SYS.SYSIDX IDX", {{"ICL.index_id", "IDX.index_id"}, {"ICL.table_id", "IDX.table_id"}});
    query.InnerJoin("SYS.SYSTAB TBL", {{"IDX.table_id", "TBL.table_id"}});
    query.InnerJoin("SYS.SYSUSER USR", {{"TBL.creator", "USR.user_id"}});
    query.InnerJoin("SYS.SYSTABCOL CLN", {{"ICL.column_id", "CLN.column_id"}, {"ICL.table_id", "CLN.table_id"}});
    // Sorting by ICL.sequence within an index returns the columns in key order, which the column
    // names would not show.
    query.RestrictToPath(scope.Path, {"USR.user_name", "TBL.table_name", keyNameColumn, "CLN.column_name"},
                         {"USR.user_name", "TBL.table_name", "IDX.index_name", "ICL.sequence"});
    return query;
}

// The conditions refer to FK, so SYSFKEY must already be joined under that alias when this is
// called.
void JoinReferencedIndex(TASASelectQueryBuilder& query) {
    query.InnerJoin("SYS.SYSIDX F_IDX",
                    {{"F_IDX.table_id", "FK.primary_table_id"}, {"F_IDX.index_id", "FK.primary_index_id"}});
}

// The server keeps an action as a nameless trigger; without one the key restricts.
QString ReferentialAction(const QString& eventTest) {
    TASASelectQueryBuilder query;
    query.AddField("TRG.referential_action");
    query.SetFrom("SYS.SYSTRIGGER TRG");
    // F_IDX and IDX come from the surrounding foreign key query. The trigger sits on the
    // referenced table, while its foreign_table_id and foreign_key_id identify the key that it
    // serves.
    query.AddWhere("TRG.table_id = F_IDX.table_id");
    query.AddWhere("TRG.foreign_table_id = IDX.table_id");
    query.AddWhere("TRG.foreign_key_id = IDX.index_id");
    query.AddWhere("TRG.event " + eventTest);
    // No matching trigger means a NULL subquery, which becomes 'R'.
    return "ISNULL(" + query.GetSQL(true) + ", 'R')";
}

// Does nothing without detail. The columns carry no alias, so a caller must not join a table that
// has a column of the same name, or the statement becomes ambiguous.
void AddTriggerDetail(TASASelectQueryBuilder& query, const TCatalogScope& scope) {
    if (!scope.Detail)
        return;
    query.Select({{"ISNULL(source, trigger_defn)", "body"},
                  {"trigger_defn", "trigger_defn"},
                  {"event", "trigger_event"},
                  {"trigger_time", "trigger_time"},
                  {"trigger_order", "trigger_order"},
                  {kTriggerDefinition.Expression, kStoredDefinitionField}});
}

} // namespace

QString Columns(const TCatalogScope& scope) {
    return ColumnsWithKeyTest(PrimaryKeyTest(), scope);
}

// Passes a constant in place of the key subquery, since a view has no primary key. Nothing here
// tests the table type, so the scope has to point at views.
QString ViewColumns(const TCatalogScope& scope) {
    return ColumnsWithKeyTest("'False'", scope);
}

QString Indexes(const TCatalogScope& scope) {
    const QString uniqueness = "IDX.\"unique\"";
    TASASelectQueryBuilder query = TableChildren(kIndexes, scope);
    query.SelectAsNamed("TBS", {"file_name", "dbspace_name"});
    query.InnerJoin("SYS.SYSFILE TBS", {{"IDX.file_id", "TBS.file_id"}});
    // Finds the table again only if this index is its clustered one. For other indexes
    // clustered_table_name is NULL.
    query.LeftJoin("SYS.SYSTAB CLSTBL",
                   {{"CLSTBL.clustered_index_id", "IDX.index_id"}, {"CLSTBL.table_id", "IDX.table_id"}});
    // A left join, because an index need not have a constraint behind it; constraint_name is then
    // NULL.
    query.LeftJoin("SYS.SYSCONSTRAINT CNS", {{"CNS.ref_object_id", "IDX.object_id"}});
    // Category 2 is the index behind a foreign key, which ForeignKeys lists instead.
    query.AddWhere("IDX.index_category <> 2");
    // The flags split one code into several columns: 1 sets IS_UNIQUE alone, 5 sets IS_UNIQUE and
    // NULLS_NOT_DISTINCT, and 2 sets only IS_UNIQUE_CONSTRAINT.
    query.Select({{IsOneOf("IDX.index_category", {1}), "IS_PRIMARY_KEY"},
                  {IsOneOf(uniqueness, {1, 5}), "IS_UNIQUE"},
                  {IsOneOf(uniqueness, {5}), "NULLS_NOT_DISTINCT"},
                  {IsOneOf(uniqueness, {2}), "IS_UNIQUE_CONSTRAINT"},
                  {"IDX.index_category", "index_category"},
                  {"CLSTBL.table_name", "clustered_table_name"},
                  {"CNS.constraint_name", "constraint_name"}});
    return query.GetSQL();
}

// Unlike Indexes, this does not leave out category 2, so the columns of foreign key indexes are
// returned too.
QString IndexColumns(const TCatalogScope& scope) {
    return KeyColumns("IDX.index_name", scope).GetSQL();
}

// Follows a chain in which a link needs the ones before it: constraint, its index, the SYSFKEY
// row, the referenced index, the referenced table and that table's owner. The action subqueries
// depend on IDX and F_IDX from this chain.
QString ForeignKeys(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = TableChildren(kConstraints, scope);
    query.Select({{"RUSR.user_name", "foreign_table_schema"}, {"RTBL.table_name", "foreign_table_name"}});
    query.SelectAsNamed("FK", {"match_type", "check_on_commit", "nulls"});
    // An update action fires on the key's columns, which the server records as event C.
    query.Select({{ReferentialAction("= 'D'"), "delete_referential_action"},
                  {ReferentialAction("IN ('U', 'C')"), "update_referential_action"}});
    query.InnerJoin("SYS.SYSIDX IDX", {{"CNS.ref_object_id", "IDX.object_id"}, {"IDX.index_category", "2"}});
    query.InnerJoin("SYS.SYSFKEY FK",
                    {{"TBL.table_id", "FK.foreign_table_id"}, {"FK.foreign_index_id", "IDX.index_id"}});
    JoinReferencedIndex(query);
    query.InnerJoin("SYS.SYSTAB RTBL", {{"RTBL.table_id", "FK.primary_table_id"}});
    query.InnerJoin("SYS.SYSUSER RUSR", {{"RUSR.user_id", "RTBL.creator"}});
    query.AddWhere("CNS.constraint_type = 'F'");
    return query.GetSQL();
}

QString ForeignKeyColumns(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = KeyColumns("CNS.constraint_name", scope);
    query.Select({{"IDX.index_name", "index_name"}, {"F_CLN.column_name", "foreign_column_name"}});
    query.InnerJoin("SYS.SYSFKEY FK",
                    {{"FK.foreign_table_id", "IDX.table_id"}, {"FK.foreign_index_id", "IDX.index_id"}});
    JoinReferencedIndex(query);
    // Matching the sequence pairs the columns by position: a key (a, b) on (x, y) gives a with x
    // and b with y. Without it the two columns would yield four rows.
    query.InnerJoin("SYS.SYSIDXCOL F_ICL", {{"F_ICL.table_id", "F_IDX.table_id"},
                                            {"F_ICL.index_id", "F_IDX.index_id"},
                                            {"F_ICL.sequence", "ICL.sequence"}});
    query.InnerJoin("SYS.SYSTABCOL F_CLN",
                    {{"F_ICL.table_id", "F_CLN.table_id"}, {"F_ICL.column_id", "F_CLN.column_id"}});
    // Supplies the CNS alias that KeyColumns was given for the key name, and also limits the rows
    // to foreign keys.
    query.InnerJoin(
        "SYS.SYSCONSTRAINT CNS",
        {{"CNS.ref_object_id", "IDX.object_id"}, {"IDX.index_category", "2"}, {"CNS.constraint_type", "'F'"}});
    return query.GetSQL();
}

QString Checks(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = TableChildren(kConstraints, scope);
    query.AddWhere("CNS.constraint_type IN ('C', 'T')");
    if (scope.Detail) {
        query.AddField("CHK.check_defn", "body");
        // Uses constraint_id, because the oid selected by TableChildren is ref_object_id and does
        // not lead to the check.
        query.InnerJoin("SYS.SYSCHECK CHK", {{"CNS.constraint_id", "CHK.check_id"}});
    }
    return query.GetSQL();
}

QString Triggers(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = TableChildren(kTriggers, scope);
    // Splits the triggers with ReferentialTriggers: those with a name belong here, the nameless
    // ones there.
    query.AddIsNotNullCondition("TRG.trigger_name");
    AddTriggerDetail(query, scope);
    return query.GetSQL();
}

QString ReferentialTriggers(const TCatalogScope& scope) {
    // Works on a copy, so that kTriggers keeps its own name column. These triggers have no name,
    // so they go by the index name of their foreign key, which is also what the last part of a
    // path is compared with.
    TTableChildKind kind = kTriggers;
    kind.Name = "IDX.index_name";
    TASASelectQueryBuilder query = TableChildren(kind, scope);
    // Must be present because the changed name column already refers to IDX.
    query.InnerJoin("SYS.SYSIDX IDX",
                    {{"TRG.foreign_key_id", "IDX.index_id"}, {"TRG.foreign_table_id", "IDX.table_id"}});
    query.AddIsNullCondition("TRG.trigger_name");
    AddTriggerDetail(query, scope);
    return query.GetSQL();
}

} // namespace morvane::catalog
