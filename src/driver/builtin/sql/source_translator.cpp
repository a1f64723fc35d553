// The translator's FROM clauses: tables, views, derived tables and joins.

#include "driver/builtin/errors.h"
#include "driver/builtin/sql/translator.h"

namespace morvane::builtin {
namespace {

/// Views are written out at each use, which views on views could multiply without bound.
constexpr int kMostSources = 2000;

// An outer join fills the columns of an unmatched side with nulls, so a column that its table
// declares as required can still be null in the joined rows.
void MakeOptional(std::span<TSource> sources) {
    for (TSource& source : sources)
        for (TExpression& column : source.Columns)
            column.Required = false;
}

} // namespace

// A comma separates whole join chains: in "a, b JOIN c ON ..." the first call of Joins reads a and
// the second reads the rest. Source also comes here for a join in parentheses.
QString TTranslator::From(TScope& scope) {
    QString sql = Joins(scope);
    while (tokens_.Accept(","))
        sql += ", " + Joins(scope);
    return sql;
}

QString TTranslator::Joins(TScope& scope) {
    QString sql = Source(scope);
    // NATURAL and KEY are in this list so that they reach the refusal below instead of ending the
    // chain as stray words.
    while (tokens_.IsAny({"JOIN", "INNER", "CROSS", "LEFT", "RIGHT", "FULL", "NATURAL", "KEY"})) {
        // The texts stand in the order of the enum below. A cross join becomes a plain JOIN,
        // because SQLite's own CROSS JOIN would also fix the order in which its planner visits the
        // tables.
        static const QStringList kJoins{" JOIN ", " JOIN ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
        enum { kPlain, kInner, kCross, kLeft, kRight, kFull };
        if (tokens_.IsAny({"NATURAL", "KEY"}))
            FailUnsupported("natural and key joins");
        // No match gives -1, so a bare JOIN becomes 0, kPlain; LEFT stands at 2 and becomes 3,
        // kLeft.
        const int kind = tokens_.AcceptOneOf({"INNER", "CROSS", "LEFT", "RIGHT", "FULL"}) + 1;
        tokens_.ExpectOneOf({"JOIN", kind >= kLeft ? "OUTER JOIN" : "JOIN"});
        // Source appends to scope.Sources, so this count divates the left side from the right.
        // With one source before the join and a parenthesized pair after it, the count is 1 and
        // the right side is the two sources from index 1 on.
        const size_t leftCount = scope.Sources.size();
        sql += kJoins[kind] + Source(scope);
        if (kind == kLeft || kind == kFull)
            MakeOptional(std::span(scope.Sources).subspan(leftCount));
        if (kind == kRight || kind == kFull)
            MakeOptional(std::span(scope.Sources).first(leftCount));
        if (kind != kCross && !tokens_.Accept("ON"))
            FailUnsupported("a join without ON");
        // The condition is read after the right side has joined the scope, so it can name columns
        // of both sides.
        if (kind != kCross)
            sql += " ON " + Expression(scope).Sql;
    }
    return sql;
}

QString TTranslator::Source(TScope& scope) {
    const TNesting nesting(depth_);
    // The count includes sources inside expanded views, since ExpandView hands its count back.
    if (aliasCount_ > kMostSources)
        Fail(kErrorRefused, "The statement is too complex");
    // This must look before the parenthesis is taken, because both phrases start with it.
    const bool isDerived = tokens_.IsAny({"( SELECT", "( ( SELECT"});
    if (!tokens_.Accept("("))
        return NamedSource(scope);
    // The sources of a parenthesized join go into the same scope, and the parentheses stay in the
    // text to keep the grouping.
    if (!isDerived) {
        const QString joined = From(scope);
        tokens_.Expect(")");
        return '(' + joined + ')';
    }
    // A derived table gets the enclosing query's scope, not this one, so it cannot see its
    // neighbours in the FROM clause.
    TQuery query = Query(scope.Outer);
    tokens_.Expect(")");
    const QString alias = Alias();
    if (alias.isEmpty())
        tokens_.FailSyntax();
    if (tokens_.Is("("))
        Rename(query, tokens_.NamesInParentheses());
    return AddQuery(scope, query, {}, alias);
}

QString TTranslator::NamedSource(TScope& scope) {
    const TOwnedName name = tokens_.OwnedName();
    if (tokens_.Accept("(")) {
        const TQuery query = TableFunction(name.Name, scope.Outer);
        const QString alias = Alias();
        return AddQuery(scope, query, {}, alias.isEmpty() ? name.Name : alias);
    }
    const TTablePointer table = catalog_.Table(name, user_);
    // Inside a view, user_ is the view's owner, so the reader needs a right to the view but not to
    // the tables beneath it.
    catalog_.RequirePrivilege(user_, *table, "selectauth");
    // What an expanded view reads is recorded by the inner translator and not copied here.
    dependencies_.insert(table->ObjectId);
    if (table->IsProxy)
        FailUnsupported(Format("reading proxy tables such as '%s'", table->Name));
    if (table->Type != ttBase && catalog_.Status(table->ObjectId) == osDisabled)
        Fail(kErrorRefused, "Cannot use view '%s' because it is disabled", table->Name);
    const QString alias = Alias();
    if (table->HasStorage())
        return AddTable(scope, *table, alias);
    return AddQuery(scope, ExpandView(*table), table->Owner.Name, alias.isEmpty() ? table->Name : alias);
}

QString TTranslator::Alias() {
    // AS must be followed by a name. Without it, reserved words such as LEFT, ON or WHERE are not
    // taken as aliases, which leaves them for the next clause.
    return tokens_.Accept("AS") || tokens_.IsName() ? tokens_.Name() : QString();
}

QString TTranslator::AddTable(TScope& scope, const TTableDef& table, const QString& alias) {
    // Numbered qualifiers keep two uses of one table apart: as the third source it is read as t3,
    // whatever alias the statement gives it. That alias serves just to resolve names.
    const QString qualifier = Format("t%d", ++aliasCount_);
    TSource& source = scope.Sources.emplace_back(table.Owner.Name, alias.isEmpty() ? table.Name : alias);
    for (const TColumnDef& column : table.Columns)
        source.Columns.push_back(ColumnExpression(table, column, qualifier + '.'));
    return table.StorageName() + " AS " + qualifier;
}

QString TTranslator::AddQuery(TScope& scope, const TQuery& query, const QString& owner, const QString& name) {
    const QString qualifier = Format("t%d", ++aliasCount_);
    scope.Sources.push_back({owner, name, OuterColumns(query, qualifier + '.')});
    return Format("(%s) AS %s", query.Sql, qualifier);
}

TQuery TTranslator::TableFunction(const QString& name, const TScope* outer) {
    const QStringList arguments = [&] {
        QStringList texts;
        // The arguments see the outer query but no source of this FROM clause, as their scope
        // starts without any.
        for (const TExpression& argument : Arguments({outer}))
            texts.append(Converted(argument, btInteger).Sql);
        return texts;
    }();
    if (SameName(name, u"sa_db_info"))
        return {"SELECT 0 AS c0, database_property('Alias') AS c1, database_property('File') AS c2",
                {{{}, btInteger, "Number"}, {{}, btVarchar, "Alias"}, {{}, btVarchar, "File"}}};
    if (!SameName(name, u"sa_rowgenerator"))
        FailUnsupported(Format("selecting from the procedure '%s'", name));
    // The arguments are start, end and step: 1, 10, 3 gives 1, 4, 7, 10, and no arguments give 0
    // to 100. The test for a positive step keeps the recursion from running without end.
    return {Format("WITH RECURSIVE numbers(c0) AS (SELECT %0:s WHERE %0:s <= %1:s AND %2:s > 0 "
                   "UNION ALL SELECT c0 + %2:s FROM numbers WHERE c0 + %2:s <= %1:s) SELECT c0 FROM numbers",
                   arguments.value(0, "0"), arguments.value(1, "100"), arguments.value(2, "1")),
            {{{}, btInteger, "row_num"}}};
}

// A view reads with the names and rights of its owner.
TQuery TTranslator::ExpandView(const TTableDef& view) {
    // A view without a row here yields an empty text, on which ViewDefinition raises a syntax
    // error.
    const auto row = catalog_.Find("SYSVIEW", {{"view_object_id", view.ObjectId}});
    TTokenStream definition(row ? row->Text("view_def") : QString());
    TTranslator inner(definition, catalog_, view.Owner);
    inner.depth_ = depth_;
    inner.aliasCount_ = aliasCount_;
    TQuery query = inner.ViewDefinition();
    // Taking the count back keeps later qualifiers distinct: if the count was 3 and the view reads
    // two tables as t4 and t5, the view itself becomes t6.
    aliasCount_ = inner.aliasCount_;
    for (TExpression& column : query.Columns) {
        column.OriginOwner = view.Owner.Name;
        column.OriginTable = view.Name;
        column.OriginColumn = column.Name;
    }
    return query;
}

TQuery TTranslator::ViewDefinition() {
    // Skips CREATE and whatever else precedes VIEW. TextUntil takes at least one token, so the
    // definition must not begin with VIEW itself.
    tokens_.TextUntil({"VIEW"});
    tokens_.Expect("VIEW");
    tokens_.OwnedName();
    const QStringList names = tokens_.Is("(") ? tokens_.NamesInParentheses() : QStringList();
    if (tokens_.Accept("IN"))
        tokens_.Name();
    tokens_.Expect("AS");
    TQuery query = Query();
    tokens_.Accept("WITH CHECK OPTION");
    tokens_.ExpectStatementEnd();
    if (!names.isEmpty())
        Rename(query, names);
    return query;
}

// Changes just the names that expressions resolve against. The SQL text keeps its c0, c1 and so
// on, so it needs no rewriting.
void TTranslator::Rename(TQuery& query, const QStringList& names) const {
    if (size_t(names.size()) != query.Columns.size())
        Fail(kErrorValueCount, "The number of column names does not match the select list");
    for (size_t i = 0; i < query.Columns.size(); ++i)
        query.Columns[i].Name = names[qsizetype(i)];
}

} // namespace morvane::builtin
