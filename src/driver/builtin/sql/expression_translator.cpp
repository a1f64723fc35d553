// The translator's expressions and predicates.

#include "driver/builtin/errors.h"
#include "driver/builtin/sql/literals.h"
#include "driver/builtin/sql/translator.h"

namespace morvane::builtin {
namespace {

/// An alias or a CASE operand is written out at each use, which nested uses could multiply without bound.
constexpr qsizetype kLongestTranslation = 128 << 20;

TExpression Condition(const QString& sql) {
    return {'(' + sql + ')', btBit};
}

// The result points into `columns`, so it holds as long as that vector is left unchanged. Of
// several columns with the name, the first is taken.
const TExpression* FindNamed(const std::vector<TExpression>& columns, const QString& name) {
    const auto found =
        std::ranges::find_if(columns, [&](const TExpression& column) { return SameName(column.Name, name); });
    return found == columns.end() ? nullptr : &*found;
}

/// `path` is a column's name, after its table's and that table's owner's when they are given.
const TExpression* FindColumn(const TScope& scope, const QStringList& path) {
    const TExpression* found = nullptr;
    for (const TSource& source : scope.Sources) {
        // For owner.table.column, path[1] is the table and the front is the owner. For
        // table.column, path[0] is the table and the owner is not compared.
        if ((path.size() > 1 && !SameName(source.Name, path[path.size() - 2])) ||
            (path.size() > 2 && !SameName(source.Owner, path.front())))
            continue;
        // The exchange stores this match and yields the previous one, so the failure comes with
        // the second source that has the column: a bare id with both a.id and b.id in scope.
        if (const TExpression* column = FindNamed(source.Columns, path.back()); column && std::exchange(found, column))
            Fail(kErrorAmbiguousColumn, "Column '%s' found in more than one table -- need a correlation name",
                 path.back());
    }
    // Select list names are tried last and for bare names alone, so a source's column wins over an
    // output of the same name.
    return found || path.size() > 1 ? found : FindNamed(scope.Outputs, path.back());
}

} // namespace

// The check comes before the increment: a constructor that throws gets no destructor call, so a
// count raised first would stay raised.
TNesting::TNesting(int& depth) : depth_(depth) {
    if (depth_ >= kDeepest)
        throw ENestedTooDeeply(Format("The statement is nested too deeply: more than %d levels", kDeepest),
                               kErrorRefused);
    ++depth_;
}

// One result more than there are conditions becomes the ELSE. With equal numbers there is no ELSE,
// and SQL then gives NULL when no condition holds. The results are first converted to their common
// type, which is the type of the whole.
TExpression Choice(const QStringList& conditions, std::vector<TExpression> results) {
    const TSqlType type = Unify(results);
    QString sql = "CASE";
    for (qsizetype i = 0; i < qsizetype(results.size()); ++i)
        sql += (i < conditions.size() ? " WHEN " + conditions[i] + " THEN " : " ELSE ") + results[i].Sql;
    return {sql + " END", type};
}

// The levels run from the loosest binding to the tightest: OR, AND, NOT, predicates, sums,
// products, signs, primaries. A level that finds no operator of its own hands the inner expression
// on whole, so a plain column keeps its name, origin and flags.
TExpression TTranslator::Expression(const TScope& scope) {
    TExpression result = Conjunction(scope);
    QStringList terms{result.Sql};
    while (tokens_.Accept("OR"))
        terms.append(Conjunction(scope).Sql);
    if (terms.size() > 1)
        result = Condition(JoinedInHalves(terms, " OR "));
    // The length is tested at the end of each nested expression, so an oversized inner text fails
    // before an outer level can copy it again.
    if (result.Sql.size() > kLongestTranslation)
        Fail(kErrorRefused, "The statement is too complex");
    return result;
}

TExpression TTranslator::Conjunction(const TScope& scope) {
    const TExpression first = Negation(scope);
    QStringList terms{first.Sql};
    while (tokens_.Accept("AND"))
        terms.append(Negation(scope).Sql);
    return terms.size() > 1 ? Condition(JoinedInHalves(terms, " AND ")) : first;
}

// NOT takes a whole predicate, so NOT a = b becomes (NOT (a = b)). A run of NOTs recurses here
// without reaching Signed in between, hence a nesting count of its own.
TExpression TTranslator::Negation(const TScope& scope) {
    if (tokens_.Accept("EXISTS"))
        return Condition(Format("EXISTS (%s)", Subquery(scope).Sql));
    if (!tokens_.Accept("NOT"))
        return Predicate(scope);
    const TNesting nesting(depth_);
    return Condition("NOT " + Negation(scope).Sql);
}

// At most one comparison or test is read: in a = b = c the second sign is left to the caller.
// Without any, the sum is returned as it is.
TExpression TTranslator::Predicate(const TScope& scope) {
    const TExpression value = Sum(scope);
    if (tokens_.IsAny({"=", "<>", "!=", "<", "<=", ">", ">="})) {
        const QString comparison = tokens_.Take().Text.toString();
        if (tokens_.IsAny({"ANY (", "ALL (", "SOME ("}))
            FailUnsupported("ANY and ALL");
        return Compared(value, comparison, Sum(scope));
    }
    if (const int test = tokens_.AcceptOneOf({"IS NULL", "IS NOT NULL"}); test >= 0)
        return Condition(value.Sql + (test == 0 ? " IS NULL" : " IS NOT NULL"));
    // NOT is taken only together with the word after it, so a NOT that begins something else stays
    // unread.
    const bool negated = tokens_.IsAny({"NOT IN", "NOT LIKE", "NOT BETWEEN"}) && tokens_.Accept("NOT");
    TExpression result = value;
    if (tokens_.Accept("IN")) {
        result = Membership(scope, value);
    } else if (tokens_.Accept("LIKE")) {
        result = Like(scope, value);
    } else if (tokens_.Accept("BETWEEN")) {
        // The bounds are read as sums, which leaves the AND between them for Expect. The value is
        // written twice, and each copy is converted to suit its own bound.
        const TExpression lower = Compared(value, ">=", Sum(scope));
        tokens_.Expect("AND");
        result = Condition(lower.Sql + " AND " + Compared(value, "<=", Sum(scope)).Sql);
    }
    return negated ? Condition("NOT " + result.Sql) : result;
}

TExpression TTranslator::Membership(const TScope& scope, const TExpression& value) {
    const TNesting nesting(depth_);
    if (IsSubquery()) {
        const TQuery query = Subquery(scope);
        if (query.Columns.size() != 1)
            Fail(kErrorValueCount, "Subquery allowed only one select list item");
        // The value goes first because UnifyForComparison adds the collation to the front operand,
        // and SQLite compares IN by the collation of its left side. The query is wrapped in
        // another SELECT so that its column can be converted from outside.
        std::vector operands{value, OuterColumns(query).front()};
        UnifyForComparison(operands);
        return Condition(Format("%s IN (SELECT %s FROM (%s))", operands[0].Sql, operands[1].Sql, query.Sql));
    }
    tokens_.Expect("(");
    // SQLite itself would accept an empty list.
    if (tokens_.Is(")"))
        tokens_.FailSyntax();
    std::vector<TExpression> operands = Arguments(scope);
    // The value is unified along with the list, then mid(1) leaves it out of the parentheses. For
    // a whole-number x, x IN (5, '42') casts '42' to bigint.
    operands.insert(operands.begin(), value);
    UnifyForComparison(operands);
    return Condition(Format("%s IN (%s)", operands[0].Sql, SqlOf(operands).mid(1).join(", ")));
}

TExpression TTranslator::Like(const TScope& scope, const TExpression& value) {
    // Whether to fold case is decided by the tested value and applied to pattern and escape
    // character alike. With ESCAPE 'x' the pattern's x turns into X, so the escape has to become X
    // too.
    const auto operand = [&value](const TExpression& text) {
        return Format(value.IgnoresCase ? "upper(%s)" : "%s", Converted(text, btVarchar).Sql);
    };
    const QString like = operand(value) + " LIKE " + operand(Sum(scope));
    return Condition(tokens_.Accept("ESCAPE") ? like + " ESCAPE " + operand(Sum(scope)) : like);
}

namespace {

/// Each operator of a run is a step of one chain; a run far longer than any script needs is refused before it is
/// read to its end.
void CountOperation(const std::vector<TChainStep>& steps) {
    constexpr size_t kLongestRun = 1000;
    // This runs before the step is added: the 1,000th operator still passes, and the 1,001st fails
    // before its operand is read.
    if (steps.size() >= kLongestRun)
        Fail(kErrorRefused, "The expression is too long: more than %d operators in a row", kLongestRun);
}

} // namespace

// The steps are gathered in a loop and chained from left to right, so a - b - c means (a - b) - c
// and a long run does not deepen the recursion.
TExpression TTranslator::Sum(const TScope& scope) {
    const TExpression first = Product(scope);
    std::vector<TChainStep> steps;
    for (int operation; (operation = tokens_.AcceptOneOf({"+", "-", "||"})) >= 0;) {
        CountOperation(steps);
        // The index from AcceptOneOf picks the operation's character, so both lists must keep the
        // same order. "||" is third and gives '|', the mark for concatenation in TChainStep.
        steps.push_back({"+-|"[operation], Product(scope)});
    }
    return Chained(first, steps);
}

TExpression TTranslator::Product(const TScope& scope) {
    const TExpression first = Signed(scope);
    std::vector<TChainStep> steps;
    for (int operation; (operation = tokens_.AcceptOneOf({"*", "/", "%"})) >= 0;) {
        CountOperation(steps);
        steps.push_back({"*/%"[operation], Signed(scope)});
    }
    return Chained(first, steps);
}

// Parentheses, CASE, IF and repeated signs all come back through here, so this one guard, held
// until the operand is read, limits how deep they can nest.
TExpression TTranslator::Signed(const TScope& scope) {
    const TNesting nesting(depth_);
    const int sign = tokens_.AcceptOneOf({"+", "-"});
    if (sign < 0)
        return Primary(scope);
    // The sign is passed along with the digits: 9223372036854775808 does not fit in a signed
    // 64-bit integer, but its negative does.
    if (tokens_.Peek().Kind == TToken::tkNumber)
        return LiteralExpression(LiteralValue(tokens_.Take(), sign == 1));
    // A sign before anything else is arithmetic with zero: -x is 0 - x, and +x is 0 + x rather
    // than plain x. It so takes the type of a calculation, and a date is refused. The integer on
    // the left also keeps '+' from concatenating.
    return Calculated(LiteralExpression(0), "+-"[sign], Signed(scope));
}

TExpression TTranslator::Primary(const TScope& scope) {
    switch (tokens_.Peek().Kind) {
    case TToken::tkString:
    case TToken::tkNumber:
    case TToken::tkBinary: return LiteralExpression(LiteralValue(tokens_.Take()));
    case TToken::tkParameter: return Parameter();
    case TToken::tkSymbol: return Parenthesized(scope);
    default: break;
    }
    if (tokens_.Accept("CASE"))
        return Case(scope);
    if (tokens_.Accept("IF"))
        return If(scope);
    if (const auto special = SpecialValue())
        return *special;
    // Looks ahead for name( or owner.name(, where the parenthesis is token 1 or 3. Other names are
    // read as columns.
    return tokens_.Is("(", 1) || (tokens_.Is(".", 1) && tokens_.Is("(", 3)) ? Call(scope) : Column(scope);
}

TExpression TTranslator::Parenthesized(const TScope& scope) {
    if (IsSubquery()) {
        const TQuery query = Subquery(scope);
        if (query.Columns.size() != 1)
            Fail(kErrorValueCount, "Subquery allowed only one select list item");
        // The query has to name its sole column c0 for this text to work.
        return {Format("(SELECT single_value(c0) FROM (%s))", query.Sql), query.Columns.front().Type};
    }
    tokens_.Expect("(");
    TExpression inner = Expression(scope);
    tokens_.Expect(")");
    // No parentheses are added, as the text is already fit to be an operand. The Parts survive
    // too, so (a + b) * c can become one call.
    return inner;
}

TExpression TTranslator::Parameter() {
    const size_t index = tokens_.Take().ParameterIndex;
    if (index >= parameters_.size())
        Fail(kErrorMissingParameter, "Not enough values for host variables");
    // ParameterIndex counts from 0 and SQLite's numbered parameters from 1, so index 0 is ?1. The
    // value itself stays out of the text but decides the type and the casts, so the translation
    // depends on the values given.
    return ConstantExpression(parameters_[index], Format("?%d", index + 1));
}

TExpression TTranslator::Case(const TScope& scope) {
    const auto operand = tokens_.Is("WHEN") ? std::nullopt : std::optional(Expression(scope));
    QStringList conditions;
    std::vector<TExpression> results;
    do {
        tokens_.Expect("WHEN");
        // With an operand, each WHEN is a comparison converted on its own: CASE x WHEN 1 compares
        // x with 1. Without one, the WHEN expression is itself the condition.
        conditions.append(operand ? Compared(*operand, "=", Expression(scope)).Sql : Expression(scope).Sql);
        tokens_.Expect("THEN");
        results.push_back(Expression(scope));
    } while (tokens_.Is("WHEN"));
    if (tokens_.Accept("ELSE"))
        results.push_back(Expression(scope));
    tokens_.ExpectOneOf({"END CASE", "END"});
    return Choice(conditions, results);
}

// Unlike CASE, it answers NULL when its condition is unknown.
TExpression TTranslator::If(const TScope& scope) {
    const QString condition = Expression(scope).Sql;
    tokens_.Expect("THEN");
    std::vector results{Expression(scope)};
    results.push_back(tokens_.Accept("ELSE") ? Expression(scope) : LiteralExpression({}));
    tokens_.ExpectOneOf({"ENDIF", "END IF"});
    // When the condition is NULL, so is its negation. Neither branch is then chosen, and without
    // an ELSE the CASE gives NULL.
    return Choice({condition, "NOT " + condition}, results);
}

TExpression TTranslator::Column(const TScope& scope) {
    const QStringList path = tokens_.DottedName(3);
    // The search goes from the innermost query outwards and stops at the first level with a match,
    // so an inner name hides an outer one and ambiguity is judged within one level.
    for (const TScope* level = &scope; level; level = level->Outer)
        if (const TExpression* column = FindColumn(*level, path))
            return *column;
    if (const auto variable = path.size() == 1 ? Variable(path.front()) : std::nullopt)
        return *variable;
    // Tested after the columns, so a real column called nextval can still be read.
    if (path.size() > 1 && (SameName(path.back(), u"nextval") || SameName(path.back(), u"currval")))
        FailUnsupported("drawing values from a sequence");
    Fail(kErrorColumnNotFound, "Column '%s' not found", path.join('.'));
}

// A column of the same name hides a variable, so a body reads a table as a query outside it would.
std::optional<TExpression> TTranslator::Variable(const QString& name) const {
    if (!variables_)
        return {};
    const auto found = variables_->constFind(name.toUpper());
    if (found == variables_->constEnd())
        return {};
    // The type comes from the variable's entry, not from a value as in Parameter. Index counts
    // from 0, so Index 2 is written ?3.
    return TExpression{Format("?%d", found->Index + 1), found->Type, name};
}

} // namespace morvane::builtin
