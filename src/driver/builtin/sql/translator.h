#pragma once

#include "driver/builtin/catalog/catalog.h"
#include "driver/builtin/sql/expression.h"
#include "driver/builtin/sql/nesting.h"

namespace morvane::builtin {

/// A translated SELECT. In its SQLite text the columns are named c0, c1 and so on.
struct TQuery {
    QString Sql;
    std::vector<TExpression> Columns;
};

/// A table, view or derived table of a FROM clause.
struct TSource {
    QString Owner;
    QString Name;
    std::vector<TExpression> Columns;
};

/// The names that an expression can see.
struct TScope {
    const TScope* Outer = nullptr;
    std::vector<TSource> Sources = {};
    /// The select list so far, whose aliases the other clauses may use.
    std::vector<TExpression> Outputs = {};
};

/// A parameter or variable of a running routine. The statements of its body read it as the marker ?Index+1.
struct TVariable {
    int Index;
    TSqlType Type;
};
/// The variables that a statement of a body can see, by name in upper case.
using TVariables = QHash<QString, TVariable>;

/// Turns SQL Anywhere queries and expressions into SQLite's, in one pass over their tokens. It resolves every name and
/// type itself, and expands views, so SQLite sees nothing but base tables and explicit conversions.
class TTranslator {
public:
    TTranslator(TTokenStream& tokens, TCatalog& catalog, TUser user, std::span<const TValue> parameters = {},
                const TVariables* variables = nullptr)
        : tokens_(tokens), catalog_(catalog), user_(std::move(user)), parameters_(parameters), variables_(variables) {}

    TQuery Query(const TScope* outer = nullptr);
    TExpression Expression(const TScope& scope);
    /// Reads a whole CREATE VIEW statement, and answers its query under the view's column names.
    TQuery ViewDefinition();
    /// Adds the target of an UPDATE or DELETE to the scope, and answers its text.
    QString AddTable(TScope& scope, const TTableDef& table, const QString& alias);
    /// An optional correlation name; empty when none follows.
    QString Alias();

    /// The object ids of the tables and views that it has met.
    const QSet<qint64>& Dependencies() const { return dependencies_; }

private:
    // Queries.
    TQuery SelectTerm(const TScope* outer, bool takesOrder);
    TQuery Select(const TScope* outer, bool takesOrder);
    QString RowLimit();
    void SelectItem(TScope& scope);
    bool AcceptAllColumns(TScope& scope);
    QString Terms(const TScope& scope, bool takesDirection);
    bool IsSubquery() const;
    TQuery Subquery(const TScope& scope);

    // FROM.
    QString From(TScope& scope);
    QString Joins(TScope& scope);
    QString Source(TScope& scope);
    QString NamedSource(TScope& scope);
    TQuery TableFunction(const QString& name, const TScope* outer);
    TQuery ExpandView(const TTableDef& view);
    QString AddQuery(TScope& scope, const TQuery& query, const QString& owner, const QString& name);
    void Rename(TQuery& query, const QStringList& names) const;

    // Expressions, from the loosest binding to the tightest.
    TExpression Conjunction(const TScope& scope);
    TExpression Negation(const TScope& scope);
    TExpression Predicate(const TScope& scope);
    TExpression Membership(const TScope& scope, const TExpression& value);
    TExpression Like(const TScope& scope, const TExpression& value);
    TExpression Sum(const TScope& scope);
    TExpression Product(const TScope& scope);
    TExpression Signed(const TScope& scope);
    TExpression Primary(const TScope& scope);
    TExpression Parenthesized(const TScope& scope);
    TExpression Parameter();
    TExpression Case(const TScope& scope);
    TExpression If(const TScope& scope);
    TExpression Column(const TScope& scope);
    std::optional<TExpression> Variable(const QString& name) const;

    // Functions.
    std::optional<TExpression> SpecialValue();
    TExpression Call(const TScope& scope);
    TExpression Conversion(const TScope& scope, bool typeComesFirst);
    TExpression Aggregate(const TScope& scope, const QString& name);
    std::vector<TExpression> Arguments(const TScope& scope);

    TTokenStream& tokens_;
    TCatalog& catalog_;
    TUser user_;
    std::span<const TValue> parameters_;
    const TVariables* variables_;
    QSet<qint64> dependencies_;
    int aliasCount_ = 0;
    int depth_ = 0;
};

/// CASE WHEN c0 THEN r0 ... [ELSE r] END, with one result more than conditions for an ELSE.
TExpression Choice(const QStringList& conditions, std::vector<TExpression> results);
/// The result columns of a query, as a query around it sees them.
std::vector<TExpression> OuterColumns(const TQuery& query, const QString& qualifier = {});

} // namespace morvane::builtin
