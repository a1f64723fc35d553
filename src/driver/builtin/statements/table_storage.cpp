/*
 * Turns catalog table definitions into SQLite DDL, and keeps the SQLite tables, their indexes and
 * the identity counters in step when a definition changes. The helpers in the unnamed namespace
 * build pieces of SQL text, and CreateTableAs joins them into one CREATE TABLE. A change of shape
 * goes through RebuildTable, which saves the definition, copies the rows into a new table under a
 * temporary name and lets that table take the old one's place. The identity counters are read and
 * raised in the SYS.SYSTABCOL table itself, since the definitions in memory may lag behind it.
 */
#include "driver/builtin/statements/table_storage.h"

#include "driver/builtin/errors.h"

namespace morvane::builtin {
namespace {

// The keys are matched exactly, so a default counts as renewed only when its stored text has this
// case and spacing. The value is the text translated in its place: "last user" is evaluated as
// "current user".
const QHash<QString, QString> kRenewedDefaults{
    {"timestamp", "current timestamp"}, {"utc timestamp", "current utc timestamp"}, {"last user", "current user"}};

/// Translates a stored expression that sees the given columns.
TExpression Translated(TCatalog& catalog, const TTableDef& table, const QString& text,
                       std::vector<TExpression> columns) {
    TTokenStream tokens(text);
    // The word is optional, because the same function translates stored checks, defaults and the
    // formulas of computed columns.
    tokens.Accept("CHECK");
    const TScope scope{.Sources = {{table.Owner.Name, table.Name, std::move(columns)}}};
    TExpression expression = TTranslator(tokens, catalog, table.Owner).Expression(scope);
    // The whole text has to be one expression, so anything left after it is an error.
    tokens.ExpectStatementEnd();
    return expression;
}

std::vector<TExpression> OwnColumns(const TTableDef& table) {
    std::vector<TExpression> columns;
    for (const TColumnDef& column : table.Columns)
        columns.push_back(ColumnExpression(table, column));
    return columns;
}

/// In the check of a column or a domain, VALUE and any name with "@" stand for the column.
QString CheckSql(TCatalog& catalog, const TTableDef& table, const QString& name, const QString& definition,
                 const TColumnDef* column) {
    std::vector<TExpression> columns = OwnColumns(table);
    for (const TToken& token : Tokenize(definition)) {
        // Each match adds another entry to the scope, with the column's SQL under the token's own
        // spelling. For a column age, VALUE > 0 is therefore translated as if it said age > 0. A
        // check of the whole table passes no column and sees just the real names.
        if (column && token.Kind == TToken::tkWord && (token.Text.startsWith('@') || SameName(token.Text, u"VALUE"))) {
            columns.push_back(ColumnExpression(table, *column));
            columns.back().Name = token.Text.toString();
        }
    }
    return Format("CONSTRAINT %s CHECK (%s)", QuoteName(name), Translated(catalog, table, definition, columns).Sql);
}

QString ColumnSql(TCatalog& catalog, const TTableDef& table, const TColumnDef& column) {
    const TSqlType& type = column.Type;
    // The first match decides; a type that is neither whole, approximate nor binary falls through
    // to TEXT.
    const char* storage = type.IsWhole()                     ? " INTEGER"
                          : type.IsApproximate()             ? " REAL"
                          : type.Kind() == TTypeKind::Binary ? " BLOB"
                                                             : " TEXT";
    QString sql =
        QuoteName(column.Name) + storage + Collation(type, table.IsSystem()) + (column.Nullable ? "" : " NOT NULL");
    // A computed column keeps its formula in Default, and that formula sees the table's columns,
    // which an ordinary default does not. The text NULL from DefaultSql means that there is no
    // default; SQLite uses NULL anyway when the clause is left out.
    if (column.Computed)
        sql += Format(" AS (%s) STORED",
                      CastedForColumn(Translated(catalog, table, column.Default, OwnColumns(table)), column));
    else if (const QString value = DefaultSql(catalog, table, column); value != u"NULL")
        sql += Format(" DEFAULT (%s)", value);
    // The check of a domain is written out again for each column of that domain, with the column
    // passed along so that VALUE stands for it.
    const auto domain =
        column.Domain.IsNull() ? std::nullopt : catalog.Find("SYSUSERTYPE", {{"type_id", column.Domain}});
    if (domain && !(*domain)["check"].IsNull())
        sql += ' ' + CheckSql(catalog, table, domain->Text("type_name"), domain->Text("check"), &column);
    return sql;
}

/// The index's columns, each written by `pattern`.
QString PartsSql(const TTableDef& table, const TIndexDef& index, const char* pattern = "%s",
                 const char* separator = ", ") {
    // Format gets the same three arguments for every pattern: 0 is the quoted name, 1 the
    // collation, 2 the descending mark. The default pattern uses just the name, so a key over a
    // and b gives "a", "b". With "%s NOTNULL" and " AND " it gives "a" NOTNULL AND "b" NOTNULL.
    QStringList parts;
    for (const TIndexPart& part : index.Parts) {
        const TColumnDef& column = table.ColumnById(part.ColumnId);
        parts.append(
            Format(pattern, QuoteName(column.Name), Collation(column.Type, false), part.Descending ? " DESC" : ""));
    }
    return parts.join(separator);
}

// SQLite's NO ACTION is what a server calls RESTRICT: it is checked when the statement ends.
const char* ActionSql(QChar action) {
    return action == 'C' ? "CASCADE" : action == 'N' ? "SET NULL" : action == 'D' ? "SET DEFAULT" : "NO ACTION";
}

QStringList ForeignKeySql(TCatalog& catalog, const TTableDef& table, const TIndexDef& key) {
    const TReference& reference = key.Reference;
    // A table that refers to itself is described by the definition in hand, because CREATE TABLE
    // makes the storage before the catalog has the definition. The pointer is kept in a local so
    // that the reference to the parent stays valid.
    const TTablePointer other = reference.TableId == table.Id ? nullptr : catalog.TableById(reference.TableId);
    const TTableDef& parent = other ? *other : table;
    QStringList clauses{Format("FOREIGN KEY (%s) REFERENCES %s (%s) ON UPDATE %s ON DELETE %s%s", PartsSql(table, key),
                               parent.StorageName(), PartsSql(parent, parent.IndexById(reference.IndexId)),
                               ActionSql(reference.OnUpdate), ActionSql(reference.OnDelete),
                               reference.CheckOnCommit ? " DEFERRABLE INITIALLY DEFERRED" : "")};
    // SQLite does not look up a foreign key that has a NULL in it, so these rules need a check of
    // their own. A key over a and b that may not be null gets (a NOTNULL AND b NOTNULL OR 0). A
    // nullable one with full matching gets the ISNULL pair in place of the 0: all columns set or
    // none. A nullable key with simple matching needs no check.
    if (!reference.Nullable || (reference.Match & TReference::kMatchFull))
        clauses.append(Format("CONSTRAINT %s CHECK (%s OR %s)", QuoteName(key.ConstraintName),
                              PartsSql(table, key, "%s NOTNULL", " AND "),
                              reference.Nullable ? PartsSql(table, key, "%s ISNULL", " AND ") : "0"));
    return clauses;
}

void CreateTableAs(TSession& session, const TTableDef& table, const QString& storageName) {
    TCatalog& catalog = session.Catalog();
    QStringList elements;
    for (const TColumnDef& column : table.Columns)
        elements.append(ColumnSql(catalog, table, column));
    // Primary and foreign keys become clauses of the table. Every index but the primary key gets a
    // CREATE INDEX later, so a foreign key appears in both places.
    for (const TIndexDef& index : table.Indexes) {
        if (index.Category == icPrimaryKey)
            elements.append(Format("PRIMARY KEY (%s)", PartsSql(table, index)));
        else if (index.Category == icForeignKey)
            elements += ForeignKeySql(catalog, table, index);
    }
    // A column id of 0 marks a check that belongs to the table as a whole.
    for (const TCheckDef& check : table.Checks)
        elements.append(CheckSql(catalog, table, check.Name, check.Definition,
                                 check.ColumnId ? &table.ColumnById(check.ColumnId) : nullptr));
    session.Database().Execute(Format("CREATE TABLE %s (%s)", storageName, elements.join(", ")));
}

void CreateIndexes(TSession& session, const TTableDef& table) {
    for (const TIndexDef& index : table.Indexes)
        if (index.Category != icPrimaryKey)
            CreateIndexStorage(session, table, index);
}

// Gives the SQL that fills one column of the new table from a row of the old one. Columns are
// matched by object id, so a renamed column keeps its data, and a changed type is cast. A new
// autoincrement column is numbered 1, 2, 3 over the existing rows; other new columns take their
// default.
QString CopiedValue(TCatalog& catalog, const TTableDef& before, const TTableDef& after, const TColumnDef& column) {
    const auto old = std::ranges::find(before.Columns, column.ObjectId, &TColumnDef::ObjectId);
    if (old == before.Columns.end())
        return column.IsAutoIncrement() ? CastedForColumn({"row_number() OVER ()"}, column)
                                        : DefaultSql(catalog, after, column);
    const TExpression value = ColumnExpression(before, *old);
    return old->Type == column.Type ? value.Sql : CastedForColumn(value, column);
}

void MoveRows(TSession& session, const TTableDef& before, const TTableDef& after) {
    QStringList names, values;
    for (const TColumnDef& column : after.Columns) {
        // SQLite fills generated columns itself and refuses an INSERT that names them.
        if (column.Computed)
            continue;
        const QString value = CopiedValue(session.Catalog(), before, after, column);
        names.append(QuoteName(column.Name));
        values.append(column.Nullable ? value : Format("not_null(%s, %s)", value, QuoteText(column.Name)));
    }
    TSqliteDatabase& database = session.Database();
    // The name of a real table always has a point in it, so this one is free.
    CreateTableAs(session, after, "rebuilt");
    database.Execute(Format("INSERT INTO rebuilt (%s) SELECT %s FROM %s", names.join(", "), values.join(", "),
                            before.StorageName()));
    // The old table has to go before the new one can take its name. Its indexes go with it, which
    // frees their names: CreateIndexes uses the same ones again for indexes that were kept.
    database.Execute("DROP TABLE " + before.StorageName());
    database.Execute("ALTER TABLE rebuilt RENAME TO " + after.StorageName());
    CreateIndexes(session, after);
}

void CheckForeignKeys(TSession& session, const TTableDef& table) {
    if (TSqliteStatement(session.Database(), Format("PRAGMA foreign_key_check(%s)", table.StorageName())).Step())
        Fail(kErrorForeignKey, "No primary key value for a foreign key in table '%s'", table.Name);
}

/// What the foreign keys of other tables say about this one.
QString ReferencedNames(const TTableDef& table, const TTableDef& child) {
    // RebuildTable compares this text before and after a change. A child's REFERENCES clause
    // contains these names, so a difference means that the clause is out of date. The names are
    // run together because the result is compared and never executed.
    QString names = table.StorageName();
    for (const TIndexDef& key : child.Indexes)
        if (key.Category == icForeignKey && key.Reference.TableId == table.Id)
            names += PartsSql(table, table.IndexById(key.Reference.IndexId));
    return names;
}

} // namespace

// The scope is empty, so a default cannot name other columns. Renewed defaults are swapped for
// their "current" form before translation.
QString DefaultSql(TCatalog& catalog, const TTableDef& table, const TColumnDef& column) {
    if (column.Default.isEmpty() || column.Computed || column.IsAutoIncrement())
        return "NULL";
    return CastedForColumn(Translated(catalog, table, kRenewedDefaults.value(column.Default, column.Default), {}),
                           column);
}

bool IsRenewedOnUpdate(const TColumnDef& column) {
    // The Default of a computed column is its formula, so it is ruled out before the lookup.
    return !column.Computed && kRenewedDefaults.contains(column.Default);
}

qint64 LargestIdentity(TSqliteDatabase& database, const TTableDef& table, const TColumnDef& column) {
    const QString sql =
        QStringLiteral("SELECT max_identity FROM \"SYS.SYSTABCOL\" WHERE table_id = ? AND column_id = ?");
    return database.Scalar(sql, {table.Id, column.Id}).ToInteger();
}

void RaiseIdentity(TSqliteDatabase& database, const TTableDef& table, const TColumnDef& column, qint64 value) {
    // With two arguments max() keeps the larger, so a low value does no harm: a counter at 40
    // raised with 25 stays at 40.
    database.Scalar(QStringLiteral("UPDATE \"SYS.SYSTABCOL\" SET max_identity = max(max_identity, ?) "
                                   "WHERE table_id = ? AND column_id = ?"),
                    {value, table.Id, column.Id});
}

void RaiseIdentitiesToData(TSqliteDatabase& database, const TTableDef& table) {
    // Works from the data, so callers need not know which rows they changed. Deleting the largest
    // row does not lower the counter.
    for (const TColumnDef& column : table.Columns) {
        if (!column.IsAutoIncrement())
            continue;
        const QString largest =
            Format("SELECT CAST(max(%s) AS INTEGER) FROM %s", QuoteName(column.Name), table.StorageName());
        RaiseIdentity(database, table, column, database.Scalar(largest).ToInteger());
    }
}

// Does not touch the catalog's definition: CREATE TABLE saves it afterwards, while a materialized
// view has been saved before.
void CreateStorage(TSession& session, const TTableDef& table) {
    CreateTableAs(session, table, table.StorageName());
    CreateIndexes(session, table);
}

void CreateIndexStorage(TSession& session, const TTableDef& table, const TIndexDef& index) {
    // SQLite lets a unique index hold many NULLs. Where they must collide, each column becomes two
    // parts: whether it is NULL, and its value with 0 for NULL. Two NULLs both give (1, 0) and
    // clash, while a real 0 gives (0, 0) and does not. The collation is spelled out there because
    // the part is an expression and not the bare column.
    const char* pattern = index.Uniqueness == uqNullsNotDistinct ? "%0:s ISNULL, ifnull(%0:s, 0)%1:s%2:s" : "%0:s%2:s";
    session.Database().Execute(Format("CREATE %sINDEX index%d ON %s (%s)", index.Uniqueness == uqNone ? "" : "UNIQUE ",
                                      index.ObjectId, table.StorageName(), PartsSql(table, index, pattern)));
}

// The name is built from the object id, index17 for id 17, so the index's own name in the catalog
// plays no part.
void DropIndexStorage(TSession& session, const TIndexDef& index) {
    session.Database().Execute(Format("DROP INDEX index%d", index.ObjectId));
}

// The table is taken by value, so the fresh counters go into a copy. Saving the caller's numbers
// could put a smaller counter back.
void SaveChangedTable(TSession& session, TTableDef table) {
    // A cached definition does not follow the counters.
    for (TColumnDef& column : table.Columns)
        column.MaxIdentity = column.IsAutoIncrement() ? LargestIdentity(session.Database(), table, column) : 0;
    session.Catalog().SaveTable(table);
}

void RebuildTable(TSession& session, const TTableDef& before, TTableDef after) {
    TCatalog& catalog = session.Catalog();
    // The definition is saved before the rows move, because raising the counters updates catalog
    // rows of the new columns, and rebuilding a child reads this table's new names from the
    // catalog.
    SaveChangedTable(session, after);
    MoveRows(session, before, after);
    RaiseIdentitiesToData(session.Database(), after);
    CheckForeignKeys(session, after);
    // The keys of other tables are tested again even when no name changed, since a cast may have
    // altered the values they point at. A child whose clause is out of date is first moved into a
    // table of its own unchanged shape, which writes the clause anew.
    for (const qint64 id : catalog.ReferencingTables(after.Id)) {
        const TTablePointer child = catalog.TableById(id);
        if (ReferencedNames(before, *child) != ReferencedNames(after, *child))
            MoveRows(session, *child, *child);
        CheckForeignKeys(session, *child);
    }
}

} // namespace morvane::builtin
