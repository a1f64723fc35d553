// Domains, sequences, dbspaces and user messages.

#include "driver/builtin/objects/object_kind.h"
#include "driver/builtin/sql/type_parser.h"
#include "driver/builtin/statements/table_parser.h"

namespace morvane::builtin {
namespace {

// The lowest number that CreateMessage accepts. The bound is inclusive: 20000 passes and 19999 is
// refused.
constexpr qint64 kFirstUserMessage = 20000;

/// Raises when a row of one of the tables has the value in `column`.
void RequireUnused(TCatalog& catalog, const QString& name, std::initializer_list<const char*> tables,
                   const char* column, const TValue& value) {
    // One column name serves all the tables in the list, so they must share it. The first table
    // with a matching row ends the check by raising.
    for (const char* table : tables)
        if (catalog.Find(table, {{column, value}}))
            Fail(kErrorRefused, "Cannot drop '%s' because it is in use", name);
}

// ReadNew has already put a row with little more than a name and an owner into the catalog when
// the type is parsed. Everything after that fills in this row through its key.
void CreateDomain(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const TColumnValues key = kDomains.Key(kDomains.ReadNew(statement));
    tokens.Accept("AS");
    const TDeclaredType declared = ParseType(tokens, statement.Catalog);
    // A row without a domain_id is one that ReadNew has added and the first `set` below has not
    // yet filled. That is what a domain finds when its type is its own name, as in CREATE DOMAIN a
    // AS a.
    if (declared.Domain && (*declared.Domain)["domain_id"].IsNull())
        tokens.FailSyntax();
    // Each clause is written to the row as soon as it is read, so when a clause is repeated the
    // last one stays.
    const auto set = [&](const TColumnValues& values) { statement.Catalog.Update("SYSUSERTYPE", values, key); };
    set({{"domain_id", int(declared.Type.Base->Id)},
         {"width", declared.Type.CatalogWidth()},
         {"scale", declared.Type.Scale},
         {"nulls", "U"}});
    while (!tokens.AtStatementEnd()) {
        // The values are the positions of the phrases passed to ExpectOneOf, so both lists must
        // keep the same order.
        enum { kNull, kNotNull, kDefault, kCheck };
        const int clause = tokens.ExpectOneOf({"NULL", "NOT NULL", "DEFAULT", "CHECK"});
        if (clause == kDefault)
            set({{"default", ReadDefault(tokens)}});
        else if (clause == kCheck)
            set({{"check", Format("check(%s)", tokens.TextInParentheses())}});
        else
            set({{"nulls", YesNo(clause == kNull)}});
    }
}

// The name is read twice: once to get the row for the check of its uses, and again by Drop, which
// needs the tokens back at the name.
void DropDomain(TStatement& statement) {
    const size_t start = statement.Tokens.Position();
    const TCatalogRow domain = kDomains.Read(statement);
    RequireUnused(statement.Catalog, domain.Text("type_name"), {"SYSTABCOL", "SYSPROCPARM"}, "user_type",
                  domain["type_id"]);
    statement.Tokens.Seek(start);
    kDomains.Drop(statement);
}

// CREATE and ALTER differ only in how they get the row. The options may come in any order, each is
// its own update, and with none the row stays as it was read or added.
void DefineSequence(TStatement& statement) {
    struct TOption {
        const char* Phrase;
        const char* Column;
        /// Absent when a number follows.
        std::optional<qint64> Value = {};
    };
    // An option with a Value is complete in itself: NO CACHE stores 0 and CYCLE stores 1. To add
    // an option it is enough to add an entry here, as long as its value is an integer.
    static constexpr TOption kOptions[] = {
        {"START WITH", "start_with"},
        {"RESTART WITH", "start_with"},
        {"INCREMENT BY", "increment_by"},
        {"MINVALUE", "min_value"},
        {"NO MINVALUE", "min_value", 1},
        {"MAXVALUE", "max_value"},
        {"NO MAXVALUE", "max_value", std::numeric_limits<qint64>::max()},
        {"CACHE", "cache"},
        {"NO CACHE", "cache", 0},
        {"CYCLE", "cycle", 1},
        {"NO CYCLE", "cycle", 0},
    };
    TTokenStream& tokens = statement.Tokens;
    const TColumnValues key =
        kSequences.Key(statement.IsAlter() ? kSequences.Read(statement) : kSequences.ReadNew(statement));
    while (!tokens.AtStatementEnd()) {
        // The search also consumes: Accept takes the phrase of the entry that matches, and the
        // tokens do not move for the entries before it.
        const auto option =
            std::ranges::find_if(kOptions, [&tokens](const TOption& each) { return tokens.Accept(each.Phrase); });
        if (option == std::end(kOptions))
            tokens.FailSyntax();
        // What counts is whether Value is present, not whether it is zero, so NO CACHE writes its
        // 0 and reads nothing more. For CACHE 50 the optional is empty and the 50 is read from the
        // tokens.
        statement.Catalog.Update("SYSSEQUENCE", {{option->Column, option->Value ? *option->Value : tokens.Integer()}},
                                 key);
    }
}

// Unlike domains and dbspaces, a sequence is dropped without a check for uses.
void DropSequence(TStatement& statement) {
    kSequences.Drop(statement);
}

// Every dbspace lives in the one database file: its file name is only noted.
void DefineDbspace(TStatement& statement) {
    // The kind has no owner column, so both ways of getting the row require a DBA.
    const TCatalogRow dbspace = statement.IsAlter() ? kDbspaces.Read(statement) : kDbspaces.ReadNew(statement);
    statement.Tokens.Expect(statement.IsAlter() ? "RENAME" : "AS");
    statement.Catalog.Update("SYSFILE", {{"file_name", statement.Tokens.String()}}, kDbspaces.Key(dbspace));
}

void DropDbspace(TStatement& statement) {
    const size_t start = statement.Tokens.Position();
    const TCatalogRow dbspace = kDbspaces.Read(statement);
    // Tables and indexes both refer to their dbspace by file_id, so either one keeps it from being
    // dropped.
    RequireUnused(statement.Catalog, dbspace.Text("dbspace_name"), {"SYSTAB", "SYSIDX"}, "file_id", dbspace["file_id"]);
    statement.Tokens.Seek(start);
    kDbspaces.Drop(statement);
}

// Messages are found by number and not by name, so they do without a TObjectKind and make the
// checks for duplicates and ownership here.
void CreateMessage(TStatement& statement) {
    const TUser owner = statement.OwnerOfNew({});
    const qint64 number = statement.Tokens.Integer();
    // The number is read as 64 bits but must also fit an int, so 2147483648 is refused as well.
    if (number < kFirstUserMessage || number > std::numeric_limits<int>::max())
        Fail(kErrorRefused, "The number of a user message must be %d or more", kFirstUserMessage);
    if (statement.Catalog.Find("SYSUSERMESSAGE", {{"error", number}}))
        FailExists(QString::number(number));
    statement.Tokens.Expect("AS");
    statement.Catalog.Insert("SYSUSERMESSAGE",
                             {{"error", number}, {"uid", owner.Id}, {"description", statement.Tokens.String()}});
}

// The row is looked up first because it holds the owner that the right to drop depends on.
void DropMessage(TStatement& statement) {
    const qint64 number = statement.Tokens.Integer();
    const auto message = statement.Catalog.Find("SYSUSERMESSAGE", {{"error", number}});
    if (!message)
        Fail(kErrorNotFound, "Message %d not found", number);
    statement.RequireOwner(message->Number("uid"));
    statement.Catalog.Delete("SYSUSERMESSAGE", {{"error", number}});
}

} // namespace

// The span points into the array, which must be static to outlive the call. Where CREATE and ALTER
// share a handler, it tells them apart by IsAlter.
std::span<const TStatementKind> DatabaseObjectStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE DOMAIN", TEffect::Definitions, CreateDomain},
        {"CREATE DATATYPE", TEffect::Definitions, CreateDomain},
        {"DROP DOMAIN", TEffect::Definitions, DropDomain},
        {"DROP DATATYPE", TEffect::Definitions, DropDomain},
        {"CREATE SEQUENCE", TEffect::Definitions, DefineSequence},
        {"ALTER SEQUENCE", TEffect::Definitions, DefineSequence},
        {"DROP SEQUENCE", TEffect::Definitions, DropSequence},
        {"CREATE DBSPACE", TEffect::Definitions, DefineDbspace},
        {"ALTER DBSPACE", TEffect::Definitions, DefineDbspace},
        {"DROP DBSPACE", TEffect::Definitions, DropDbspace},
        {"CREATE MESSAGE", TEffect::Definitions, CreateMessage},
        {"DROP MESSAGE", TEffect::Definitions, DropMessage},
    };
    return kKinds;
}

} // namespace morvane::builtin
