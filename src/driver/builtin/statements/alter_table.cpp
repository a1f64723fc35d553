// ALTER TABLE. Its clauses edit a copy of the definition, and one rebuild carries them out.

#include "driver/builtin/statements/table_parser.h"
#include "driver/builtin/statements/table_storage.h"
#include "driver/builtin/statements/views.h"

namespace morvane::builtin {
namespace {

// Renames a column inside the text of an expression and leaves the rest as written. A name before
// a parenthesis is a function: renaming rate in "rate * rate(qty)" changes the first rate alone.
QString WithNameReplaced(const QString& expression, const QString& from, const QString& to) {
    QString result = expression;
    const std::vector<TToken> tokens = Tokenize(expression);
    // Goes from back to front, so a replacement of another length does not shift the offsets still
    // to be used. The last token is the end mark; skipping it keeps tokens[i + 1] in range.
    for (size_t i = tokens.size() - 1; i-- > 0;) {
        const TToken& token = tokens[i];
        const bool isName = token.Kind == TToken::tkWord || token.Kind == TToken::tkQuotedName;
        if (isName && SameName(NameOf(token), from) && tokens[i + 1].Text != u"(")
            result.replace(token.Text.data() - expression.constData(), token.Text.size(), QuoteName(to));
    }
    return result;
}

// Applies the clauses to the definition it is given, each one seeing the edits of those before it.
// Stored data is not touched here, so a clause that fails leaves the table as it was.
class TTableAlteration {
public:
    TTableAlteration(TStatement& statement, TTableDef& table)
        : statement_(statement), tokens_(statement.Tokens), table_(table), parser_(statement, table) {}

    void ReadClause() {
        enum { kAdd, kOwner, kAlter, kModify, kDrop, kDelete, kRename };
        // The phrases follow the order of the enum. DROP and DELETE mean the same and share the
        // default branch.
        switch (tokens_.ExpectOneOf({"ADD", "ALTER OWNER TO", "ALTER", "MODIFY", "DROP", "DELETE", "RENAME"})) {
        case kAdd: parser_.ReadElement(); break;
        case kOwner: ChangeOwner(); break;
        case kAlter:
        case kModify: AlterColumn(tokens_.Name()); break;
        case kRename: Rename(); break;
        default: Drop();
        }
        parser_.Finish();
    }

private:
    void ChangeOwner() {
        statement_.RequireDba();
        table_.Owner = statement_.OwnerOfNew({tokens_.Name(), table_.Name});
        // Checks the owner and name now in table_, so it must follow the assignment.
        RequireFreeName();
    }

    void RequireFreeName() const {
        const TTablePointer other = statement_.Catalog.FindTable({table_.Owner.Name, table_.Name}, table_.Owner);
        // The catalog still holds this table, so a change that keeps its name, or alters just its
        // case, may find the table itself. That is no conflict.
        if (other && other->Id != table_.Id)
            FailExists(table_.Name);
    }

    void AlterColumn(const QString& name) {
        TColumnDef& column = table_.Column(name);
        if (const int dropped = tokens_.AcceptOneOf({"DROP DEFAULT", "DROP COMPUTE"}); dropped >= 0) {
            // Default holds both a plain default and a compute expression, and Computed tells
            // which. DROP DEFAULT gives 0 and DROP COMPUTE 1, so a clause of the wrong kind leaves
            // the column unchanged.
            if (column.Computed == (dropped == 1)) {
                column.Default.clear();
                column.Computed = false;
            }
        } else if (tokens_.Accept("DROP CHECK")) {
            DropChecksOf(column.Id);
        } else {
            // Without this test, a clause that names a column and no change would go on to the
            // column parser.
            if (tokens_.AtStatementEnd())
                tokens_.FailSyntax();
            tokens_.AcceptOneOf({"SET", "ADD"});
            parser_.ReadColumnDefinition(name);
        }
    }

    void Rename() {
        const QString name = tokens_.Name();
        // RENAME x gives the table a new name, while RENAME x TO y renames a column.
        if (!tokens_.Accept("TO")) {
            table_.Name = name;
            return RequireFreeName();
        }
        TColumnDef& column = table_.Column(name);
        const QString newName = tokens_.Name();
        // Finding the column itself is allowed, which permits a change of case alone.
        if (const TColumnDef* other = table_.FindColumn(newName); other && other != &column)
            FailExists(newName);
        column.Name = newName;
        // Checks and compute expressions are kept as text, so the old name must be replaced there
        // too. Plain defaults are left alone.
        for (TCheckDef& check : table_.Checks)
            check.Definition = WithNameReplaced(check.Definition, name, newName);
        for (TColumnDef& other : table_.Columns)
            if (other.Computed)
                other.Default = WithNameReplaced(other.Default, name, newName);
    }

    void Drop() {
        if (tokens_.Accept("PRIMARY KEY")) {
            if (!table_.PrimaryKey())
                Fail(kErrorIndexNotFound, "Table '%s' has no primary key", table_.Name);
            parser_.DropIndex(table_.PrimaryKey()->Id);
        } else if (tokens_.AcceptOneOf({"CONSTRAINT", "FOREIGN KEY"}) >= 0) {
            DropConstraint(tokens_.Name());
        } else if (tokens_.Accept("CHECK")) {
            // Checks with column id 0 belong to the table as a whole; DROP CHECK without a name
            // removes every one of them.
            DropChecksOf(0);
        } else {
            DropColumn(table_.Column(tokens_.Name()).Id);
        }
    }

    void DropConstraint(const QString& name) {
        // An index without a constraint id is no constraint, so its name falls through to the
        // checks and, failing those, to the error.
        if (const TIndexDef* key = table_.FindIndex(name); key && key->ConstraintId != 0)
            parser_.DropIndex(key->Id);
        else if (std::erase_if(table_.Checks, [&](const TCheckDef& check) { return SameName(check.Name, name); }) == 0)
            Fail(kErrorNotFound, "Constraint '%s' not found", name);
    }

    void DropChecksOf(int columnId) {
        std::erase_if(table_.Checks, [columnId](const TCheckDef& check) { return check.ColumnId == columnId; });
    }

    // Refuses while an index, which includes the keys, still uses the column; the column's own
    // checks go with it. It takes an id because erasing from Columns moves the elements that a
    // reference would point to.
    void DropColumn(int id) {
        for (const TIndexDef& index : table_.Indexes)
            if (index.HasColumn(id))
                Fail(kErrorRefused, "Cannot drop column '%s', which '%s' uses", table_.ColumnById(id).Name, index.Name);
        if (table_.Columns.size() == 1)
            Fail(kErrorRefused, "Cannot drop the only column of table '%s'", table_.Name);
        DropChecksOf(id);
        std::erase_if(table_.Columns, [id](const TColumnDef& column) { return column.Id == id; });
    }

    TStatement& statement_;
    TTokenStream& tokens_;
    TTableDef& table_;
    TTableParser parser_;
};

void AlterTable(TStatement& statement) {
    const TTablePointer before = statement.Catalog.Table(statement.Tokens.OwnedName(), statement.User());
    statement.Catalog.RequirePrivilege(statement.User(), *before, "alterauth");
    if (before->Type != ttBase || before->IsProxy)
        FailUnsupported(Format("ALTER TABLE on views and proxy tables such as '%s'", before->Name));
    // The old definition stays intact beside the edited copy, as the rebuild needs both.
    TTableDef after = *before;
    TTableAlteration alteration(statement, after);
    do
        alteration.ReadClause();
    while (statement.Tokens.Accept(","));
    // Tested before anything is rebuilt, so trailing text fails the statement while the table is
    // still unchanged.
    statement.Tokens.ExpectStatementEnd();
    ChangeUnderViews(statement, after, [&] { RebuildTable(statement.Session, *before, after); });
}

} // namespace

std::span<const TStatementKind> AlterTableStatements() {
    static constexpr TStatementKind kKinds[] = {{"ALTER TABLE", TEffect::Definitions, AlterTable}};
    return kKinds;
}

} // namespace morvane::builtin
