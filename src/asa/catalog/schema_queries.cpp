// Owners and the objects that they own.

#include "asa/catalog/asa_select_builder.h"
#include "asa/catalog/catalog_queries.h"
#include "metadata/host/query_manager.h"

namespace morvane::catalog {

namespace {

// Describes a catalog table to OwnedObjects. NameColumn and OwnerColumn must be qualified with
// Alias, since they are put into the statement as they stand; the id column is built from Alias
// plus ".object_id".
struct TOwnedKind {
    QString Table;
    QString Alias;
    QString NameColumn;
    QString OwnerColumn;
    bool HasSystemObjects = true;
};

const TOwnedKind kTables{"SYS.SYSTAB", "TBL", "TBL.table_name", "TBL.creator"};
const TOwnedKind kRoutines{"SYS.SYSPROCEDURE", "PRC", "PRC.proc_name", "PRC.creator"};
// Sequences name their owner column differently and switch off HasSystemObjects, so they get a
// constant flag and no system filter.
const TOwnedKind kSequences{"SYS.SYSSEQUENCE", "SEQ", "SEQ.sequence_name", "SEQ.owner", false};

// Returns an unfinished builder that callers extend before they call GetSQL. They can rely on the
// kind's own alias and on USR for the owner, and must not use either alias for another join.
TASASelectQueryBuilder OwnedObjects(const TOwnedKind& kind, const TCatalogScope& scope) {
    const QString id = kind.Alias + ".object_id";
    TASASelectQueryBuilder query;
    // The owner serves as container too, which is why the user name is selected twice, as contname
    // and as owner.
    query.Select({{id, "oid"},
                  {"USR.object_id", "contoid"},
                  {kind.NameColumn, "name"},
                  {"USR.user_name", "contname"},
                  {"USR.user_name", "owner"}});
    query.SetFrom(kind.Table + ' ' + kind.Alias);
    query.InnerJoin("SYS.SYSUSER USR", {{"USR.user_id", kind.OwnerColumn}});
    query.AddRemarks(id);
    // Both branches supply is_system_object, so readers of the result find the column whatever the
    // kind.
    if (kind.HasSystemObjects)
        query.AddSystemFlagAndFilter(scope, kind.OwnerColumn, "USR.user_name");
    else
        query.AddField("CAST(0 AS bit)", "is_system_object");
    query.RestrictToPath(scope.Path, {"USR.user_name", kind.NameColumn}, {"contname", "name"});
    return query;
}

// Shared by plain and materialized views, which differ in table_type. VW and SRC are joined for
// detail only, so a caller may name their columns only under the same test.
TASASelectQueryBuilder ViewsOfType(int tableType, const TCatalogScope& scope) {
    TASASelectQueryBuilder query = OwnedObjects(kTables, scope);
    query.AddStatus("TBL");
    query.AddWhere(QString("TBL.table_type = %1").arg(tableType));
    if (scope.Detail) {
        // Prefers the text in SYSSOURCE and falls back to view_def when the left join finds no
        // source or the source is NULL.
        query.AddField("COALESCE(SRC.source, VW.view_def)", "body");
        query.AddField(kViewDefinition.Expression, kStoredDefinitionField);
        query.InnerJoin("SYS.SYSVIEW VW", {{"TBL.object_id", "VW.view_object_id"}});
        query.LeftJoin("SYS.SYSSOURCE SRC", {{"SRC.object_id", "TBL.object_id"}});
    }
    return query;
}

// A routine is a function exactly when it has a parameter of type 4, its return value.
TASASelectQueryBuilder Routines(const QString& returnValueTest, const TCatalogScope& scope) {
    TASASelectQueryBuilder query = OwnedObjects(kRoutines, scope);
    // Tests the outcome of the left join below: "IS NULL" keeps routines without a return value,
    // "IS NOT NULL" keeps functions.
    query.AddWhere("PRM.parm_id " + returnValueTest);
    query.AddStatus("PRC");
    // The type test has to stay in the join condition. In the WHERE clause it would reject the
    // unmatched rows, and Procedures would find nothing.
    query.LeftJoin("SYS.SYSPROCPARM PRM", {{"PRM.proc_id", "PRC.proc_id"}, {"PRM.parm_type", "4"}});
    if (scope.Detail) {
        query.AddField("PRC.source", "body");
        query.AddField(kRoutineDefinition.Expression, kStoredDefinitionField);
    }
    return query;
}

// Serves both parameters (type 0) and result columns (type 1). A path can go three levels deep, to
// owner, routine and parameter, and the rows are sorted by parm_id within a routine rather than by
// name.
QString ParametersOfType(int parameterType, const TCatalogScope& scope) {
    TASASelectQueryBuilder query;
    query.Select({{"PRM.parm_name", "name"},
                  {"PRC.proc_name", "contname"},
                  {"PRC.object_id", "contoid"},
                  {"USR.user_name", "contcontname"},
                  {"USR.object_id", "contcontoid"}});
    query.SetFrom("SYS.SYSPROCPARM PRM");
    query.InnerJoin("SYS.SYSPROCEDURE PRC", {{"PRC.proc_id", "PRM.proc_id"}});
    query.InnerJoin("SYS.SYSUSER USR", {{"PRC.creator", "USR.user_id"}});
    query.AddDataType("PRM");
    query.SelectAsNamed("PRM", {"parm_mode_in", "parm_mode_out"});
    // DEFAULT is a reserved word, so the column name needs its quotes.
    query.AddField("PRM.\"default\"", "parm_default");
    query.AddWhere(QString("PRM.parm_type IN (%1)").arg(parameterType));
    query.RestrictToPath(scope.Path, {"USR.user_name", "PRC.proc_name", "PRM.parm_name"},
                         {"USR.user_name", "PRC.proc_name", "PRM.parm_id"});
    return query.GetSQL();
}

} // namespace

// Treats each row of SYSUSER as a possible namespace, whether or not the user owns anything.
QString NameSpaces(const TCatalogScope& scope) {
    TASASelectQueryBuilder query;
    query.Select({{"USR.user_name", "name"}, {"USR.object_id", "oid"}});
    query.SetFrom("SYS.SYSUSER USR");
    query.AddSystemFlagAndFilter(scope, "USR.user_id", "USR.user_name");
    query.RestrictToPath(scope.Path, {"USR.user_name"}, {"USR.user_name"});
    // A path already names its owner, so the list of owner names narrows only the query for all
    // namespaces.
    if (scope.Path.isEmpty())
        query.AddInCondition("USR.user_name", scope.OwnerNames, true);
    return query.GetSQL();
}

// Takes the rows with server_type 1, and ProxyTables those with another value. Keep the two tests
// complementary, or a table would show up in both lists or in neither.
QString Tables(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = OwnedObjects(kTables, scope);
    query.RestrictToFilter(scope, "TBL.table_name");
    query.SelectAsNamed("TBL", {"share_type", "commit_action", "\"encrypted\""});
    query.SelectAsNamed("TBS", {"dbspace_name"});
    // An inner join: a table whose file_id has no match in SYSFILE is not listed.
    query.InnerJoin("SYS.SYSFILE TBS", {{"TBL.file_id", "TBS.file_id"}});
    query.LeftJoin("SYS.SYSPROXYTAB PRXTAB", {{"PRXTAB.table_object_id", "TBL.object_id"}});
    query.AddWhere("TBL.table_type = 1");
    query.AddWhere("TBL.server_type = 1");
    return query.GetSQL();
}

QString ProxyTables(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = OwnedObjects(kTables, scope);
    query.AddWhere("TBL.table_type = 1");
    query.AddWhere("TBL.server_type <> 1");
    if (scope.Detail) {
        query.SelectAsNamed("PRXTAB", {"remote_location"});
        query.InnerJoin("SYS.SYSPROXYTAB PRXTAB", {{"PRXTAB.table_object_id", "TBL.object_id"}});
    }
    return query.GetSQL();
}

QString Views(const TCatalogScope& scope) {
    constexpr int kViewType = 21;
    return ViewsOfType(kViewType, scope).GetSQL();
}

QString MaterializedViews(const TCatalogScope& scope) {
    constexpr int kMaterializedViewType = 2;
    // ViewsOfType joins VW only when detail is asked for, so the columns added below need the same
    // condition; without it the statement would name an unknown alias.
    TASASelectQueryBuilder query = ViewsOfType(kMaterializedViewType, scope);
    if (scope.Detail)
        query.SelectAsNamed("VW", {"mv_use_in_optimization", "mv_last_refreshed_at"});
    return query.GetSQL();
}

QString Sequences(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = OwnedObjects(kSequences, scope);
    // The cache column is read twice, as a flag and as a size: a cache of 0 gives is_cached 0 and
    // cache_size 0, a cache of 20 gives 1 and 20.
    query.Select({{"SEQ.start_with", "value"},
                  {"SEQ.increment_by", "increment"},
                  {"CAST(SEQ.cycle AS bit)", "cycle"},
                  {"CASE SEQ.cache WHEN 0 THEN CAST(0 AS bit) ELSE CAST(1 AS bit) END", "is_cached"},
                  {"SEQ.cache", "cache_size"}});
    query.SelectAsNamed("SEQ", {"min_value", "max_value"});
    return query.GetSQL();
}

QString Procedures(const TCatalogScope& scope) {
    return Routines("IS NULL", scope).GetSQL();
}

QString Functions(const TCatalogScope& scope) {
    // PRM is bound to the parameter of type 4 here, so the data type added for detail is the type
    // of the return value.
    TASASelectQueryBuilder query = Routines("IS NOT NULL", scope);
    if (scope.Detail)
        query.AddDataType("PRM");
    return query.GetSQL();
}

QString Parameters(const TCatalogScope& scope) {
    return ParametersOfType(0, scope);
}

QString ResultColumns(const TCatalogScope& scope) {
    return ParametersOfType(1, scope);
}

} // namespace morvane::catalog
