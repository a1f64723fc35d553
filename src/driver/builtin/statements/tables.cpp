// CREATE and DROP of tables and proxy tables.

#include "driver/builtin/statements/table_parser.h"
#include "driver/builtin/statements/table_storage.h"
#include "driver/builtin/statements/views.h"

namespace morvane::builtin {
namespace {

void CreateTable(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const bool optional = tokens.Accept("IF NOT EXISTS");
    const TOwnedName name = tokens.OwnedName();
    // The lookup uses the owner that the new table would get, not the name as written. If the
    // table exists, the rest of the statement is skipped without being parsed.
    if (optional && statement.Catalog.FindTable({statement.OwnerOfNew(name).Name, name.Name}, statement.User()))
        return void(tokens.TextUntil({}));
    TTableDef table = statement.NewTable(name, ttBase);
    TTableParser parser(statement, table);
    parser.ReadElements();
    if (tokens.AcceptOneOf({"IN", "ON"}) >= 0)
        table.Dbspace = statement.DbspaceId(tokens.Name());
    table.Encrypted = tokens.Accept("ENCRYPTED");
    parser.Finish();
    // The definition is saved inside ChangeUnderViews, so views that were invalid for want of this
    // table are compiled again once it can be found.
    CreateStorage(statement.Session, table);
    ChangeUnderViews(statement, table, [&] { statement.Catalog.SaveTable(table); });
}

// No remote server is ever asked, so a proxy table has only the columns that the statement gives.
void CreateProxyTable(TStatement& statement) {
    // Writes catalog rows alone and makes no SQLite table. The type is ttBase, so DROP TABLE
    // removes a proxy table as well.
    TTableDef table = statement.NewTable(statement.Tokens.OwnedName(), ttBase);
    table.IsProxy = true;
    if (TTableParser parser(statement, table); statement.Tokens.Is("("))
        parser.ReadElements();
    statement.Tokens.Expect("AT");
    statement.Catalog.SaveTable(table);
    statement.Catalog.Insert("SYSPROXYTAB",
                             {{"table_object_id", table.ObjectId}, {"remote_location", statement.Tokens.String()}});
}

void DropBaseTable(TStatement& statement) {
    const bool optional = statement.Tokens.Accept("IF EXISTS");
    const TOwnedName name = statement.Tokens.OwnedName();
    if (optional && !statement.Catalog.FindTable(name, statement.User()))
        return;
    const TTablePointer table = statement.TableToDefine(name);
    // TableToDefine finds views too, and DROP TABLE must not remove those.
    if (table->Type != ttBase)
        Fail(kErrorTableNotFound, "'%s' is not a table", name.Name);
    DropTable(statement, *table);
}

} // namespace

std::span<const TStatementKind> TableStatements() {
    // The array is static because the returned span merely points at it.
    static constexpr TStatementKind kKinds[] = {
        {"CREATE TABLE", TEffect::Definitions, CreateTable},
        {"CREATE EXISTING TABLE", TEffect::Definitions, CreateProxyTable},
        {"DROP TABLE", TEffect::Definitions, DropBaseTable},
    };
    return kKinds;
}

} // namespace morvane::builtin
