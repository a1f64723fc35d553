#pragma once

#include <QStringList>

#include <vector>

namespace morvane {

enum class TJoinKind { Inner, Outer, LeftOuter, RightOuter, Cross };
enum class TConditionOperator { Equal, NotEqual, Like, NotLike, In, Less, Greater, LessOrEqual };
enum class TSortDirection { None, Ascending, Descending };

struct TConditionPair {
    QString Left;
    QString Right;
    /// Whether the right operand is a text to be written as a string literal.
    bool QuoteRight = false;
    TConditionOperator Operator = TConditionOperator::Equal;
};

/// One WHEN of a CASE; both are SQL.
struct TConditionActionRecord {
    QString Condition;
    QString Result;
};

struct TOrderString {
    QString Column;
    TSortDirection Direction = TSortDirection::None;
};

/// Assembles a SELECT statement from parts that may be given in any order.
class TSelectQueryBuilder {
public:
    virtual ~TSelectQueryBuilder() = default;

    /// A string literal.
    virtual QString QuoteValue(const QString& text) const;

    void Clear() { parts_ = {}; }
    void SetDistinct(bool distinct) { parts_.Distinct = distinct; }
    /// A line written before the statement.
    void SetLeadingText(const QString& text) { parts_.LeadingText = text; }
    void SetFrom(const QString& text) { parts_.From = text; }

    /// An empty expression adds nothing.
    void AddField(const QString& expression, const QString& alias = {}, const QString& comment = {});
    /// Either no aliases, or one for each expression.
    void AddFields(const QStringList& expressions, const QStringList& aliases = {});
    void AddCaseField(const QString& operand, const std::vector<TConditionActionRecord>& whens,
                      const QString& elseValue, const QString& alias);
    void AddCoalesceField(const QStringList& expressions, const QString& alias);

    void AddJoin(TJoinKind kind, const QString& table, const QString& comment, const QString& leftColumn,
                 const QString& rightColumn);
    void AddJoinOn(TJoinKind kind, const QString& table, const QString& comment,
                   const std::vector<TConditionPair>& conditions);

    /// Conditions are joined by AND. An empty one adds nothing, and neither does an empty IN list.
    void AddWhere(const QString& condition);
    void AddCondition(const QString& left, const QString& right, bool quoteRight = false,
                      TConditionOperator comparison = TConditionOperator::Equal);
    void AddInCondition(const QString& column, const QStringList& values, bool quoteValues);
    void AddIsNullCondition(const QString& column);
    void AddIsNotNullCondition(const QString& column);

    void SetOrderBy(const QString& text) { parts_.OrderBy = {text}; }
    void SetOrderByFields(const QStringList& names) { parts_.OrderBy = names; }
    void AddOrderBy(const QString& column, TSortDirection direction = TSortDirection::None);
    void AddOrderByItems(const std::vector<TOrderString>& items);

    /// Empty for a builder without fields, FROM and leading text.
    QString GetSQL(bool inParentheses = false) const;

private:
    struct TParts {
        QString LeadingText;
        bool Distinct = false;
        QStringList Fields;
        QString From;
        QString Joins;
        QStringList Conditions;
        QStringList OrderBy;
    };

    QString ConditionText(const TConditionPair& condition) const;
    QString StatementText() const;

    TParts parts_;
};

/// Writes a CASE expression in parentheses.
class TCaseBuilder {
public:
    /// The operand may be empty.
    TCaseBuilder(QString operand, bool quoteElse, const QString& elseValue);

    void AddWhen(const QString& condition, const QString& result, bool quoteResult = false,
                 bool quoteCondition = false);
    QString GetText() const;

private:
    QString operand_;
    QString elseValue_;
    QStringList whens_;
};

QString FormatCast(const QString& expression, const QString& type);
/// "LEFT OUTER JOIN".
QString GetJoinKeyword(TJoinKind kind);

} // namespace morvane
