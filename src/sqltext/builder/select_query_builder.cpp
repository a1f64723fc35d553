/*
 * Collects the pieces of a SELECT statement as text and joins them on request. The Add methods
 * append finished pieces to parts_, so clauses can be filled in any order, while pieces within a
 * clause keep the order of the calls. GetSQL() fixes the order of the clauses and changes nothing,
 * so it can be called repeatedly and between additions. Expressions, names and conditions go in as
 * SQL text; values are quoted where the caller asks for it. TCaseBuilder does the same job for a
 * CASE expression and feeds AddCaseField().
 */
#include "sqltext/builder/select_query_builder.h"

#include "core/sql/sql_text.h"
#include "core/text/strings.h"
#include "platform/errors.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

// The three tables are indexed by the number of an enumerator, so their order must match
// TJoinKind, TConditionOperator and TSortDirection. A new enumerator needs its entry at the same
// place, or the lookup reads the wrong word or past the end.
constexpr const char* kJoinKinds[] = {"INNER", "OUTER", "LEFT OUTER", "RIGHT OUTER", "CROSS"};
constexpr const char* kOperators[] = {"=", "<>", "LIKE", "NOT LIKE", "IN", "<", ">", "<="};
constexpr const char* kSortSuffixes[] = {"", " ASC", " DESC"};

/// The text with its prefix, or nothing when the text is blank.
QString Clause(const char* prefix, const QString& text) {
    // Trimming serves the test only; text that is not blank is used with its spaces. With " AS "
    // the alias "total" gives " AS total", and an alias of spaces gives nothing.
    return text.trimmed().isEmpty() ? QString() : QString(prefix + text);
}

QString CommentSuffix(const QString& comment) {
    return comment.isEmpty() ? QString() : Format(" /* %s */", comment);
}

QString JoinNonEmpty(QStringList texts, const QString& separator) {
    // Removes null and empty texts, which Qt compares as equal, so no doubled separators appear.
    // The list is a copy, so the caller's stays whole.
    texts.removeAll(QString());
    return texts.join(separator);
}

} // namespace

QString TSelectQueryBuilder::QuoteValue(const QString& text) const {
    return QuoteText(text);
}

void TSelectQueryBuilder::AddField(const QString& expression, const QString& alias, const QString& comment) {
    if (!expression.isEmpty())
        parts_.Fields.append(expression + Clause(" AS ", alias) + CommentSuffix(comment));
}

void TSelectQueryBuilder::AddFields(const QStringList& expressions, const QStringList& aliases) {
    // Aliases are all or nothing: an empty list means no aliases, otherwise there must be one for
    // each expression, with an empty string for a field without one.
    if (!aliases.isEmpty() && aliases.size() != expressions.size())
        FailAssertion("dev.error: invalid number of fields!");
    for (qsizetype i = 0; i < expressions.size(); ++i)
        AddField(expressions[i], aliases.value(i));
}

void TSelectQueryBuilder::AddCaseField(const QString& operand, const std::vector<TConditionActionRecord>& whens,
                                       const QString& elseValue, const QString& alias) {
    // The false leaves the ELSE value unquoted, so a text literal must arrive already quoted.
    TCaseBuilder builder(operand, false, elseValue);
    for (const auto& [condition, result] : whens)
        builder.AddWhen(condition, result);
    AddField(builder.GetText(), alias);
}

void TSelectQueryBuilder::AddCoalesceField(const QStringList& expressions, const QString& alias) {
    // Empty expressions are left out first: "a", "" and "b" give COALESCE(a, b). If nothing
    // remains, no field is added.
    const QString arguments = JoinNonEmpty(expressions, ", ");
    if (!arguments.isEmpty())
        AddField(Format("COALESCE(%s)", arguments), alias);
}

void TSelectQueryBuilder::AddJoin(TJoinKind kind, const QString& table, const QString& comment,
                                  const QString& leftColumn, const QString& rightColumn) {
    AddJoinOn(kind, table, comment, {{leftColumn, rightColumn}});
}

void TSelectQueryBuilder::AddJoinOn(TJoinKind kind, const QString& table, const QString& comment,
                                    const std::vector<TConditionPair>& conditions) {
    QStringList texts;
    for (const TConditionPair& condition : conditions) {
        // A pair is skipped only when both sides are empty; one filled side is enough to keep it.
        if (!condition.Left.isEmpty() || !condition.Right.isEmpty())
            texts.append(Parenthesize(ConditionText(condition)));
    }
    // Each join brings its own leading space, so joins can simply be appended to one string, and
    // they appear in the order they were added.
    parts_.Joins += Format(" %s %s%s ON %s", GetJoinKeyword(kind), table, CommentSuffix(comment), texts.join(" AND "));
}

void TSelectQueryBuilder::AddWhere(const QString& condition) {
    // The parentheses keep an OR inside one condition apart from the AND between conditions: "a =
    // 1 OR b = 2" and "c = 3" become (a = 1 OR b = 2) AND (c = 3).
    if (!condition.isEmpty())
        parts_.Conditions.append(Parenthesize(condition));
}

void TSelectQueryBuilder::AddCondition(const QString& left, const QString& right, bool quoteRight,
                                       TConditionOperator comparison) {
    AddWhere(ConditionText({left, right, quoteRight, comparison}));
}

void TSelectQueryBuilder::AddInCondition(const QString& column, const QStringList& values, bool quoteValues) {
    QStringList items;
    for (const QString& value : values)
        items.append(quoteValues ? QuoteValue(value) : value);
    // An empty list adds no condition at all, since IN () is not standard SQL; the column is then
    // not restricted. Values 1 and 2 for id give "id IN (1, 2)".
    if (!items.isEmpty())
        AddWhere(Format("%s IN (%s)", column, items.join(", ")));
}

void TSelectQueryBuilder::AddIsNullCondition(const QString& column) {
    AddWhere(Format("%s IS NULL", column));
}

void TSelectQueryBuilder::AddIsNotNullCondition(const QString& column) {
    AddWhere(Format("NOT (%s IS NULL)", column));
}

void TSelectQueryBuilder::AddOrderBy(const QString& column, TSortDirection direction) {
    // The first direction adds no word and leaves the order to the server's default. Earlier calls
    // sort before later ones.
    parts_.OrderBy.append(column + kSortSuffixes[int(direction)]);
}

void TSelectQueryBuilder::AddOrderByItems(const std::vector<TOrderString>& items) {
    for (const auto& [column, direction] : items)
        AddOrderBy(column, direction);
}

QString TSelectQueryBuilder::GetSQL(bool inParentheses) const {
    // The leading text stands on its own line before the statement, and inside the parentheses
    // when they are asked for. If either part is empty, the line break goes too.
    const QString text = JoinNonEmpty({parts_.LeadingText, StatementText()}, "\r\n");
    return inParentheses ? Parenthesize(text) : text;
}

QString TSelectQueryBuilder::ConditionText(const TConditionPair& condition) const {
    return Format("%s %s %s", condition.Left, kOperators[int(condition.Operator)],
                  condition.QuoteRight ? QuoteValue(condition.Right) : condition.Right);
}

QString TSelectQueryBuilder::StatementText() const {
    const QString fields = Clause(" ", parts_.Fields.join(", "));
    const QString from = Clause(" FROM ", parts_.From);
    // Without fields and a source there is no statement, even if conditions or an order were
    // added. A source alone selects everything: From "users" gives "SELECT * FROM users".
    if (fields.isEmpty() && from.isEmpty())
        return {};
    return QString(parts_.Distinct ? "SELECT DISTINCT" : "SELECT") + (fields.isEmpty() ? QString(" *") : fields) +
           from + Clause(" ", parts_.Joins) + Clause(" WHERE ", parts_.Conditions.join(" AND ")) +
           Clause(" ORDER BY ", JoinNonEmpty(parts_.OrderBy, ", "));
}

TCaseBuilder::TCaseBuilder(QString operand, bool quoteElse, const QString& elseValue)
    : operand_(std::move(operand)), elseValue_(QuoteTextIf(elseValue, quoteElse)) {}

void TCaseBuilder::AddWhen(const QString& condition, const QString& result, bool quoteResult, bool quoteCondition) {
    // The condition and the result are quoted independently, so a text result can follow a
    // condition that is an expression.
    whens_.append(Format("WHEN %s THEN %s", QuoteTextIf(condition, quoteCondition), QuoteTextIf(result, quoteResult)));
}

QString TCaseBuilder::GetText() const {
    // With operand status, one branch 1 to 10 and ELSE 0, the text is "(CASE (status) WHEN 1 THEN
    // 10 ELSE 0 END)". Without an operand that part vanishes, and each WHEN must hold a full
    // condition. ELSE is always written, so the else value must not be empty.
    return Format("(CASE %s%s ELSE %s END)", operand_.isEmpty() ? QString() : Format("(%s) ", operand_),
                  whens_.join(u' '), elseValue_);
}

QString FormatCast(const QString& expression, const QString& type) {
    return Format("CAST(%s AS %s)", expression, type);
}

QString GetJoinKeyword(TJoinKind kind) {
    return Format("%s JOIN", kJoinKinds[int(kind)]);
}

} // namespace morvane
