/*
 * Edits a tree of filter conditions, writes it as text and tests rows against it. After an edit,
 * Prepare must run before Matches: it binds field names to row positions, and a condition on an
 * unbound name matches no row. Text and test are separate walks over the same tree, GroupText for
 * the display and server forms and MatchesGroup for rows. Both pass over empty groups, so a branch
 * left without conditions neither prints brackets nor decides a row.
 */
#include "gui/grids/data_grid/grid_filter.h"

#include "core/localization/localizer.h"
#include "platform/text/quoting.h"

#include <QDate>
#include <QObject>
#include <QRegularExpression>

namespace morvane {
namespace {

// A name stays bare when it starts with an ASCII letter or underscore and goes on with letters,
// digits, _, $, # or @. ORDER_ID is kept as it is, while Order Date and 2ND are quoted.
QString FilterName(const QString& name) {
    static const QRegularExpression plain(R"(^[A-Za-z_][A-Za-z0-9_$#@]*$)");
    if (plain.match(name).hasMatch())
        return name;
    return WideQuoteText(name, u'"');
}

/// "%" stands for any text and "_" for one character, as in SQL.
bool MatchesLike(const QString& text, const QString& pattern, bool caseInsensitive) {
    // The pattern becomes an expression anchored at both ends, with everything but the two
    // wildcards escaped: "a.%_" turns into "^a\..*.$", which accepts "a.b" and refuses "a.".
    QString expression = "^";
    for (const QChar c : pattern)
        expression += c == u'%' ? QString(".*") : c == u'_' ? QString(".") : QRegularExpression::escape(c);
    expression += "$";
    // Lets the wildcards run across line breaks, so a pattern also finds text in a value of
    // several lines.
    QRegularExpression regex(expression, QRegularExpression::DotMatchesEverythingOption);
    if (caseInsensitive)
        regex.setPatternOptions(regex.patternOptions() | QRegularExpression::CaseInsensitiveOption);
    return regex.match(text).hasMatch();
}

// What differs between the two text forms. An empty function stands for the default, FilterName or
// FilterLiteral.
struct TConditionWriters {
    TFilterNameWriter NameOf;
    TFilterLiteralWriter LiteralOf;
    /// "IS NULL" as a server reads it, in place of the filter's own "= NULL".
    bool ForServer = false;
};

// The tests of NULL return before the operator table and the literal writer are reached, so
// whatever Value such a condition carries is ignored.
QString ConditionText(const TFilterCondition& condition, const TConditionWriters& writers) {
    const QString name = writers.NameOf ? writers.NameOf(condition.FieldName) : FilterName(condition.FieldName);
    switch (condition.Operator) {
    case TFilterOperator::IsNull: return name + (writers.ForServer ? " IS NULL" : " = NULL");
    case TFilterOperator::IsNotNull: return name + (writers.ForServer ? " IS NOT NULL" : " <> NULL");
    default: break;
    }
    // The enumerator is the index into the list, so TFilterOperator and FilterOperatorNames must
    // keep one order: NotLike is 7 and gives "NOT LIKE".
    const QString op = FilterOperatorNames().at(int(condition.Operator));
    const QString literal = writers.LiteralOf ? writers.LiteralOf(condition.Value) : FilterLiteral(condition.Value);
    return name + ' ' + op + ' ' + literal;
}

// Each part gets brackets of its own, so mixed joins don't lean on operator precedence: A = 1
// beside an OR group of two tests on B gives (A = 1) AND ((B = 2) OR (B = 3)). Conditions come
// before nested groups.
QString GroupText(const TFilterGroup& group, const TConditionWriters& writers) {
    QStringList parts;
    for (const TFilterCondition& condition : group.Conditions)
        parts += '(' + ConditionText(condition, writers) + ')';
    for (const TFilterGroup& inner : group.Groups)
        if (!inner.IsEmpty())
            parts += '(' + GroupText(inner, writers) + ')';
    return parts.join(group.Join == TFilterJoin::And ? " AND " : " OR ");
}

} // namespace

QString FilterGroupText(const TFilterGroup& group, const TFilterNameWriter& nameOf,
                        const TFilterLiteralWriter& literalOf) {
    return GroupText(group, {nameOf, literalOf});
}

QString FilterGroupSQL(const TFilterGroup& group, const TFilterNameWriter& nameOf,
                       const TFilterLiteralWriter& literalOf) {
    return GroupText(group, {nameOf, literalOf, true});
}

namespace {

bool SameName(const QString& left, const QString& right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

/// Every condition of the group, at any depth, is on the field; an empty group is not.
bool NamesOnly(const TFilterGroup& group, const QString& fieldName) {
    // The test for emptiness is needed because all_of holds for an empty range. Empty groups
    // further down are tolerated, as they restrict nothing.
    return !group.IsEmpty() && std::ranges::all_of(group.Conditions, [&](const TFilterCondition& each) {
        return SameName(each.FieldName, fieldName);
    }) && std::ranges::all_of(group.Groups, [&](const TFilterGroup& inner) {
        return inner.IsEmpty() || NamesOnly(inner, fieldName);
    });
}

QDate ToQDate(const TDate& date) {
    return QDate(date.Year, date.Month, date.Day);
}

TDate FromQDate(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

} // namespace

QStringList RelativeDateCaptions() {
    // Language files name them by the keys of the filter operators of earlier versions.
    return {LookupLangString("langcxSFilterOperatorToday", "Today"),
            LookupLangString("langcxSFilterOperatorYesterday", "Yesterday"),
            LookupLangString("langcxSFilterOperatorThisWeek", "This week"),
            LookupLangString("langcxSFilterOperatorLastWeek", "Last week"),
            LookupLangString("langcxSFilterOperatorThisMonth", "This month"),
            LookupLangString("langcxSFilterOperatorLastMonth", "Last month"),
            LookupLangString("langcxSFilterOperatorThisYear", "This year"),
            LookupLangString("langcxSFilterOperatorLastYear", "Last year")};
}

// The end is exclusive, so a filter with >= first and < next also takes in the late hours of the
// last day. On Wednesday the 15th dayOfWeek is 3, so monday is 1 - 3 = -2 days off, the 13th, and
// LastWeek runs from the 6th up to the 13th.
std::pair<TDate, TDate> RelativeDateSpan(TRelativeDate kind, const TDate& today) {
    const QDate day = ToQDate(today);
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QDate month(day.year(), day.month(), 1);
    const QDate year(day.year(), 1, 1);
    const auto span = [](const QDate& first, const QDate& next) {
        return std::pair{FromQDate(first), FromQDate(next)};
    };
    switch (kind) {
    case TRelativeDate::Today: return span(day, day.addDays(1));
    case TRelativeDate::Yesterday: return span(day.addDays(-1), day);
    case TRelativeDate::ThisWeek: return span(monday, monday.addDays(7));
    case TRelativeDate::LastWeek: return span(monday.addDays(-7), monday);
    case TRelativeDate::ThisMonth: return span(month, month.addMonths(1));
    // Counting from the first of the month means no day has to be shortened, as a 31st would be.
    // In January this gives 1 December of the year before.
    case TRelativeDate::LastMonth: return span(month.addMonths(-1), month);
    case TRelativeDate::ThisYear: return span(year, year.addYears(1));
    case TRelativeDate::LastYear: return span(year.addYears(-1), year);
    }
    return span(day, day.addDays(1));
}

QStringList FilterOperatorNames() {
    return {"=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "IS NULL", "IS NOT NULL"};
}

// A group that holds nothing but empty groups, at any depth, is empty too.
bool TFilterGroup::IsEmpty() const {
    return Conditions.empty() && std::ranges::all_of(Groups, &TFilterGroup::IsEmpty);
}

QString FilterLiteral(const TValue& value) {
    if (value.IsNull())
        return "NULL";
    if (value.IsNumber())
        return value.ToText();
    return WideQuoteText(value.ToText(), u'\'');
}

// Conditions on the column inside nested groups stay. The old top-level condition is erased before
// the value is looked at, which is how a NULL value clears the column; the two tests of NULL need
// no value and are stored regardless.
void TGridFilter::SetColumnCondition(const QString& fieldName, TFilterOperator op, const TValue& value) {
    std::erase_if(root_.Conditions, [&fieldName](const TFilterCondition& condition) {
        return condition.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    root_.Join = TFilterJoin::And;
    const bool needsValue = op != TFilterOperator::IsNull && op != TFilterOperator::IsNotNull;
    if (needsValue && value.IsNull())
        return;
    root_.Conditions.push_back({fieldName, op, value});
}

// Takes the first top-level condition on the column whatever its operator, so a LIKE gives back
// its pattern with the percent signs.
TValue TGridFilter::ColumnValue(const QString& fieldName) const {
    for (const TFilterCondition& condition : root_.Conditions)
        if (condition.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return condition.Value;
    return {};
}

// A nested group that also names another field is kept whole, since removing it would drop that
// field's restriction as well.
void TGridFilter::SetColumnFilter(const QString& fieldName, TFilterGroup group) {
    std::erase_if(root_.Conditions,
                  [&fieldName](const TFilterCondition& condition) { return SameName(condition.FieldName, fieldName); });
    std::erase_if(root_.Groups, [&fieldName](const TFilterGroup& inner) { return NamesOnly(inner, fieldName); });
    root_.Join = TFilterJoin::And;
    if (group.IsEmpty())
        return;
    // Lifted to the top level, a single condition can be found by SetColumnCondition and
    // ColumnValue, which don't look into groups.
    if (group.Conditions.size() == 1 && group.Groups.empty())
        root_.Conditions.push_back(std::move(group.Conditions.front()));
    else
        root_.Groups.push_back(std::move(group));
}

// A nested group counts when it is an OR over this field alone: ID = 1 OR ID = 2 gives 1 and 2.
// Other operators add nothing, so ID > 5 gives an empty list.
std::vector<TValue> TGridFilter::ChosenValues(const QString& fieldName) const {
    std::vector<TValue> chosen;
    const auto take = [&](const TFilterCondition& condition) {
        if (!SameName(condition.FieldName, fieldName))
            return;
        if (condition.Operator == TFilterOperator::Equal)
            chosen.push_back(condition.Value);
        else if (condition.Operator == TFilterOperator::IsNull)
            chosen.push_back({});
    };
    for (const TFilterCondition& condition : root_.Conditions)
        take(condition);
    for (const TFilterGroup& inner : root_.Groups)
        if (inner.Join == TFilterJoin::Or && NamesOnly(inner, fieldName))
            for (const TFilterCondition& condition : inner.Conditions)
                take(condition);
    return chosen;
}

// Rebuilds the bindings from nothing; it is needed again whenever the tree's fields or the row
// layout change. Names are stored in upper case, the form in which MatchesCondition looks them up.
void TGridFilter::Prepare(const TFieldLookup& lookup) {
    positions_.clear();
    const std::function<void(const TFilterGroup&)> bind = [&](const TFilterGroup& group) {
        for (const TFilterCondition& condition : group.Conditions)
            positions_.emplace_back(condition.FieldName.toUpper(), lookup(condition.FieldName));
        for (const TFilterGroup& inner : group.Groups)
            bind(inner);
    };
    bind(root_);
}

bool TGridFilter::Matches(const TRow& row) const {
    return !IsActive() || MatchesGroup(root_, row);
}

// One loop serves both joins: AND stops at the first failure with false, OR at the first success
// with true. At the end AND holds, while OR holds only if nothing was tested.
bool TGridFilter::MatchesGroup(const TFilterGroup& group, const TRow& row) const {
    const bool all = group.Join == TFilterJoin::And;
    bool any = false;
    for (const TFilterCondition& condition : group.Conditions) {
        const bool matched = MatchesCondition(condition, row);
        if (matched != all)
            return !all;
        any = true;
    }
    for (const TFilterGroup& inner : group.Groups) {
        if (inner.IsEmpty())
            continue;
        const bool matched = MatchesGroup(inner, row);
        if (matched != all)
            return !all;
        any = true;
    }
    return all || !any;
}

bool TGridFilter::MatchesCondition(const TFilterCondition& condition, const TRow& row) const {
    const QString key = condition.FieldName.toUpper();
    // A field that is unknown or lies beyond the row fails the condition, even a test for NULL.
    const auto found = std::ranges::find(positions_, key, &std::pair<QString, int>::first);
    if (found == positions_.end() || found->second < 0 || found->second >= int(row.size()))
        return false;
    const TValue& value = row[found->second];
    const Qt::CaseSensitivity sensitivity = CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    switch (condition.Operator) {
    case TFilterOperator::IsNull: return value.IsNull();
    case TFilterOperator::IsNotNull: return !value.IsNull();
    case TFilterOperator::Like:
    case TFilterOperator::NotLike: {
        if (value.IsNull())
            return false;
        const bool like = MatchesLike(value.ToText(), condition.Value.ToText(), CaseInsensitive);
        // A NULL was turned away above, so it satisfies neither LIKE nor NOT LIKE; for the rest,
        // NOT LIKE is the plain opposite.
        return like == (condition.Operator == TFilterOperator::Like);
    }
    default: break;
    }
    // As in SQL, a comparison with NULL holds for no row.
    if (value.IsNull() || condition.Value.IsNull())
        return false;
    std::weak_ordering order = std::weak_ordering::equivalent;
    // Values that cannot be compared fail the condition whatever the operator, "<>" included.
    try {
        order = CompareValues(value, condition.Value, sensitivity);
    } catch (const std::exception&) {
        return false;
    }
    switch (condition.Operator) {
    case TFilterOperator::Equal: return order == 0;
    case TFilterOperator::NotEqual: return order != 0;
    case TFilterOperator::Less: return order < 0;
    case TFilterOperator::LessOrEqual: return order <= 0;
    case TFilterOperator::Greater: return order > 0;
    case TFilterOperator::GreaterOrEqual: return order >= 0;
    default: return false;
    }
}

QString TGridFilter::Text() const {
    return IsActive() ? FilterGroupText(root_) : QString();
}

} // namespace morvane
