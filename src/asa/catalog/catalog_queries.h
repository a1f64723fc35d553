#pragma once

#include "asa/catalog/catalog_scope.h"

#include <QtGlobal>

// The texts of the catalog queries. The comment of each group names the levels of `TCatalogScope::Path`.

namespace morvane::catalog {

// Owner, object.
QString NameSpaces(const TCatalogScope& scope);
QString Tables(const TCatalogScope& scope);
QString ProxyTables(const TCatalogScope& scope);
QString Views(const TCatalogScope& scope);
QString MaterializedViews(const TCatalogScope& scope);
QString Sequences(const TCatalogScope& scope);
QString Procedures(const TCatalogScope& scope);
QString Functions(const TCatalogScope& scope);

// Owner, routine, parameter.
QString Parameters(const TCatalogScope& scope);
QString ResultColumns(const TCatalogScope& scope);

// Owner, table, child, column of the child.
QString Columns(const TCatalogScope& scope);
QString ViewColumns(const TCatalogScope& scope);
QString Indexes(const TCatalogScope& scope);
QString IndexColumns(const TCatalogScope& scope);
QString ForeignKeys(const TCatalogScope& scope);
QString ForeignKeyColumns(const TCatalogScope& scope);
QString Checks(const TCatalogScope& scope);
QString Triggers(const TCatalogScope& scope);
QString ReferentialTriggers(const TCatalogScope& scope);

// Object of the database, its child.
QString DatabaseProperties();
QString Domains(const TCatalogScope& scope);
QString Users(const TCatalogScope& scope);
QString LoginMappings(const TCatalogScope& scope);
QString Dbspaces(const TCatalogScope& scope);
QString Options(const TCatalogScope& scope);
QString Events(const TCatalogScope& scope);
QString Schedules(const TCatalogScope& scope);
QString Messages(const TCatalogScope& scope);
QString RemoteServers(const TCatalogScope& scope);
QString RemoteLogins(const TCatalogScope& scope);
QString Publications(const TCatalogScope& scope);

QString GroupsOfUser(qint64 userObjectId);
QString AuthoritiesOfUser(qint64 userObjectId);
QString GrantsOfUser(qint64 userObjectId);
QString GrantsOnTable(const QString& owner, const QString& name);
QString GrantsOnView(const QString& owner, const QString& name);
QString GrantsOnRoutine(qint64 objectId);

/// Where the catalog keeps the text of a definition that an edit replaces whole: the details query of the kind
/// reads the expression, and `StoredDefinition` reads it again for one object.
struct TStoredDefinition {
    const char* From;
    const char* IdColumn;
    const char* Expression;
};
inline constexpr TStoredDefinition kViewDefinition{"SYS.SYSVIEW VW", "VW.view_object_id", "VW.view_def"};
inline constexpr TStoredDefinition kRoutineDefinition{"SYS.SYSPROCEDURE PRC", "PRC.object_id", "PRC.proc_defn"};
inline constexpr TStoredDefinition kTriggerDefinition{"SYS.SYSTRIGGER TRG", "TRG.object_id", "TRG.trigger_defn"};
inline constexpr TStoredDefinition kEventDefinition{"SYS.SYSEVENT EVT", "EVT.object_id",
                                                    "COALESCE(EVT.source, EVT.action)"};
QString StoredDefinition(const TStoredDefinition& kind, qint64 objectId);
QString Remarks(qint64 objectId);

QString Dependents(qint64 objectId);
QString References(qint64 objectId);
QString AllDependencies();

} // namespace morvane::catalog
