// COMMENT ON.

#include "driver/builtin/objects/object_kind.h"
#include "driver/builtin/statements/indexes.h"

namespace morvane::builtin {
namespace {

// Turns a lookup that found nothing into an error that names the item as it was written.
qint64 ObjectIdOf(const std::optional<TCatalogRow>& row, const QString& name) {
    if (!row)
        Fail(kErrorNotFound, "Item '%s' not found", name);
    return row->Number("object_id");
}

qint64 ReadTablePart(TStatement& statement, const char* catalogTable, const char* nameColumn) {
    const QStringList path = statement.Tokens.DottedName(3);
    return ObjectIdOf(FindTablePart(statement, catalogTable, nameColumn, path), path.back());
}

// Takes table.column or owner.table.column; a column alone is a syntax error. With two parts the
// owner's index is 2 - 3 = -1, for which value() returns an empty string, so the table is looked
// up without an owner. Plain indexing would not allow that.
qint64 ReadColumn(TStatement& statement) {
    const QStringList path = statement.Tokens.DottedName(3);
    if (path.size() < 2)
        statement.Tokens.FailSyntax();
    return statement.TableToDefine({path.value(path.size() - 3), path[path.size() - 2]})->Column(path.back()).ObjectId;
}

qint64 ReadPrimaryKey(TStatement& statement) {
    const TTablePointer table = statement.TableToDefine(statement.Tokens.OwnedName());
    if (!table->PrimaryKey())
        Fail(kErrorIndexNotFound, "Table '%s' has no primary key", table->Name);
    return table->PrimaryKey()->ObjectId;
}

// Reads the kind and the name of the commented item and leaves the tokens just before IS. The
// kinds in the list share one path through their TObjectKind; the others need a lookup of their
// own.
qint64 ReadObjectId(TStatement& statement) {
    static constexpr std::pair<const char*, const TObjectKind*> kKinds[] = {
        {"PROCEDURE", &kRoutines}, {"SEQUENCE", &kSequences},       {"EVENT", &kEvents},
        {"DBSPACE", &kDbspaces},   {"PUBLICATION", &kPublications},
    };
    TTokenStream& tokens = statement.Tokens;
    for (const auto& [phrase, kind] : kKinds)
        if (tokens.Accept(phrase))
            return kind->Read(statement).Number("object_id");
    if (tokens.AcceptOneOf({"TABLE", "VIEW", "MATERIALIZED VIEW"}) >= 0)
        return statement.TableToDefine(tokens.OwnedName())->ObjectId;
    if (tokens.Accept("COLUMN"))
        return ReadColumn(statement);
    if (tokens.Accept("PRIMARY KEY ON"))
        return ReadPrimaryKey(statement);
    if (tokens.AcceptOneOf({"INDEX", "FOREIGN KEY"}) >= 0)
        return ReadTablePart(statement, "SYSIDX", "index_name");
    if (tokens.Accept("TRIGGER"))
        return ReadTablePart(statement, "SYSTRIGGER", "trigger_name");
    // The position in this list is also the login_mode searched for in SYSLOGINMAP: 1 for
    // integrated and 2 for Kerberos logins. The order must therefore stay as it is.
    const int mode = tokens.ExpectOneOf({"USER", "INTEGRATED LOGIN", "KERBEROS LOGIN"});
    // The right is checked before the lookup, so others do not learn from the error whether a user
    // exists.
    statement.RequireDba();
    const QString name = tokens.Name();
    return ObjectIdOf(mode == 0 ? statement.Catalog.Find("SYSUSER", {{"user_name", name}})
                                : statement.Catalog.Find("SYSLOGINMAP", {{"login_mode", mode}, {"login_id", name}}),
                      name);
}

void Comment(TStatement& statement) {
    // The object is resolved in a statement of its own because its name comes before IS in the
    // text. An unknown item thus fails before any remark is touched.
    const TColumnValues key{{"object_id", ReadObjectId(statement)}};
    statement.Tokens.Expect("IS");
    // NULL removes the remark's row; a string replaces the remark or adds the first one.
    if (statement.Tokens.Accept("NULL"))
        statement.Catalog.Delete("SYSREMARK", key);
    else
        statement.Catalog.Put("SYSREMARK", key, {{"remarks", statement.Tokens.String()}});
}

} // namespace

std::span<const TStatementKind> CommentStatements() {
    // The span only points at this array, which has to be static to outlive the call.
    static constexpr TStatementKind kKinds[] = {{"COMMENT ON", TEffect::Definitions, Comment}};
    return kKinds;
}

} // namespace morvane::builtin
