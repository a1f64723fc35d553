/// The filter of a data grid: conditions on columns joined by AND and OR, which the grid applies to its rows and
/// writes as the text of a SQL condition.
#pragma once

#include "platform/data/value.h"

#include <utility>

#include <QStringList>
#include <functional>
#include <vector>

namespace morvane {

enum class TFilterOperator {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Like,
    NotLike,
    IsNull,
    IsNotNull
};
enum class TFilterJoin { And, Or };

/// The operators' SQL, by position: "=", "<>", and so on.
QStringList FilterOperatorNames();

struct TFilterCondition {
    QString FieldName;
    TFilterOperator Operator = TFilterOperator::Equal;
    TValue Value;
};

/// Conditions and nested groups under one join.
struct TFilterGroup {
    TFilterJoin Join = TFilterJoin::And;
    std::vector<TFilterCondition> Conditions;
    std::vector<TFilterGroup> Groups;

    bool IsEmpty() const;
};

/// Spans of days that a date filter may name from today's point of view; weeks begin on Monday.
enum class TRelativeDate { Today, Yesterday, ThisWeek, LastWeek, ThisMonth, LastMonth, ThisYear, LastYear };
inline constexpr int kRelativeDateCount = 8;

/// "Today", "Yesterday", and so on, by position.
QStringList RelativeDateCaptions();
/// The span's first day and the first day after it.
std::pair<TDate, TDate> RelativeDateSpan(TRelativeDate kind, const TDate& today);

/// Reads the value of a field of the row being tested; -1 for an unknown name.
using TFieldLookup = std::function<int(const QString& fieldName)>;

class TGridFilter {
public:
    TFilterGroup& Root() { return root_; }
    const TFilterGroup& Root() const { return root_; }
    bool IsActive() const { return active_ && !root_.IsEmpty(); }
    void SetActive(bool active) { active_ = active; }
    void Clear() { root_ = {}; }

    /// The condition of the filter row for a column: replaces that column's top-level conditions; a NULL value with
    /// Equal removes them. The root's join becomes AND.
    void SetColumnCondition(const QString& fieldName, TFilterOperator op, const TValue& value);
    /// The value of the filter row's condition on the column, NULL when it has none.
    TValue ColumnValue(const QString& fieldName) const;
    /// What a column's filter list chose: replaces the conditions and groups of the top level that name this column
    /// alone; an empty group leaves none. A group of one condition is put in as that condition.
    void SetColumnFilter(const QString& fieldName, TFilterGroup group);
    /// The values that the top level compares the column with for equality, NULL for a test of NULL.
    std::vector<TValue> ChosenValues(const QString& fieldName) const;

    /// Binds the field names to positions of the rows that Matches gets.
    void Prepare(const TFieldLookup& lookup);
    bool Matches(const TRow& row) const;
    bool CaseInsensitive = false;

    /// "(NAME = 'a') AND (ID > 2)": names as they stand when they need no quotes, texts quoted, comparisons with NULL
    /// written as "= NULL" and "<> NULL", which the SQL condition turns into IS tests.
    QString Text() const;

private:
    bool MatchesGroup(const TFilterGroup& group, const TRow& row) const;
    bool MatchesCondition(const TFilterCondition& condition, const TRow& row) const;

    TFilterGroup root_;
    bool active_ = true;
    std::vector<std::pair<QString, int>> positions_;
};

/// Writes a field's name into a condition.
using TFilterNameWriter = std::function<QString(const QString& fieldName)>;
/// Writes a value as the literal of a dialect.
using TFilterLiteralWriter = std::function<QString(const TValue& value)>;
/// The group as a condition, as Text writes it; a writer keeps names that are already SQL, such as "S.T.A".
QString FilterGroupText(const TFilterGroup& group, const TFilterNameWriter& nameOf = {},
                        const TFilterLiteralWriter& literalOf = {});
/// The group as a condition that a server runs: names and literals as the writers give them, and IS NULL.
QString FilterGroupSQL(const TFilterGroup& group, const TFilterNameWriter& nameOf,
                       const TFilterLiteralWriter& literalOf);

/// A value written as a SQL literal: numbers as they are, everything else quoted.
QString FilterLiteral(const TValue& value);

} // namespace morvane
