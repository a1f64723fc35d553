/// What the visual query builder edits: a tree of SELECTs. Names and expressions are SQL text, with their quotes.
#pragma once

#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace morvane {

/// How a table is joined to those before it.
enum class TQueryJoin { Comma, Cross, Inner, Left, Right, Full };

/// "earlier.OtherField Operator this.Field".
struct TQueryLink {
    int OtherTable = 0;
    QString OtherField;
    QString Operator = "=";
    QString Field;
};

struct TQueryTable {
    /// A table, a view, or the reference to a subquery.
    QString Name;
    QString Alias;
    /// Null until the diagram has placed it.
    QRect Bounds;
    TQueryJoin Join = TQueryJoin::Comma;
    /// The links to earlier tables, and what else its ON clause says.
    std::vector<TQueryLink> Links;
    QString Condition;

    bool HasOnClause() const { return !Links.empty() || !Condition.isEmpty(); }
    /// What stands before its fields in expressions.
    QString Qualifier() const;
};

struct TSelectItem {
    QString Expression;
    QString Aggregate;
    QString Alias;
};

/// A row of WHERE or HAVING. Without an operator, Left is the whole condition.
struct TCriterion {
    QString Left;
    QString Operator;
    QString Right;
    /// To the row before.
    QString Connective = "AND";
};

struct TGroupItem {
    QString Expression;
};

struct TSortItem {
    QString Expression;
    QString Direction = "ASC";
};

struct TBuilderQuery {
    QString Name;
    /// Of a union's member: UNION, UNION ALL, EXCEPT or INTERSECT.
    QString SetOperator;
    bool Distinct = false;
    /// What follows TOP, such as "10 START AT 5".
    QString Top;
    std::vector<TQueryTable> Tables;
    /// None selects every column.
    std::vector<TSelectItem> Columns;
    std::vector<TCriterion> Where;
    std::vector<TGroupItem> GroupBy;
    std::vector<TCriterion> Having;
    /// Sorts the unions' rows too, so their members have none.
    std::vector<TSortItem> OrderBy;
    std::vector<std::unique_ptr<TBuilderQuery>> Unions;
    std::vector<std::unique_ptr<TBuilderQuery>> Subqueries;

    /// Stands for a subquery in its parent's expressions and tables: "{Query 2}".
    QString Reference() const { return u'{' + Name + u'}'; }
    const TBuilderQuery* FindSubquery(const QString& reference) const;
    bool IsEmpty() const { return Tables.empty() && Columns.empty(); }
    /// The names of its result's columns, as far as they have any.
    QStringList ResultNames() const;

    /// Gives it an alias when its name alone would be ambiguous.
    int AddTable(const QString& name);
    /// With its links, and the rows that mention it.
    void RemoveTable(int index);
    /// The expressions follow.
    void SetAlias(int index, const QString& alias);
    /// -1 when no table goes by that name or alias.
    int FindTable(const QString& qualifier) const;
    /// The field with its table before it, and with the owner too where two tables have the same name.
    QString QualifiedField(const TQueryTable& table, const QString& field) const;

    void AddLink(int firstTable, const QString& firstField, int secondTable, const QString& secondField);
    void RemoveLink(int table, int link);

    /// The field may be "*".
    bool IsSelected(int table, const QString& field) const;
    void SetSelected(int table, const QString& field, bool selected);

    /// Removes a member of its union or a subquery, with the tables and rows that refer to it.
    void RemoveChild(const TBuilderQuery& child);
    /// Itself, then its descendants; the parent of the first is `parent`.
    void Visit(const std::function<void(TBuilderQuery& query, TBuilderQuery* parent)>& visit,
               TBuilderQuery* parent = nullptr);

private:
    bool Names(const TSelectItem& item, int table, const QString& field) const;
    void RemoveRows(const std::function<bool(const QString& expression)>& mentions);
};

struct TQueryModel {
    /// Those of a parsed text, which are written before the query.
    QStringList Comments;
    TBuilderQuery Root{"Query 1"};

    /// A query with a name that is not taken, to be put somewhere below the root.
    std::unique_ptr<TBuilderQuery> NewQuery();
};

QStringList ComparisonOperators();
/// Those and the ones that are words.
QStringList CriterionOperators();
QStringList AggregateFunctions();
QStringList SetOperators();
/// "LEFT OUTER JOIN" and so on.
QString JoinKeywords(TQueryJoin join);

/// Compares names, dotted ones too, without their quotes and their case.
bool SameSQLName(const QString& first, const QString& second);

} // namespace morvane
