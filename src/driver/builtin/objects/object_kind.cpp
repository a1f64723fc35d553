/*
 * Carries out the steps that the CREATE, ALTER and DROP statements of a TObjectKind share: read a
 * name, find its row, check the user's right, and add or delete the row. Read and ReadNew move
 * past the name and return a row that the user may change, which callers then fill in through Key.
 * Drop goes through Read itself, so the name must still lie ahead in the tokens. SkipBody stands
 * apart and only moves past a body.
 */
#include "driver/builtin/objects/object_kind.h"

namespace morvane::builtin {
namespace {

void RequireRightToChange(const TStatement& statement, const TObjectKind& kind, const TCatalogRow& row) {
    if (kind.OwnerColumn)
        statement.RequireOwner(row.Number(kind.OwnerColumn));
    else
        statement.RequireDba();
}

} // namespace

std::optional<TCatalogRow> TObjectKind::Find(const TStatement& statement, const TOwnedName& name) const {
    // For the other kinds names are unique in the whole table, and an owner in the name is
    // ignored.
    if (IsQualified)
        return statement.Catalog.FindOwned(Table, NameColumn, OwnerColumn, name, statement.User());
    return statement.Catalog.Find(Table, {{NameColumn, name.Name}});
}

TCatalogRow TObjectKind::Read(TStatement& statement) const {
    const TOwnedName name = statement.Tokens.OwnedName();
    const auto row = Find(statement, name);
    if (!row)
        Fail(kErrorNotFound, "%s '%s' not found", Caption, name.Name);
    RequireRightToChange(statement, *this, *row);
    return *row;
}

TCatalogRow TObjectKind::ReadNew(TStatement& statement) const {
    TCatalog& catalog = statement.Catalog;
    const TOwnedName name = statement.Tokens.OwnedName();
    const TUser owner = statement.OwnerOfNew(name);
    auto row = Find(statement, {owner.Name, name.Name});
    if (row && !statement.Replaces)
        FailExists(name.Name);
    if (!row) {
        const qint64 objectId = catalog.NewObject();
        TColumnValues values{{"object_id", objectId}, {NameColumn, name.Name}};
        // Sequences use the object number as their id, and would otherwise get the column twice.
        // The comparison is by text, since comparing the pointers would compare addresses.
        if (std::string_view(IdColumn) != "object_id")
            values.emplace_back(IdColumn, catalog.NextId(Table));
        if (OwnerColumn)
            values.emplace_back(OwnerColumn, owner.Id);
        catalog.Insert(Table, values);
        row = catalog.Find(Table, {{"object_id", objectId}});
    }
    // Also covers a row that OR REPLACE found, which may belong to somebody else.
    RequireRightToChange(statement, *this, *row);
    return *row;
}

void TObjectKind::Drop(TStatement& statement, std::initializer_list<const char*> parts) const {
    const bool optional = statement.Tokens.Accept("IF EXISTS");
    const size_t start = statement.Tokens.Position();
    if (optional && !Find(statement, statement.Tokens.OwnedName()))
        return;
    // The lookup for IF EXISTS has taken the name, which Read needs again.
    statement.Tokens.Seek(start);
    const TCatalogRow row = Read(statement);
    for (const char* part : parts)
        statement.Catalog.Delete(part, Key(row));
    statement.Catalog.Delete(Table, Key(row));
    statement.Catalog.DropObject(row.Number("object_id"));
}

void SkipBody(TTokenStream& tokens) {
    if (!tokens.Is("BEGIN")) {
        do
            tokens.Take();
        while (!tokens.AtEnd());
        return;
    }
    int depth = 0;
    do {
        // These come first because they do not change the depth: the first three close blocks that
        // are never counted, and a transaction has no END. BEGIN IF ... END IF CASE ... END END
        // goes 1, 1, 2, 1, 0.
        if (tokens.AcceptOneOf({"END IF", "END LOOP", "END FOR", "BEGIN TRANSACTION", "BEGIN TRAN"}) >= 0)
            continue;
        if (tokens.AcceptOneOf({"END CASE", "END"}) >= 0)
            --depth;
        else if (tokens.AcceptOneOf({"BEGIN", "CASE"}) >= 0)
            ++depth;
        else
            tokens.Take();
    } while (depth > 0);
}

} // namespace morvane::builtin
