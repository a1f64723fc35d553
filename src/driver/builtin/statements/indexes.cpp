// CREATE, ALTER and DROP INDEX.

#include "driver/builtin/statements/indexes.h"

#include "driver/builtin/statements/table_parser.h"
#include "driver/builtin/statements/table_storage.h"

namespace morvane::builtin {
namespace {

// Creates, alters and drops the indexes of tables, and finds the catalog row of a table's part
// from a dotted name. Each of the three handlers reads the rest of its statement and works on its
// own copy of the table definition, which reaches the catalog through SaveChangedTable as the last
// step, so a failure before that leaves the saved definition as it was. Storage of an index is
// made or dropped just before that save. DROP INDEX has no table clause and so goes through
// FindTablePart, which also checks ownership.
void CreateIndex(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    // Back to the word after CREATE: the recognized phrase may have taken UNIQUE or CLUSTERED
    // already, and both are read again here.
    tokens.Seek(statement.Start + 1);
    const bool unique = tokens.Accept("UNIQUE");
    const bool clustered = tokens.AcceptOneOf({"CLUSTERED", "NONCLUSTERED"}) == 0;
    tokens.Expect("INDEX");
    const bool optional = tokens.Accept("IF NOT EXISTS");
    const QString name = tokens.Name();
    tokens.Expect("ON");
    TTableDef table = *statement.TableToDefine(tokens.OwnedName());
    if (optional && table.FindIndex(name))
        return void(tokens.TextUntil({}));
    if (!table.HasStorage() || (clustered && std::ranges::any_of(table.Indexes, &TIndexDef::Clustered)))
        Fail(kErrorRefused, "'%s' cannot have such an index", table.Name);
    TIndexDef& index = TTableParser(statement, table).ReadIndex(name);
    const bool nullsAreEqual = tokens.AcceptOneOf({"WITH NULLS NOT DISTINCT", "WITH NULLS DISTINCT"}) == 0;
    // Without UNIQUE the clause on nulls is read but changes nothing. UNIQUE alone or WITH NULLS
    // DISTINCT gives uqIndex.
    index.Uniqueness = !unique ? uqNone : nullsAreEqual ? uqNullsNotDistinct : uqIndex;
    index.Clustered = clustered;
    if (tokens.AcceptOneOf({"IN", "ON"}) >= 0)
        index.Dbspace = statement.DbspaceId(tokens.Name());
    CreateIndexStorage(statement.Session, table, index);
    SaveChangedTable(statement.Session, table);
}

void AlterIndex(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    // FOREIGN KEY answers 1 and a plain name -1, so both go on to read a name; PRIMARY KEY takes
    // none.
    const bool isPrimary = tokens.AcceptOneOf({"PRIMARY KEY", "FOREIGN KEY"}) == 0;
    const QString name = isPrimary ? "PRIMARY KEY" : tokens.Name();
    tokens.Expect("ON");
    TTableDef table = *statement.TableToDefine(tokens.OwnedName());
    TIndexDef* index = table.FindIndex(isPrimary && table.PrimaryKey() ? table.PrimaryKey()->Name : name);
    if (!index)
        Fail(kErrorIndexNotFound, "Cannot find index named '%s'", name);
    if (const int clustering = tokens.AcceptOneOf({"CLUSTERED", "NONCLUSTERED"}); clustering >= 0) {
        // Keeps at most one clustered index: CLUSTERED sets this one and clears the others, while
        // NONCLUSTERED clears this one and leaves the others as they are.
        for (TIndexDef& other : table.Indexes)
            other.Clustered = &other == index ? clustering == 0 : other.Clustered && clustering != 0;
    } else {
        tokens.ExpectOneOf({"RENAME TO", "RENAME AS", "RENAME"});
        const QString newName = tokens.Name();
        if (const TIndexDef* other = table.FindIndex(newName); other && other != index)
            FailExists(newName);
        index->Name = newName;
        // The index of a key shares its name with the constraint, so both change together.
        if (index->ConstraintId != 0)
            index->ConstraintName = newName;
    }
    SaveChangedTable(statement.Session, table);
}

void DropIndex(TStatement& statement) {
    const bool optional = statement.Tokens.Accept("IF EXISTS");
    const QStringList path = statement.Tokens.DottedName(3);
    const auto row = FindTablePart(statement, "SYSIDX", "index_name", path);
    if (!row && optional)
        return;
    if (!row)
        Fail(kErrorIndexNotFound, "Cannot find index named '%s'", path.back());
    TTableDef table = *statement.Catalog.TableById(row->Number("table_id"));
    // A copy, because the definition is removed from the table before DropIndexStorage needs it.
    const TIndexDef index = table.IndexById(int(row->Number("index_id")));
    if (index.ConstraintId != 0)
        Fail(kErrorRefused, "The index '%s' belongs to a key: drop the key", index.Name);
    TTableParser(statement, table).DropIndex(index.Id);
    DropIndexStorage(statement.Session, index);
    SaveChangedTable(statement.Session, table);
}

} // namespace

std::optional<TCatalogRow> FindTablePart(TStatement& statement, const char* catalogTable, const char* nameColumn,
                                         const QStringList& path) {
    std::optional<TCatalogRow> found;
    for (const TCatalogRow& row : statement.Catalog.Select(catalogTable, {{nameColumn, path.back()}})) {
        const TTablePointer table = statement.Catalog.TableById(row.Number("table_id"));
        const bool isOfOwner = SameName(path.front(), table->Owner.Name);
        // Three names must match owner and table; with two, "a.b" finds b on a table named a or on
        // a table owned by a; one name matches everywhere.
        if ((path.size() == 3 && !(isOfOwner && SameName(path[1], table->Name))) ||
            (path.size() == 2 && !isOfOwner && !SameName(path.front(), table->Name)))
            continue;
        // The exchange stores this row and yields the previous one, so a second match fails.
        if (std::exchange(found, row))
            Fail(kErrorRefused, "The name '%s' is ambiguous: give its owner and table", path.back());
        statement.RequireOwner(table->Owner.Id);
    }
    return found;
}

std::span<const TStatementKind> IndexStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE INDEX", TEffect::Definitions, CreateIndex},
        {"CREATE UNIQUE", TEffect::Definitions, CreateIndex},
        {"CREATE CLUSTERED", TEffect::Definitions, CreateIndex},
        {"CREATE NONCLUSTERED", TEffect::Definitions, CreateIndex},
        {"ALTER INDEX", TEffect::Definitions, AlterIndex},
        {"DROP INDEX", TEffect::Definitions, DropIndex},
    };
    return kKinds;
}

} // namespace morvane::builtin
