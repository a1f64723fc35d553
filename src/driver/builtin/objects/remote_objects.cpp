// Remote servers, external logins and publications. The engine never contacts another server.

#include "driver/builtin/objects/object_kind.h"

namespace morvane::builtin {
namespace {

// CREATE needs both CLASS and USING, in this order. ALTER may leave out either, and the columns of
// what is left out keep their values.
void DefineServer(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const TColumnValues key =
        kServers.Key(statement.IsAlter() ? kServers.Read(statement) : kServers.ReadNew(statement));
    TColumnValues values;
    for (const auto& [phrase, column] : {std::pair("CLASS", "srvclass"), std::pair("USING", "srvinfo")}) {
        if (tokens.Accept(phrase))
            values.emplace_back(column, tokens.String());
        else if (!statement.IsAlter())
            tokens.FailSyntax();
    }
    if (tokens.Accept("READ ONLY"))
        values.emplace_back("srvreadonly", YesNo(tokens.AcceptOneOf({"OFF", "ON"}) != 0));
    statement.Catalog.Update("SYSSERVER", values, key);
}

// External logins refer to their server by srvid and are deleted with it.
void DropServer(TStatement& statement) {
    kServers.Drop(statement, {"SYSEXTERNLOGIN"});
}

// Reads "user TO server" and returns the key of the login. Reading the server requires a DBA, as
// its kind has no owner column, so this holds for creating and dropping logins too.
TColumnValues ReadExternalLogin(TStatement& statement) {
    const TUser user = statement.Catalog.User(statement.Tokens.Name());
    statement.Tokens.Expect("TO");
    return {{"user_id", user.Id}, {"srvid", kServers.Read(statement)["srvid"]}};
}

// The remote password would never be used, so it is not kept.
void CreateExternalLogin(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const TColumnValues key = ReadExternalLogin(statement);
    statement.Catalog.Put("SYSEXTERNLOGIN", key,
                          {{"remote_login", tokens.Accept("REMOTE LOGIN") ? tokens.NameOrString() : TValue()}});
    // The password still has to be taken, or it would be left over in the tokens.
    if (tokens.Accept("IDENTIFIED BY"))
        tokens.Password();
}

void DropExternalLogin(TStatement& statement) {
    if (statement.Catalog.Delete("SYSEXTERNLOGIN", ReadExternalLogin(statement)) == 0)
        Fail(kErrorNotFound, "External login not found");
}

// The publication's row comes first, since each article needs its id. At least one table is
// required.
void CreatePublication(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const TValue id = kPublications.ReadNew(statement)["publication_id"];
    tokens.Expect("(");
    do {
        tokens.Expect("TABLE");
        const qint64 tableId = statement.Catalog.Table(tokens.OwnedName(), statement.User())->Id;
        statement.Catalog.Put("SYSARTICLE", {{"publication_id", id}, {"table_id", tableId}});
        // Whatever stands between the table and the next comma or closing parenthesis is passed
        // over and not stored.
        if (!tokens.IsAny({",", ")"}))
            tokens.TextUntil({",", ")"});
    } while (tokens.Accept(","));
    tokens.Expect(")");
}

// Articles carry the publication_id, so they go along with the publication.
void DropPublication(TStatement& statement) {
    kPublications.Drop(statement, {"SYSARTICLE"});
}

} // namespace

std::span<const TStatementKind> RemoteObjectStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE SERVER", TEffect::Definitions, DefineServer},
        {"ALTER SERVER", TEffect::Definitions, DefineServer},
        {"DROP SERVER", TEffect::Definitions, DropServer},
        {"CREATE EXTERNLOGIN", TEffect::Definitions, CreateExternalLogin},
        {"DROP EXTERNLOGIN", TEffect::Definitions, DropExternalLogin},
        {"CREATE PUBLICATION", TEffect::Definitions, CreatePublication},
        {"DROP PUBLICATION", TEffect::Definitions, DropPublication},
    };
    return kKinds;
}

} // namespace morvane::builtin
