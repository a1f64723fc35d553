/*
 * Assembles the SELECT statements of the catalog queries from reusable blocks: columns, joins,
 * restrictions to a path or filter, and the system flag. Each call adds to the statement held by
 * the base class, and GetSQL gives the text at the end. Several blocks join tables under fixed
 * aliases such as CMT, OBJ and UDT, so a query that uses a block must leave its aliases free. For
 * a union, AddToUnion moves each finished statement into a text of its own.
 */
#include "asa/catalog/asa_select_builder.h"

#include "asa/sql/asa_literals.h"

namespace morvane {

namespace {

// Shared by the flag and the filter, so that both judge an owner alike.
constexpr int kSystemUserIds[] = {0, 3, 4};

} // namespace

QString TASASelectQueryBuilder::QuoteValue(const QString& text) const {
    return QuoteASAString(text);
}

void TASASelectQueryBuilder::Select(std::initializer_list<TResultColumn> columns) {
    for (const TResultColumn& column : columns)
        AddField(column.Expression, column.Name);
}

void TASASelectQueryBuilder::SelectAsNamed(const QString& alias, const QStringList& columns) {
    for (const QString& column : columns)
        AddField(alias + '.' + column, column);
}

void TASASelectQueryBuilder::InnerJoin(const QString& table, std::initializer_list<TEquality> on) {
    Join(TJoinKind::Inner, table, on);
}

void TASASelectQueryBuilder::LeftJoin(const QString& table, std::initializer_list<TEquality> on) {
    Join(TJoinKind::LeftOuter, table, on);
}

// Both sides go in as SQL expressions and are not quoted here, so a literal must bring its own
// quotes, as 'PUBLIC' does in the options query.
void TASASelectQueryBuilder::Join(TJoinKind kind, const QString& table, std::initializer_list<TEquality> on) {
    std::vector<TConditionPair> conditions;
    for (const auto& [left, right] : on)
        conditions.push_back({left, right});
    AddJoinOn(kind, table, {}, conditions);
}

// With the path {"nightly"} and the columns event name and schedule name, this adds event name =
// 'nightly' and sorts by schedule name. Path levels beyond the columns are ignored, and a full
// path leaves nothing to sort by.
void TASASelectQueryBuilder::RestrictToPath(const QStringList& path, const QStringList& nameColumns,
                                            const QStringList& sortColumns) {
    for (qsizetype level = 0; level < std::min(path.size(), nameColumns.size()); ++level)
        AddWhere(nameColumns[level] + " = " + QuoteValue(path[level]));
    SetOrderByFields(sortColumns.mid(path.size()));
}

// A level named by the path needs no filter: owners are filtered for an empty path, objects for up
// to one level. With an empty path and owner names, the statement must have a table under the
// alias USR.
void TASASelectQueryBuilder::RestrictToFilter(const TCatalogScope& scope, const QString& objectNameColumn) {
    if (scope.Path.isEmpty())
        AddInCondition("USR.user_name", scope.OwnerNames, true);
    if (scope.Path.size() <= 1)
        AddInCondition(objectNameColumn, scope.ObjectNames, true);
}

// A left join, so an object without a remark stays in the result with a null description.
void TASASelectQueryBuilder::AddRemarks(const QString& idColumn) {
    AddField("CMT.remarks", "description");
    LeftJoin("SYS.SYSREMARK CMT", {{idColumn, "CMT.object_id"}});
}

void TASASelectQueryBuilder::AddStatus(const QString& alias) {
    AddField("OBJ.status", "status");
    InnerJoin("SYSOBJECT OBJ", {{alias + ".object_id", "OBJ.object_id"}});
}

// A column declared with a user type reports that type's name and, beside it, the built-in type
// underneath; without one, both names are the built-in type. Hence the left join for the user type
// alone.
void TASASelectQueryBuilder::AddDataType(const QString& alias) {
    Select({{"ISNULL(UDT.type_name, SYSTP.domain_name)", "data_type_name"},
            {"SYSTP.domain_name", "base_data_type_name"},
            {alias + ".width", "column_width"},
            {alias + ".scale", "column_scale"}});
    InnerJoin("SYS.SYSDOMAIN SYSTP", {{"SYSTP.domain_id", alias + ".domain_id"}});
    LeftJoin("SYS.SYSUSERTYPE UDT", {{"UDT.type_id", alias + ".user_type"}});
}

void TASASelectQueryBuilder::AddSystemFlag(const QString& ownerColumn, const QString& nameColumn) {
    QString cases;
    for (const int id : kSystemUserIds)
        cases += QString("WHEN (%1 = %2) THEN 1 ").arg(ownerColumn).arg(id);
    // The three texts go in with one arg call, which replaces all markers in a single pass, so a
    // percent sign inside the inserted pattern is never taken for a marker.
    AddField(QString("(CASE %1WHEN (%2 LIKE %3) THEN 1 ELSE 0 END)").arg(cases, nameColumn, kSystemNamePattern),
             "is_system_object");
}

void TASASelectQueryBuilder::AddSystemFlagAndFilter(const TCatalogScope& scope, const QString& ownerColumn,
                                                    const QString& nameColumn) {
    AddSystemFlag(ownerColumn, nameColumn);
    if (scope.ShowSystemObjects)
        return;
    for (const int id : kSystemUserIds)
        AddWhere(QString("%1 <> %2").arg(ownerColumn).arg(id));
    AddWhere(nameColumn + " NOT LIKE " + kSystemNamePattern);
}

// The keyword joins this statement to the ones before it, so `all` has no effect on the first
// call. The last statement must be added too, or GetUnionText lacks it.
void TASASelectQueryBuilder::AddToUnion(bool all) {
    if (!unionText_.isEmpty())
        unionText_ += all ? " UNION ALL " : " UNION ";
    unionText_ += GetSQL();
    Clear();
}

} // namespace morvane
