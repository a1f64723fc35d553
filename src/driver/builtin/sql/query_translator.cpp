// The translator's SELECT statements.

#include "driver/builtin/errors.h"
#include "driver/builtin/sql/translator.h"

namespace morvane::builtin {
namespace {

/// With `keyed`, rows are told apart by these columns.
QString SelectList(const std::vector<TExpression>& columns, bool keyed) {
    QStringList items;
    // Columns are named c0, c1 and so on by position. OuterColumns builds the same names, so the
    // two must change together.
    for (const TExpression& column : columns)
        items.append(Format("%s AS c%d", keyed ? Keyed(column) : column.Sql, items.size()));
    return items.join(", ");
}

/// Joins queries by set operators, with each column in the type that is common to all of them.
TQuery Combined(const std::vector<TQuery>& terms, const QStringList& operators) {
    TQuery result{{}, OuterColumns(terms.front())};
    // Types are settled over all terms before any SQL is written, since the last term may still
    // widen a column of the first. The names stay those of the first term.
    for (const TQuery& term : terms) {
        if (term.Columns.size() != result.Columns.size())
            Fail(kErrorValueCount, "Select lists in UNION, INTERSECT, or EXCEPT do not match in length");
        for (size_t i = 0; i < term.Columns.size(); ++i) {
            TExpression& column = result.Columns[i];
            column = {column.Sql, CommonType(column.Type, term.Columns[i].Type), column.Name};
        }
    }
    for (size_t t = 0; t < terms.size(); ++t) {
        std::vector<TExpression> columns = OuterColumns(terms[t]);
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] = {Converted(columns[i], result.Columns[i].Type).Sql, result.Columns[i].Type};
        // Each term becomes a subquery, because SQLite allows neither parentheses around a member
        // of a set operation nor an ORDER BY or LIMIT inside one.
        result.Sql +=
            Format("%sSELECT %s FROM (%s)", t == 0 ? "" : operators[t - 1], SelectList(columns, true), terms[t].Sql);
    }
    return result;
}

} // namespace

std::vector<TExpression> OuterColumns(const TQuery& query, const QString& qualifier) {
    std::vector<TExpression> columns = query.Columns;
    // Only the SQL changes, to c0 or, with a qualifier such as "t.", to t.c0; the type and name of
    // each column remain.
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].Sql = Format("%sc%d", qualifier, i);
    return columns;
}

// The first term may take an ORDER BY of its own, but a later one leaves it, so that in a UNION it
// orders the whole result.
TQuery TTranslator::Query(const TScope* outer) {
    static const QStringList kOperators{" UNION ALL ", " UNION ", " EXCEPT ", " INTERSECT "};
    const TNesting nesting(depth_);
    if (tokens_.Is("WITH"))
        FailUnsupported("common table expressions");
    std::vector terms{SelectTerm(outer, true)};
    QStringList operators;
    // The phrases stand in the order of kOperators, as the index serves both. "UNION ALL" precedes
    // "UNION", which would otherwise match first and leave ALL behind.
    for (int index; (index = tokens_.AcceptOneOf({"UNION ALL", "UNION", "EXCEPT", "INTERSECT"})) >= 0;) {
        // SQLite goes from left to right, where INTERSECT ought to bind tighter.
        if (index == 3 && operators.count(kOperators[3]) < operators.size())
            FailUnsupported("INTERSECT after UNION or EXCEPT without parentheses");
        operators.append(kOperators[index]);
        terms.push_back(SelectTerm(outer, false));
    }
    TQuery query = terms.size() == 1 ? terms.front() : Combined(terms, operators);
    // Reached after set operations and parenthesized queries, as a plain SELECT has taken its own
    // ORDER BY. The scope holds just the outer columns, so the items can name results but no
    // tables.
    if (tokens_.Accept("ORDER BY"))
        query.Sql = Format("SELECT * FROM (%s) ORDER BY %s", query.Sql, Terms({.Outputs = OuterColumns(query)}, true));
    return query;
}

TQuery TTranslator::SelectTerm(const TScope* outer, bool takesOrder) {
    if (!tokens_.Accept("("))
        return Select(outer, takesOrder);
    // Parentheses hold a whole query, with its own set operators and ORDER BY, whatever takesOrder
    // says.
    TQuery query = Query(outer);
    tokens_.Expect(")");
    return query;
}

// Reads the clauses out of their written order: it skips the select list, reads FROM to fill the
// scope, goes back for the list, then jumps behind FROM for the rest. The outputs are thus known
// when GROUP BY and ORDER BY look names up in them.
TQuery TTranslator::Select(const TScope* outer, bool takesOrder) {
    tokens_.Expect("SELECT");
    const bool distinct = tokens_.AcceptOneOf({"DISTINCT", "ALL"}) == 0;
    const QString limit = RowLimit();

    // The select list can only be understood once the tables are known, so FROM is read first.
    const size_t listStart = tokens_.Position();
    tokens_.TextUntil(
        {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT", "INTO", "WITH", ")"});
    if (tokens_.Is("INTO"))
        FailUnsupported("SELECT INTO");
    const size_t listEnd = tokens_.Position();
    TScope scope{outer};
    QString clauses = tokens_.Accept("FROM") ? " FROM " + From(scope) : QString();
    const size_t fromEnd = tokens_.Position();
    tokens_.Seek(listStart);
    do
        SelectItem(scope);
    while (tokens_.Accept(","));
    // The items must end exactly where the skipping stopped; anything left over is a syntax error,
    // which the jump behind FROM would otherwise hide.
    if (tokens_.Position() != listEnd)
        tokens_.FailSyntax();
    tokens_.Seek(fromEnd);

    if (tokens_.Accept("WHERE"))
        clauses += " WHERE " + Expression(scope).Sql;
    if (tokens_.Accept("GROUP BY"))
        clauses += " GROUP BY " + Terms(scope, false);
    if (tokens_.Accept("HAVING"))
        clauses += " HAVING " + Expression(scope).Sql;
    if (takesOrder && tokens_.Accept("ORDER BY"))
        clauses += " ORDER BY " + Terms(scope, true);
    // The limit is read at the front of the statement, but SQLite wants it last.
    return {(distinct ? "SELECT DISTINCT " : "SELECT ") + SelectList(scope.Outputs, distinct) + clauses + limit,
            scope.Outputs};
}

QString TTranslator::RowLimit() {
    // Before a comma or FROM, FIRST is a column's name and not a limit.
    if (tokens_.Is("FIRST") && !tokens_.Is(",", 1) && !tokens_.Is("FROM", 1))
        return tokens_.Take(), " LIMIT 1";
    if (!tokens_.Accept("TOP"))
        return {};
    const bool all = tokens_.Accept("ALL");
    // SQLite takes a negative LIMIT as no limit, which TOP ALL needs because OFFSET cannot stand
    // without LIMIT. Rows count from 1 here and from 0 there: TOP 10 START AT 21 becomes LIMIT 10
    // OFFSET 20.
    const qint64 count = all ? -1 : tokens_.Integer();
    const qint64 start = tokens_.Accept("START AT") ? tokens_.Integer() : 1;
    if ((!all && count < 0) || start < 1)
        Fail(kErrorRefused, "Invalid TOP n or START AT m value");
    return Format(" LIMIT %d OFFSET %d", count, start - 1);
}

void TTranslator::SelectItem(TScope& scope) {
    if (AcceptAllColumns(scope))
        return;
    const size_t start = tokens_.Position();
    TExpression item = Expression(scope);
    // An expression without a name is called by its own source text, up to 128 characters. This is
    // taken before the alias is read, so that the alias does not become part of it.
    if (item.Name.isEmpty())
        item.Name = tokens_.TextFrom(start).left(128).toString();
    if (tokens_.Accept("AS") || tokens_.IsName())
        item.Name = tokens_.NameOrString();
    scope.Outputs.push_back(std::move(item));
}

bool TTranslator::AcceptAllColumns(TScope& scope) {
    size_t ahead = 0;
    // Steps over pairs of name and point without consuming them. For owner.t.* it ends at 4, where
    // the star stands, and the table is the token two before it; the owner plays no part in the
    // search.
    while (tokens_.Is(".", ahead + 1))
        ahead += 2;
    if (!tokens_.Is("*", ahead))
        return false;
    const QString table = ahead > 0 ? NameOf(tokens_.Peek(ahead - 2)) : QString();
    const size_t before = scope.Outputs.size();
    for (const TSource& source : scope.Sources)
        if (ahead == 0 || SameName(source.Name, table))
            scope.Outputs.insert(scope.Outputs.end(), source.Columns.begin(), source.Columns.end());
    // No source matched, or there is no FROM at all.
    if (scope.Outputs.size() == before)
        tokens_.FailSyntax();
    tokens_.Seek(tokens_.Position() + ahead + 1);
    return true;
}

/// The items of GROUP BY or ORDER BY. A lone name or number is first sought in the select list.
QString TTranslator::Terms(const TScope& scope, bool takesDirection) {
    QStringList terms;
    do {
        const size_t start = tokens_.Position();
        const bool isNumber = tokens_.Peek().Kind == TToken::tkNumber;
        const bool isName = tokens_.IsName();
        const QString name = NameOf(tokens_.Take());
        // A following operator or point makes the item part of a longer expression, while a word
        // such as DESC or the end of the text leaves it alone.
        const bool isAlone = tokens_.Peek().Kind != TToken::tkSymbol || tokens_.IsAny({",", ")", ";"});
        const auto isNamed = [&name](const TExpression& output) { return SameName(output.Name, name); };
        const qint64 count = qint64(scope.Outputs.size());
        // A name that is not found gives one more than the count, which the range check below
        // turns away, as it does a number beyond the list.
        const qint64 position =
            isNumber ? name.toLongLong() : std::ranges::find_if(scope.Outputs, isNamed) - scope.Outputs.begin() + 1;
        if (isAlone && (isNumber || isName) && position >= 1 && position <= count) {
            const TExpression& output = scope.Outputs[position - 1];
            terms.append(QString::number(position) + Collation(output.Type, output.IgnoresCase));
        } else {
            // The token was only taken on trial, so the expression is read again from its start.
            tokens_.Seek(start);
            terms.append(Keyed(Expression(scope)));
        }
        if (takesDirection && tokens_.AcceptOneOf({"DESC", "ASC"}) == 0)
            terms.back() += " DESC";
    } while (tokens_.Accept(","));
    return terms.join(", ");
}

bool TTranslator::IsSubquery() const {
    return tokens_.Is("( SELECT");
}

TQuery TTranslator::Subquery(const TScope& scope) {
    tokens_.Expect("(");
    // The scope goes along as the outer one, so that the inner query can refer to columns of the
    // query around it.
    TQuery query = Query(&scope);
    tokens_.Expect(")");
    return query;
}

} // namespace morvane::builtin
