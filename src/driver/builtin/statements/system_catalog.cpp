/*
 * Builds the system catalog of an empty database by running the ordinary table parser over a
 * built-in text of definitions. CreateSystemCatalog sets the order: the tables come first, then
 * types and users, then options, the SYSTEM dbspace and the row of DUMMY, because the later steps
 * insert into tables that the first one made. Registering an object needs SYSOBJECT before that
 * table exists, so a temporary table stands in for it while the definitions are parsed. AddUser is
 * also open to callers outside, and SeedUsers uses it for a first user who is not DBA.
 */
#include "driver/builtin/statements/system_catalog.h"

#include "driver/builtin/statements/table_parser.h"
#include "driver/builtin/statements/table_storage.h"

namespace morvane::builtin {
namespace {

// The unique constraints are there for their indexes: no catalog query may scan a table once per row.
constexpr char kSystemTables[] = R"(
SYSOBJECT (object_id bigint PRIMARY KEY, status tinyint, UNIQUE (status, object_id))
SYSREMARK (object_id bigint PRIMARY KEY, remarks long varchar)
SYSSOURCE (object_id bigint PRIMARY KEY, source long varchar)
SYSDEPENDENCY (ref_object_id bigint, dep_object_id bigint, PRIMARY KEY (ref_object_id, dep_object_id),
    UNIQUE (dep_object_id, ref_object_id))
SYSUSER (user_id int PRIMARY KEY, object_id bigint UNIQUE, user_name char(128) UNIQUE)
SYSUSERAUTHORITY (user_id int, auth varchar(20), PRIMARY KEY (user_id, auth))
SYSGROUP (group_id int, group_member int, PRIMARY KEY (group_member, group_id))
SYSLOGINMAP (login_mode tinyint, login_id varchar(1024), object_id bigint, database_uid int,
    PRIMARY KEY (login_mode, login_id))
SYSOPTION (user_id int, "option" char(128), "setting" long varchar, PRIMARY KEY (user_id, "option"))
SYSFILE (file_id int PRIMARY KEY, object_id bigint, dbspace_name char(128) UNIQUE, file_name long varchar)
SYSDOMAIN (domain_id smallint PRIMARY KEY, domain_name char(128))
SYSUSERTYPE (type_id int PRIMARY KEY, object_id bigint, creator int, domain_id smallint, nulls char(1), width bigint,
    scale smallint, type_name char(128) UNIQUE, "default" long varchar, "check" long varchar)
SYSTAB (table_id int PRIMARY KEY, object_id bigint UNIQUE, creator int, table_name char(128), table_type tinyint,
    server_type tinyint, file_id int, "encrypted" char(1), clustered_index_id int, commit_action int DEFAULT 0,
    share_type int DEFAULT 5, UNIQUE (table_name, creator))
SYSTABCOL (table_id int, column_id int, object_id bigint, column_name char(128), domain_id smallint, width bigint,
    scale smallint, user_type int, nulls char(1), "default" long varchar, column_type char(1), "compressed" tinyint,
    collect_stats tinyint DEFAULT 0, inline_max int, inline_long int, lob_index tinyint, max_identity bigint,
    PRIMARY KEY (table_id, column_id))
SYSIDX (table_id int, index_id int, object_id bigint UNIQUE, index_name char(128), index_category tinyint,
    "unique" tinyint, file_id int, PRIMARY KEY (table_id, index_id))
SYSIDXCOL (table_id int, index_id int, sequence smallint, column_id int, "order" char(1),
    PRIMARY KEY (table_id, index_id, column_id))
SYSCONSTRAINT (constraint_id int PRIMARY KEY, constraint_type char(1), ref_object_id bigint UNIQUE,
    table_object_id bigint, constraint_name char(128), UNIQUE (table_object_id, constraint_id))
SYSCHECK (check_id int PRIMARY KEY, check_defn long varchar, column_id int)
SYSFKEY (foreign_table_id int, foreign_index_id int, primary_table_id int, primary_index_id int, match_type tinyint,
    check_on_commit char(1), nulls char(1), PRIMARY KEY (foreign_table_id, foreign_index_id),
    UNIQUE (primary_table_id, foreign_table_id, foreign_index_id))
SYSTRIGGER (trigger_id int PRIMARY KEY, table_id int, object_id bigint, trigger_name char(128), event char(1),
    trigger_time char(1), trigger_order smallint, foreign_table_id int, foreign_key_id int, referential_action char(1),
    trigger_defn long varchar, source long varchar, UNIQUE (table_id, trigger_id),
    UNIQUE (foreign_table_id, foreign_key_id, event))
SYSVIEW (view_object_id bigint PRIMARY KEY, view_def long varchar, mv_use_in_optimization tinyint,
    mv_last_refreshed_at timestamp)
SYSTABLEPERM (stable_id int, grantee int, grantor int, selectauth char(1) DEFAULT 'N', insertauth char(1) DEFAULT 'N',
    deleteauth char(1) DEFAULT 'N', updateauth char(1) DEFAULT 'N', alterauth char(1) DEFAULT 'N',
    referenceauth char(1) DEFAULT 'N', PRIMARY KEY (stable_id, grantee))
SYSSEQUENCE (object_id bigint PRIMARY KEY, owner int, sequence_name char(128), start_with bigint DEFAULT 1,
    increment_by bigint DEFAULT 1, min_value bigint DEFAULT 1, max_value bigint DEFAULT 9223372036854775807,
    cache bigint DEFAULT 100, cycle tinyint DEFAULT 0, UNIQUE (sequence_name, owner))
SYSPROCEDURE (proc_id int PRIMARY KEY, creator int, object_id bigint UNIQUE, proc_name char(128),
    proc_defn long varchar, source long varchar, UNIQUE (proc_name, creator))
SYSPROCPARM (proc_id int, parm_id smallint, parm_type smallint, parm_name char(128), parm_mode_in char(1),
    parm_mode_out char(1), domain_id smallint, width bigint, scale smallint, user_type int, "default" long varchar,
    PRIMARY KEY (proc_id, parm_id))
SYSPROCPERM (proc_id int, grantee int, PRIMARY KEY (proc_id, grantee))
SYSEVENTTYPE (event_type_id int PRIMARY KEY, name varchar(128), description long varchar)
SYSEVENT (event_id int PRIMARY KEY, object_id bigint, creator int, event_name varchar(128) UNIQUE,
    enabled char(1) DEFAULT 'Y', location char(1) DEFAULT 'A', event_type_id int, condition long varchar,
    action long varchar, source long varchar)
SYSSCHEDULE (event_id int, sched_name varchar(128), recurring tinyint, start_time time, stop_time time, start_date date,
    days_of_week tinyint, days_of_month unsigned int, interval_units char(10), interval_amt int,
    PRIMARY KEY (event_id, sched_name))
SYSUSERMESSAGE (error int PRIMARY KEY, uid int, description varchar(255))
SYSSERVER (srvid int PRIMARY KEY, object_id bigint, srvname varchar(128) UNIQUE, srvclass long varchar,
    srvinfo long varchar, srvreadonly char(1) DEFAULT 'N')
SYSEXTERNLOGIN (user_id int, srvid int, remote_login varchar(128), PRIMARY KEY (user_id, srvid))
SYSPROXYTAB (table_object_id bigint PRIMARY KEY, remote_location long varchar)
SYSPUBLICATION (publication_id int PRIMARY KEY, object_id bigint, creator int, publication_name char(128) UNIQUE)
SYSARTICLE (publication_id int, table_id int, PRIMARY KEY (publication_id, table_id))
DUMMY (dummy_col int NOT NULL)
)";

// A domain that every database starts with. Width and Scale stay 0 for a base type that is listed
// without them, such as the timestamp behind datetime.
struct TSystemDomain {
    const char* Name;
    TBaseTypeId Base;
    int Width = 0;
    int Scale = 0;
};

// These become rows of SYSUSERTYPE, where type_name is unique, so a name may stand here only once.
// For example, money is a numeric of 19 digits with 4 after the point.
constexpr TSystemDomain kSystemDomains[] = {
    {"money", btNumeric, 19, 4},    {"smallmoney", btNumeric, 10, 4}, {"datetime", btTimestamp},
    {"smalldatetime", btTimestamp}, {"text", btLongVarchar},          {"ntext", btLongNVarchar},
    {"image", btLongBinary},        {"sysname", btVarchar, 30},       {"uniqueidentifierstr", btChar, 36},
};

// Name and description of each event type, in the order in which SeedTypes inserts them.
constexpr std::pair<const char*, const char*> kEventTypes[] = {
    {"BackupEnd", "Backup completed"},
    {"Connect", "User connected"},
    {"ConnectFailed", "Connect attempt failed"},
    {"DatabaseStart", "Database started"},
    {"DBDiskSpace", "Database disk space checked"},
    {"Deadlock", "Deadlock occurred"},
    {"Disconnect", "User disconnected"},
    {"GlobalAutoincrement", "Global autoincrement near end of range"},
    {"GrowDB", "Database file extended"},
    {"GrowLog", "Transaction log extended"},
    {"GrowTemp", "Temporary file extended"},
    {"LogDiskSpace", "Transaction log disk space checked"},
    {"RAISERROR", "RAISERROR issued"},
    {"ServerIdle", "Server idle"},
    {"TempDiskSpace", "Temporary file disk space checked"},
};

// Starting options, stored under the user PUBLIC. Settings are text even where they look like
// numbers, as the setting column is a long varchar. A name may stand here once, because (user_id,
// option) is the primary key of SYSOPTION.
constexpr std::pair<const char*, const char*> kPublicOptions[] = {
    {"allow_nulls_by_default", "On"},
    {"allow_read_client_file", "Off"},
    {"blocking", "On"},
    {"date_format", "YYYY-MM-DD"},
    {"date_order", "YMD"},
    {"default_dbspace", ""},
    {"isolation_level", "0"},
    {"quoted_identifier", "On"},
    {"string_rtruncation", "On"},
};

// Turns the text of kSystemTables into definitions without storing them. It runs before SeedTypes
// has filled SYSUSERTYPE, so the columns in that text must use base types and not domains such as
// money.
std::vector<TTableDef> ParseSystemTables(TSession& session) {
    TTokenStream tokens(kSystemTables);
    TBatchOutcome outcome;
    // The parser works on a statement, so one is made up around the text. It has no parameters,
    // and its outcome is dropped at the end.
    TStatement statement{session, session.Catalog(), tokens, {}, outcome};
    std::vector<TTableDef> tables;
    while (!tokens.AtEnd()) {
        // Table ids follow the order of the text: the size is read before the new item is added,
        // so SYSOBJECT gets 1 and SYSREMARK gets 2. The owner is the session's user, which has to
        // be SYS for the stored names to match those that CreateSystemTables spells out. The
        // reference holds only until the next round, when the vector may move its items.
        TTableDef& table = tables.emplace_back(qint64(tables.size()) + 1, session.Catalog().NewObject(), session.User(),
                                               tokens.Name());
        TTableParser parser(statement, table);
        parser.ReadElements();
        // Keys are added here and not while the elements are read. This also makes the primary key
        // columns NOT NULL, which is why the text spells that out only for DUMMY, a table without
        // a key.
        parser.Finish();
    }
    return tables;
}

// Makes the storage of the system tables and then describes these tables in themselves. The order
// of the steps matters throughout, since each one relies on tables that an earlier one made.
void CreateSystemTables(TSession& session) {
    TSqliteDatabase& database = session.Database();
    // Outside the catalog, so that no statement can reach them.
    database.Execute("CREATE TABLE counters (name TEXT PRIMARY KEY, last INTEGER)");
    MarkIndexesFolded(database);
    database.Execute("CREATE TABLE passwords (user_id INTEGER PRIMARY KEY, salt BLOB, rounds INTEGER, hash BLOB)");
    // Parsing a table registers objects, so SYSOBJECT is needed before it can be made in the ordinary way.
    database.Execute("CREATE TEMPORARY TABLE \"SYS.SYSOBJECT\" (object_id, status)");
    // All definitions are parsed before any storage is made, so the objects of every system table
    // are gathered in the temporary SYSOBJECT.
    const std::vector<TTableDef> tables = ParseSystemTables(session);
    // SQLite looks in the temp schema first when a name has no schema. Under its old name the
    // temporary table would hide the real "SYS.SYSOBJECT" from the INSERT below and from every
    // later use on this connection.
    database.Execute("ALTER TABLE temp.\"SYS.SYSOBJECT\" RENAME TO first_objects");
    for (const TTableDef& table : tables)
        CreateStorage(session, table);
    // SELECT * copies by position, so the temporary table must list its columns in the order of
    // the real one: object_id, then status. Without this copy the object ids already given to the
    // system tables would have no rows in SYSOBJECT.
    database.Execute("INSERT INTO \"SYS.SYSOBJECT\" SELECT * FROM first_objects");
    // A second loop, because saving one table's definition needs the storage of others, such as
    // SYSTAB and SYSTABCOL, whatever their place in the text.
    for (const TTableDef& table : tables)
        session.Catalog().SaveTable(table);
}

// Fills the lists of base types, domains and event types.
void SeedTypes(TCatalog& catalog) {
    for (const TBaseType& base : BaseTypes())
        catalog.Insert("SYSDOMAIN", {{"domain_id", int(base.Id)}, {"domain_name", base.Name}});
    // "U" leaves it open whether nulls are allowed. TTableParser::ReadColumnType refuses them only
    // for "N", so a new column of one of these domains is nullable unless its definition says
    // otherwise.
    for (const TSystemDomain& domain : kSystemDomains)
        catalog.Insert("SYSUSERTYPE", {{"type_id", catalog.NextId("SYSUSERTYPE")},
                                       {"creator", kSysUserId},
                                       {"domain_id", int(domain.Base)},
                                       {"nulls", "U"},
                                       {"width", TSqlType(domain.Base, domain.Width).CatalogWidth()},
                                       {"scale", domain.Scale},
                                       {"type_name", domain.Name}});
    for (const auto& [name, description] : kEventTypes)
        catalog.Insert("SYSEVENTTYPE", {{"name", name}, {"description", description}});
}

// Adds the four built-in users under their fixed ids, then the first user. The built-in ones must
// come first, so that AddUser refuses a first user called SYS, PUBLIC or dbo as a duplicate.
void SeedUsers(TCatalog& catalog, const QString& firstUser, const QString& password) {
    for (const auto& [id, name] :
         {TUser{kSysUserId, "SYS"}, {kDbaUserId, "DBA"}, {kPublicUserId, "PUBLIC"}, {kDboUserId, "dbo"}}) {
        catalog.Insert("SYSUSER", {{"user_id", id}, {"object_id", catalog.NewObject()}, {"user_name", name}});
        // SYS, PUBLIC and dbo are marked as groups, while DBA is a plain user who gets its
        // authorities below.
        if (id != kDbaUserId)
            catalog.Insert("SYSUSERAUTHORITY", {{"user_id", id}, {"auth", "GROUP"}});
    }
    // Makes PUBLIC a member of the groups SYS and dbo. The key of SYSGROUP is the pair of member
    // and group, so one member can be in both.
    for (const qint64 group : {kSysUserId, kDboUserId})
        catalog.Insert("SYSGROUP", {{"group_id", group}, {"group_member", kPublicUserId}});
    // "dba" in any case that SameName accepts means the built-in user, so no second one is added.
    // Any other name becomes a new user beside DBA, and the password below then goes to that user
    // and not to DBA.
    const qint64 first = SameName(firstUser, u"DBA") ? kDbaUserId : AddUser(catalog, firstUser).Id;
    catalog.SetPassword(first, password);
    // When the first user is DBA, the loop meets the same id twice. The key (user_id, auth) allows
    // each pair once, so this uses Put where the other rows use Insert.
    for (const qint64 id : {kDbaUserId, first})
        for (const char* authority : {"DBA", "RESOURCE"})
            catalog.Put("SYSUSERAUTHORITY", {{"user_id", id}, {"auth", authority}});
}

} // namespace

// A name such as "a.b" is refused, as "a.b.c" could then mean table c of a.b or table b.c of a.
// The checks come before the id and the object are drawn.
TUser AddUser(TCatalog& catalog, const QString& name) {
    // The point parts owner from table in the names of the stored tables.
    if (name.contains('.'))
        Fail(kErrorRefused, "The user ID '%s' is invalid: it has a point in it", name);
    if (catalog.FindUser(name))
        FailExists(name);
    // The returned user carries the new id, so that a caller can go on to set a password or grant
    // authorities, as SeedUsers does.
    const TUser user{catalog.NextId("user"), name};
    catalog.Insert("SYSUSER", {{"user_id", user.Id}, {"object_id", catalog.NewObject()}, {"user_name", name}});
    return user;
}

// Expects a file without these tables, as the CREATE TABLE statements would fail on ones that
// exist.
void CreateSystemCatalog(TSession& session, const QString& firstUser, const QString& password) {
    TCatalog& catalog = session.Catalog();
    CreateSystemTables(session);
    SeedTypes(catalog);
    SeedUsers(catalog, firstUser, password);
    for (const auto& [name, setting] : kPublicOptions)
        catalog.Insert("SYSOPTION", {{"user_id", kPublicUserId}, {"option", name}, {"setting", setting}});
    // The first dbspace has id 0, and DbspaceId finds it by the name SYSTEM like any other.
    catalog.Insert("SYSFILE",
                   {{"file_id", 0}, {"object_id", catalog.NewObject()}, {"dbspace_name", "SYSTEM"}, {"file_name", ""}});
    // DUMMY holds exactly one row, so a query on it gives one result row.
    catalog.Insert("DUMMY", {{"dummy_col", 0}});
}

} // namespace morvane::builtin
