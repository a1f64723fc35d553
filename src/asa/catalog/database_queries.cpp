// The database itself and the objects that no user owns.

#include "asa/catalog/asa_select_builder.h"
#include "asa/catalog/catalog_queries.h"
#include "metadata/host/query_manager.h"

namespace morvane::catalog {

namespace {

// The result column first, then the property that DB_PROPERTY is asked for: page_size comes from
// DB_PROPERTY('PageSize').
constexpr std::pair<const char*, const char*> kDatabaseProperties[] = {
    {"accent_sensitive", "AccentSensitive"},
    {"blank_padding", "BlankPadding"},
    {"case_sensitive", "CaseSensitive"},
    {"check_sum", "Checksum"},
    {"collation", "Collation"},
    {"nchar_collation", "NCharCollation"},
    {"char_set", "CharSet"},
    {"page_size", "PageSize"},
    {"log_name", "LogName"},
    {"log_mirror_name", "LogMirrorName"},
    {"encryption_type", "Encryption"},
    {"encryption_scope", "EncryptionScope"},
    {"database_file", "File"},
};

// Starts a query for objects known by one name. That column serves as the result's name, the
// comparison with the first path level and the sort order, so an empty path lists all by name.
// Callers add their columns and conditions to the returned builder.
TASASelectQueryBuilder NamedObjects(const QString& from, const QString& nameColumn, const TCatalogScope& scope) {
    TASASelectQueryBuilder query;
    query.AddField(nameColumn, "name");
    query.SetFrom(from);
    query.RestrictToPath(scope.Path, {nameColumn}, {nameColumn});
    return query;
}

/// For the kinds of which the server has none of its own.
TASASelectQueryBuilder UserObjects(const QString& from, const QString& nameColumn, const TCatalogScope& scope) {
    // The constant gives these results the same is_system_object column as the kinds that compute
    // it, so a reader can treat them alike.
    TASASelectQueryBuilder query = NamedObjects(from, nameColumn, scope);
    query.AddField("(0)", "is_system_object");
    return query;
}

// The id is selected as oid and is also the key to the remark, so the table under the alias must
// have an object_id.
void AddIdAndRemarks(TASASelectQueryBuilder& query, const QString& alias) {
    query.AddField(alias + ".object_id", "oid");
    query.AddRemarks(alias + ".object_id");
}

} // namespace

// The properties are function calls that need no table; the row of the default_dbspace option
// supplies the one value that is stored, and the condition keeps other options from repeating the
// properties. The quotes around setting and option mark them as column names, not keywords.
QString DatabaseProperties() {
    TASASelectQueryBuilder query;
    query.AddField("OPT.\"setting\"", "default_table_space");
    for (const auto& [column, property] : kDatabaseProperties)
        query.AddField(QString("DB_PROPERTY('%1')").arg(property), column);
    query.SetFrom("SYS.SYSOPTION OPT");
    query.AddWhere("OPT.\"option\" = 'default_dbspace'");
    return query.GetSQL();
}

QString Domains(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSUSERTYPE UDT", "UDT.type_name", scope);
    // Both joins serve the detail columns alone, so a plain list of names is spared them.
    if (scope.Detail) {
        query.Select({{"SYSTP.domain_name", "data_type_name"},
                      {"UDT.width", "column_width"},
                      {"UDT.scale", "column_scale"},
                      {"UDT.nulls", "column_nulls"},
                      {"UDT.\"default\"", "domain_default"},
                      {"UDT.\"check\"", "check_expression"},
                      {"USR.user_name", "owner"}});
        query.InnerJoin("SYS.SYSDOMAIN SYSTP", {{"SYSTP.domain_id", "UDT.domain_id"}});
        // These two columns carry no alias, so a further table joined here must not bring a
        // user_id or creator of its own.
        query.InnerJoin("SYS.SYSUSER USR", {{"user_id", "creator"}});
    }
    return query.GetSQL();
}

QString Users(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSUSER USR", "USR.user_name", scope);
    AddIdAndRemarks(query, "USR");
    // The name alone decides here. AddSystemFlagAndFilter would also drop users by id, whatever
    // they are called.
    if (!scope.ShowSystemObjects)
        query.AddWhere(QString("USR.user_name NOT LIKE ") + kSystemNamePattern);
    // A subquery instead of a join, so that a user's authorities cannot multiply the rows. It
    // gives 0 for a user without the GROUP authority.
    query.AddField("(SELECT COUNT(*) FROM SYS.SYSUSERAUTHORITY AUTH "
                   "WHERE (AUTH.user_id = USR.user_id) AND (AUTH.auth = 'GROUP'))",
                   "is_group");
    return query.GetSQL();
}

// A mapping goes by its login id, and user_name tells the database user it leads to.
// TASAQueryManager asks for this query only on a DBA connection.
QString LoginMappings(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSLOGINMAP LM", "LM.login_id", scope);
    AddIdAndRemarks(query, "LM");
    query.Select({{"USR.user_name", "user_name"}, {"LM.login_mode", "login_mode"}});
    query.InnerJoin("SYS.SYSUSER USR", {{"LM.database_uid", "USR.user_id"}});
    return query.GetSQL();
}

QString Dbspaces(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSFILE TBS", "TBS.dbspace_name", scope);
    if (scope.Detail)
        query.SelectAsNamed("TBS", {"file_name"});
    return query.GetSQL();
}

// The same option can be set for several users, so the name alone does not identify a row; the
// join on the user makes it do so.
QString Options(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSOPTION OPT", "OPT.\"option\"", scope);
    query.AddField("OPT.\"setting\"", "value");
    // Options are scripted as PUBLIC's, so another user's setting must not pass for one.
    query.InnerJoin("SYS.SYSUSER USR", {{"USR.user_id", "OPT.user_id"}, {"USR.user_name", "'PUBLIC'"}});
    return query.GetSQL();
}

QString Events(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = NamedObjects("SYS.SYSEVENT EVT", "EVT.event_name", scope);
    AddIdAndRemarks(query, "EVT");
    query.AddSystemFlagAndFilter(scope, "EVT.creator", "EVT.event_name");
    query.SelectAsNamed("EVT", {"enabled"});
    if (scope.Detail) {
        query.SelectAsNamed("EVT", {"location", "condition"});
        // The body is the source alone, while the stored definition falls back to the action when
        // the source is null. It uses the expression that StoredDefinition reads later, so the two
        // texts can be compared for a change by another connection.
        query.Select({{"EVTTP.name", "event_type_name"},
                      {"EVT.source", "body"},
                      {kEventDefinition.Expression, kStoredDefinitionField}});
        // A left join keeps an event that has no matching event type; its event_type_name is then
        // null.
        query.LeftJoin("SYS.SYSEVENTTYPE EVTTP", {{"EVTTP.event_type_id", "EVT.event_type_id"}});
    }
    return query.GetSQL();
}

// A schedule is named within its event, so each row also carries the event's id and name. That
// lets one query with an empty path return the schedules of all events, sorted by event and then
// by schedule.
QString Schedules(const TCatalogScope& scope) {
    const QStringList levels{"EVT.event_name", "SHL.sched_name"};
    TASASelectQueryBuilder query;
    query.Select({{"EVT.object_id", "contoid"}, {"EVT.event_name", "contname"}, {"SHL.sched_name", "name"}});
    query.SetFrom("SYS.SYSSCHEDULE SHL");
    query.InnerJoin("SYS.SYSEVENT EVT", {{"EVT.event_id", "SHL.event_id"}});
    query.RestrictToPath(scope.Path, levels, levels);
    if (scope.Detail) {
        query.SelectAsNamed("SHL", {"recurring", "start_time", "stop_time", "start_date", "days_of_week",
                                    "days_of_month", "interval_units", "interval_amt"});
    }
    return query.GetSQL();
}

// The error number is the object's name. RestrictToPath quotes it like any other name, as in
// MSG.error = '20001', and leaves the conversion to the server.
QString Messages(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSUSERMESSAGE MSG", "MSG.error", scope);
    if (scope.Detail)
        query.Select({{"MSG.description", "msg_text"}, {"MSG.uid", "msg_uid"}});
    return query.GetSQL();
}

QString RemoteServers(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = UserObjects("SYS.SYSSERVER RMSRV", "RMSRV.srvname", scope);
    // Holds whatever the scope says: directory servers appear neither in the list nor when asked
    // for by name.
    query.AddWhere("RMSRV.srvclass <> 'DIRECTORY'");
    if (scope.Detail)
        query.SelectAsNamed("RMSRV", {"srvid", "srvclass", "srvinfo", "srvreadonly"});
    return query.GetSQL();
}

// A remote login has no name of its own: it is known by its server and the local user, whose name
// stands in for it. The path is therefore server, then user, and remote_login_name is the name
// used on the other side.
QString RemoteLogins(const TCatalogScope& scope) {
    const QStringList levels{"RMSRV.srvname", "USR.user_name"};
    TASASelectQueryBuilder query;
    query.Select(
        {{"RMSRV.srvname", "contname"}, {"USR.user_name", "name"}, {"RMTLGN.remote_login", "remote_login_name"}});
    query.SetFrom("SYS.SYSEXTERNLOGIN RMTLGN");
    query.InnerJoin("SYS.SYSSERVER RMSRV", {{"RMSRV.srvid", "RMTLGN.srvid"}});
    query.InnerJoin("SYS.SYSUSER USR", {{"USR.user_id", "RMTLGN.user_id"}});
    query.RestrictToPath(scope.Path, levels, levels);
    return query.GetSQL();
}

QString Publications(const TCatalogScope& scope) {
    TASASelectQueryBuilder query = NamedObjects("SYS.SYSPUBLICATION PBL", "PBL.publication_name", scope);
    AddIdAndRemarks(query, "PBL");
    // Adds the flag without the filter, so the result has system publications too, whatever
    // ShowSystemObjects says; is_system_object tells them apart.
    query.AddSystemFlag("creator", "PBL.publication_name");
    return query.GetSQL();
}

} // namespace morvane::catalog
