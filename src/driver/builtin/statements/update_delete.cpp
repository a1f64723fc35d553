// UPDATE, DELETE and TRUNCATE TABLE.

#include "driver/builtin/statements/statement.h"
#include "driver/builtin/statements/table_storage.h"

namespace morvane::builtin {
namespace {

/// Reads the WHERE clause that ends the statement, and runs `sql` with it.
void RunWithCondition(TStatement& statement, TTranslator& translator, const TScope& scope, QString sql) {
    // The table list of a join would stand here. Testing for it first gives a clearer message than
    // the failure at the end of the statement would.
    if (statement.Tokens.Is("FROM"))
        FailUnsupported("UPDATE and DELETE over joins");
    if (statement.Tokens.Accept("WHERE"))
        sql += " WHERE " + translator.Expression(scope).Sql;
    // Nothing runs until the whole statement has been read, so trailing text leaves the rows
    // untouched.
    statement.Tokens.ExpectStatementEnd();
    statement.Outcome.RowsAffected += statement.Session.Database().Execute(sql, statement.Parameters);
}

void Update(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const TTablePointer table = statement.TableToChange("updateauth");
    TTranslator translator = statement.Translator();
    TScope scope;
    const QString target = translator.AddTable(scope, *table, translator.Alias());
    // Keyed by column name, with the renewed defaults put in first. A value given in SET replaces
    // the renewed one, and each column is assigned once.
    QMap<QString, QString> values;
    for (const TColumnDef& column : table->Columns)
        if (IsRenewedOnUpdate(column))
            values[column.Name] = DefaultSql(statement.Catalog, *table, column);
    bool setsIdentity = false;
    tokens.Expect("SET");
    do {
        // The column may be written with its owner and table in front; just the last part is
        // looked up.
        const TColumnDef& column = table->Column(tokens.DottedName(3).back());
        if (column.Computed)
            Fail(kErrorComputedColumn, "Cannot insert or update computed column '%s'", column.Name);
        setsIdentity = setsIdentity || column.IsAutoIncrement();
        tokens.Expect("=");
        // DEFAULT on a column that has none assigns NULL.
        values[column.Name] = tokens.Accept("DEFAULT") ? DefaultSql(statement.Catalog, *table, column)
                                                       : CastedForColumn(translator.Expression(scope), column);
    } while (tokens.Accept(","));

    // The map yields the columns in order of name, not in the order written. That changes nothing,
    // because SQLite evaluates all the right-hand sides before it assigns any: SET a = b, b = a
    // swaps the two.
    QStringList assignments;
    for (const auto& [name, value] : values.asKeyValueRange())
        assignments.append(QuoteName(name) + " = " + value);
    RunWithCondition(statement, translator, scope, Format("UPDATE %s SET %s", target, assignments.join(", ")));
    // The counters are raised from the stored data, so this has to follow the UPDATE.
    if (setsIdentity)
        RaiseIdentitiesToData(statement.Session.Database(), *table);
}

void Delete(TStatement& statement) {
    // FROM is optional, so DELETE t and DELETE FROM t are the same.
    statement.Tokens.Accept("FROM");
    const TTablePointer table = statement.TableToChange("deleteauth");
    TTranslator translator = statement.Translator();
    TScope scope;
    const QString target = translator.AddTable(scope, *table, translator.Alias());
    RunWithCondition(statement, translator, scope, "DELETE FROM " + target);
}

// SQLite has no TRUNCATE, so this is a DELETE without a condition, under the same authority as
// DELETE. The identity counters are left as they are.
void Truncate(TStatement& statement) {
    const TTablePointer table = statement.TableToChange("deleteauth");
    statement.Tokens.ExpectStatementEnd();
    statement.Outcome.RowsAffected += statement.Session.Database().Execute("DELETE FROM " + table->StorageName());
}

} // namespace

std::span<const TStatementKind> UpdateAndDeleteStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"UPDATE", TEffect::Rows, Update},
        {"DELETE", TEffect::Rows, Delete},
        {"TRUNCATE TABLE", TEffect::Rows, Truncate},
    };
    return kKinds;
}

} // namespace morvane::builtin
