// How objects relate to one another: memberships, grants and dependencies.

#include "asa/catalog/asa_select_builder.h"
#include "asa/catalog/catalog_queries.h"

#include <span>

namespace morvane::catalog {

namespace {

// Pairs a source expression with its result column name, so the grant queries that loop over these
// pairs name their privilege columns alike.
struct TPermissionColumn {
    const char* Source;
    const char* Result;
};

// Order matters: GrantsOnView takes entries from the front, so select, insert, update and delete
// must stay ahead of alter and reference. The result columns follow the same order.
constexpr TPermissionColumn kTablePermissions[] = {
    {"TP.selectauth", "select_priv"}, {"TP.insertauth", "insert_priv"}, {"TP.updateauth", "update_priv"},
    {"TP.deleteauth", "delete_priv"}, {"TP.alterauth", "alter_priv"},   {"TP.referenceauth", "reference_priv"},
};
constexpr size_t kViewPermissionCount = 4;

// Joins SYSUSER three times under separate aliases, for the owner, the grantee and the grantor.
// They are inner joins from the permission rows, so a relation without grants gives no rows, and
// one with grants from two grantors to the same user gives two.
QString GrantsOnRelation(const QString& owner, const QString& name, std::span<const TPermissionColumn> permissions) {
    TASASelectQueryBuilder query;
    query.Select({{"TP.stable_id", "table_id"},
                  {"USR.user_name", "user_name"},
                  {"TBL.table_name", "table_name"},
                  {"USR_GRANTEES.user_name", "grantee"},
                  {"USR_GRANTORS.user_name", "grantor"}});
    for (const TPermissionColumn& permission : permissions)
        query.AddField(permission.Source, permission.Result);
    query.SetFrom("SYS.SYSTABLEPERM TP");
    query.InnerJoin("SYS.SYSTAB TBL", {{"TBL.table_id", "TP.stable_id"}});
    query.InnerJoin("SYS.SYSUSER USR", {{"TBL.creator", "USR.user_id"}});
    query.InnerJoin("SYS.SYSUSER USR_GRANTEES", {{"TP.grantee", "USR_GRANTEES.user_id"}});
    query.InnerJoin("SYS.SYSUSER USR_GRANTORS", {{"TP.grantor", "USR_GRANTORS.user_id"}});
    query.RestrictToPath({owner, name}, {"USR.user_name", "TBL.table_name"}, {});
    return query.GetSQL();
}

// Builds the first half of the union in GrantsOfUser. A union matches columns by position, so this
// and SelectRoutineGrantsOfUser must add the same columns in the same order: the object id, the
// six table privileges, then execute_priv.
void SelectTableGrantsOfUser(TASASelectQueryBuilder& query, const QString& userObjectId) {
    query.AddField("TBL.object_id", "granted_object_id");
    // The three-argument IFNULL gives 'N' when the left join found no permission row and the
    // stored value otherwise. Both %1 markers are filled by the one arg call.
    for (const TPermissionColumn& permission : kTablePermissions)
        query.AddField(QString("IFNULL(%1, 'N', %1)").arg(permission.Source), permission.Result);
    query.AddField("'N'", "execute_priv");
    query.SetFrom("SYS.SYSTAB TBL");
    // Ties the user to no table, so that each table is paired with this user and is listed even
    // without a grant.
    query.InnerJoin("SYS.SYSUSER USR", {{"USR.object_id", userObjectId}});
    // The grantee test belongs to the join. As a WHERE condition it would drop the tables on which
    // the user has no grant.
    query.LeftJoin("SYS.SYSTABLEPERM TP", {{"TP.stable_id", "TBL.table_id"}, {"TP.grantee", "USR.user_id"}});
}

void SelectRoutineGrantsOfUser(TASASelectQueryBuilder& query, const QString& userObjectId) {
    query.AddField("PRC.object_id", "granted_object_id");
    for (const TPermissionColumn& permission : kTablePermissions)
        query.AddField("'N'", permission.Result);
    // Here the mere presence of a row is the grant: a matched proc_id gives 'Y', an unmatched one
    // 'N'.
    query.AddField("IFNULL(PRCPRM.proc_id, 'N', 'Y')", "execute_priv");
    query.SetFrom("SYS.SYSPROCEDURE PRC");
    query.InnerJoin("SYS.SYSUSER USR", {{"USR.object_id", userObjectId}});
    query.LeftJoin("SYS.SYSPROCPERM PRCPRM", {{"PRCPRM.proc_id", "PRC.proc_id"}, {"PRCPRM.grantee", "USR.user_id"}});
}

QString Dependencies(std::initializer_list<TASASelectQueryBuilder::TResultColumn> columns, const QString& condition) {
    TASASelectQueryBuilder query;
    query.Select(columns);
    query.SetFrom("SYS.SYSDEPENDENCY DEP");
    query.AddWhere(condition);
    return query.GetSQL();
}

} // namespace

// Reads SYSUSER as the member (USR) and again as the group (GRPUSR). Only direct memberships come
// back; groups of groups are not followed.
QString GroupsOfUser(qint64 userObjectId) {
    TASASelectQueryBuilder query;
    query.Select({{"GRPUSR.object_id", "oid"}, {"GRPUSR.user_name", "name"}});
    query.SetFrom("SYS.SYSGROUP GRP");
    query.InnerJoin("SYS.SYSUSER USR", {{"GRP.group_member", "USR.user_id"}});
    query.InnerJoin("SYS.SYSUSER GRPUSR", {{"GRP.group_id", "GRPUSR.user_id"}});
    query.AddWhere(QString("USR.object_id = %1").arg(userObjectId));
    return query.GetSQL();
}

QString AuthoritiesOfUser(qint64 userObjectId) {
    TASASelectQueryBuilder query;
    query.AddField("AUTH.auth", "name");
    query.SetFrom("SYS.SYSUSERAUTHORITY AUTH");
    query.InnerJoin("SYS.SYSUSER USR", {{"AUTH.user_id", "USR.user_id"}});
    query.AddWhere(QString("USR.object_id = %1").arg(userObjectId));
    return query.GetSQL();
}

// Both halves go through one builder, so AddToUnion has to close the first before the second is
// begun, and the second before the union text is read.
QString GrantsOfUser(qint64 userObjectId) {
    TASASelectQueryBuilder query;
    SelectTableGrantsOfUser(query, QString::number(userObjectId));
    query.AddToUnion(true);
    SelectRoutineGrantsOfUser(query, QString::number(userObjectId));
    query.AddToUnion(true);
    return query.GetUnionText();
}

QString GrantsOnTable(const QString& owner, const QString& name) {
    return GrantsOnRelation(owner, name, kTablePermissions);
}

QString GrantsOnView(const QString& owner, const QString& name) {
    return GrantsOnRelation(owner, name, std::span(kTablePermissions).first(kViewPermissionCount));
}

QString GrantsOnRoutine(qint64 objectId) {
    TASASelectQueryBuilder query;
    query.Select({{"PRCPRM.proc_id", "proc_id"}, {"USR.user_name", "grantee"}, {"PRC.proc_name", "proc_name"}});
    query.SetFrom("SYS.SYSPROCPERM PRCPRM");
    query.InnerJoin("SYS.SYSUSER USR", {{"PRCPRM.grantee", "USR.user_id"}});
    query.InnerJoin("SYS.SYSPROCEDURE PRC", {{"PRCPRM.proc_id", "PRC.proc_id"}});
    query.AddWhere(QString("PRC.object_id = '%1'").arg(objectId));
    return query.GetSQL();
}

// If view 20 uses table 10, the row holds dep_object_id 20 and ref_object_id 10. Dependents(10)
// then returns 20 as ref_oid, while References(20) returns 10 as dep_oid.
QString Dependents(qint64 objectId) {
    return Dependencies({{"DEP.dep_object_id", "ref_oid"}}, QString("DEP.ref_object_id = %1").arg(objectId));
}

QString References(qint64 objectId) {
    return Dependencies({{"DEP.ref_object_id", "dep_oid"}}, QString("DEP.dep_object_id = %1").arg(objectId));
}

// The first arg call fills three markers in one pass and the second fills the lowest one left. An
// expression that itself contained a marker such as %1 would therefore receive the object id in
// place of %4.
QString StoredDefinition(const TStoredDefinition& kind, qint64 objectId) {
    return QString("SELECT %1 FROM %2 WHERE %3 = %4").arg(kind.Expression, kind.From, kind.IdColumn).arg(objectId);
}

QString Remarks(qint64 objectId) {
    return QString("SELECT remarks FROM SYS.SYSREMARK WHERE object_id = %1").arg(objectId);
}

QString AllDependencies() {
    return Dependencies({{"DEP.dep_object_id", "ref_oid"}, {"DEP.ref_object_id", "dep_oid"}}, {});
}

} // namespace morvane::catalog
