/*
 * Holds the edits on the query tree and keeps its parts consistent. Links sit on the later of two
 * tables and refer to the earlier one by index, so removing a table shifts those indexes, and each
 * change to links or conditions ends in SettleJoin. Expressions are plain text: Requalify finds
 * the table qualifiers in them, both to rename an alias and to detect rows that mention a removed
 * table. Subqueries are tied to their parent by the reference text built from their name, which is
 * why names have to be unique in the tree.
 */
#include "tools/query_builder/query_model.h"

#include "core/sql/sql_names.h"

namespace morvane {
namespace {

// Two passes, the second for names in square brackets, so that both quoting styles compare equal.
QString Bare(const QString& name) {
    return UnquoteQualifiedName(UnquoteQualifiedName(name), u'[', u']');
}

/// Replaces what qualifies the fields of a table; literals stay as they are.
QString Requalify(const QString& expression, const TQueryTable& table, const QString& qualifier) {
    // Group 1 is a whole dotted qualifier with its last dot. A part may not start with a digit, so
    // 1.5 is no qualifier. The other alternatives swallow literals, quoted names and words whole,
    // so that no match starts inside them.
    static const QRegularExpression token(R"('[^']*'|((?:(?:"[^"]*")+\.|\[[^\]]*\]\.|[^\W\d]\w*\.)+)|"[^"]*"|\w+)",
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(expression)) {
        // Drops the final dot: "dba.orders.id" yields "dba.orders". When group 1 took no part,
        // nothing is chopped and the empty text fails the next test.
        const QString found = match.captured(1).chopped(match.hasCaptured(1));
        if (!found.isEmpty() &&
            (SameSQLName(found, table.Qualifier()) || (table.Alias.isEmpty() && SameSQLName(found, table.Name)))) {
            result += expression.mid(copied, match.capturedStart() - copied) + qualifier + u'.';
            copied = match.capturedEnd();
        }
    }
    return result + expression.mid(copied);
}

// Keeps Join in step with the ON clause. Without one, anything but a cross join falls back to a
// comma, a LEFT join too; with one, comma and cross become INNER, while outer joins stay. Relies
// on Comma and Cross standing before Inner in the enum.
void SettleJoin(TQueryTable& table) {
    if (!table.HasOnClause() && table.Join != TQueryJoin::Cross)
        table.Join = TQueryJoin::Comma;
    else if (table.HasOnClause() && table.Join < TQueryJoin::Inner)
        table.Join = TQueryJoin::Inner;
}

} // namespace

QStringList ComparisonOperators() {
    return {"=", "<>", "<", "<=", ">", ">="};
}

QStringList CriterionOperators() {
    return ComparisonOperators() +
           QStringList{"LIKE", "NOT LIKE", "IN", "NOT IN", "BETWEEN", "NOT BETWEEN", "IS NULL", "IS NOT NULL"};
}

QStringList AggregateFunctions() {
    return {"COUNT", "SUM", "AVG", "MIN", "MAX"};
}

QStringList SetOperators() {
    return {"UNION", "UNION ALL", "EXCEPT", "EXCEPT ALL", "INTERSECT", "INTERSECT ALL"};
}

QString JoinKeywords(TQueryJoin join) {
    // Indexed by the enumerator's value, so the order must match TQueryJoin.
    constexpr const char* kKeywords[] = {
        ",", "CROSS JOIN", "INNER JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN"};
    return kKeywords[int(join)];
}

bool SameSQLName(const QString& first, const QString& second) {
    return Bare(first).compare(Bare(second), Qt::CaseInsensitive) == 0;
}

QString TQueryTable::Qualifier() const {
    // "dba.orders" gives "orders". For an empty name the index lies out of range and value()
    // returns an empty string.
    return Alias.isEmpty() ? SplitNameParts(Name).value(SplitNameParts(Name).size() - 1) : Alias;
}

const TBuilderQuery* TBuilderQuery::FindSubquery(const QString& reference) const {
    // Looks at direct children only. The pointer is borrowed and ends with the subquery's removal.
    const auto found = std::ranges::find(Subqueries, reference, &TBuilderQuery::Reference);
    return found == Subqueries.end() ? nullptr : found->get();
}

QStringList TBuilderQuery::ResultNames() const {
    // The whole expression must be a field, with or without qualifiers: "o.id" gives "id", while
    // "a + b" and "*" give no name.
    static const QRegularExpression field(R"(\A(?:(?:"[^"]*"|\w+)\.)*("[^"]*"|[^\W\d]\w*)\z)");
    QStringList names;
    for (const TSelectItem& item : Columns) {
        const QString name = !item.Alias.isEmpty()      ? item.Alias
                             : item.Aggregate.isEmpty() ? field.match(item.Expression).captured(1)
                                                        : QString();
        if (!name.isEmpty())
            names += name;
    }
    return names;
}

int TBuilderQuery::FindTable(const QString& qualifier) const {
    // An unaliased dba.orders answers to "orders" and to "dba.orders"; once aliased "o", to "o"
    // only. The first match wins.
    const auto found = std::ranges::find_if(Tables, [&](const TQueryTable& table) {
        return SameSQLName(qualifier, table.Qualifier()) ||
               (table.Alias.isEmpty() && SameSQLName(qualifier, table.Name));
    });
    return found == Tables.end() ? -1 : int(found - Tables.begin());
}

QString TBuilderQuery::QualifiedField(const TQueryTable& table, const QString& field) const {
    // The table counts itself, so only a number above 1 means that another one shares its
    // qualifier, as with dba.orders and sales.orders.
    const auto namesakes = std::ranges::count_if(
        Tables, [&](const TQueryTable& other) { return SameSQLName(other.Qualifier(), table.Qualifier()); });
    return (namesakes > 1 && table.Alias.isEmpty() ? table.Name : table.Qualifier()) + u'.' + field;
}

int TBuilderQuery::AddTable(const QString& name) {
    TQueryTable table{name};
    const bool derived = FindSubquery(name);
    // A subquery gets an alias in any case, since its reference is no name in SQL. A second
    // "orders" becomes "orders t1", and the number rises until the alias is free.
    for (int number = 1; FindTable(table.Qualifier()) >= 0 || (derived && table.Alias.isEmpty()); ++number)
        table.Alias = (derived ? "q" : "t") + QString::number(number);
    Tables.push_back(table);
    return int(Tables.size()) - 1;
}

void TBuilderQuery::RemoveRows(const std::function<bool(const QString&)>& mentions) {
    const auto inExpression = [&](const auto& row) { return mentions(row.Expression); };
    const auto inCriterion = [&](const TCriterion& row) { return mentions(row.Left) || mentions(row.Right); };
    std::erase_if(Columns, inExpression);
    std::erase_if(GroupBy, inExpression);
    std::erase_if(OrderBy, inExpression);
    std::erase_if(Where, inCriterion);
    std::erase_if(Having, inCriterion);
    for (TQueryTable& table : Tables) {
        // The first table has none before it to join, so its condition goes even when it mentions
        // nothing removed. This matters when the old first table has just been erased.
        if (mentions(table.Condition) || &table == &Tables.front())
            table.Condition.clear();
        SettleJoin(table);
    }
}

void TBuilderQuery::RemoveTable(int index) {
    // A copy, because its name and alias are still needed to find the rows after the table is
    // gone.
    const TQueryTable removed = Tables.at(index);
    Tables.erase(Tables.begin() + index);
    for (TQueryTable& table : Tables) {
        // Must come before the shift: when table 1 is removed, a link to 2 becomes a link to 1 and
        // would be erased as well.
        std::erase_if(table.Links, [&](const TQueryLink& link) { return link.OtherTable == index; });
        for (TQueryLink& link : table.Links)
            link.OtherTable -= link.OtherTable > index;
    }
    // The requalified text is only compared, not kept; a difference means that the row mentions
    // the table. Fields without a qualifier do not count as a mention.
    RemoveRows([&](const QString& expression) { return Requalify(expression, removed, {}) != expression; });
}

void TBuilderQuery::SetAlias(int index, const QString& alias) {
    // Requalify needs the former alias and name to recognise the old qualifier, so they are copied
    // before the change. Links need no rewriting: they hold an index and bare field names.
    const TQueryTable old = Tables.at(index);
    Tables[index].Alias = alias;
    const auto follow = [&, qualifier = Tables[index].Qualifier()](QString& text) {
        text = Requalify(text, old, qualifier);
    };
    const auto followAll = [&](auto& rows, auto... members) {
        for (auto& row : rows)
            (follow(row.*members), ...);
    };
    // Subqueries see the table too, unless they have one of that name themselves.
    const std::function<void(TBuilderQuery&)> rename = [&](TBuilderQuery& query) {
        followAll(query.Tables, &TQueryTable::Condition);
        followAll(query.Columns, &TSelectItem::Expression);
        followAll(query.Where, &TCriterion::Left, &TCriterion::Right);
        followAll(query.GroupBy, &TGroupItem::Expression);
        followAll(query.Having, &TCriterion::Left, &TCriterion::Right);
        followAll(query.OrderBy, &TSortItem::Expression);
        for (const auto& subquery : query.Subqueries) {
            if (subquery->FindTable(old.Qualifier()) < 0)
                rename(*subquery);
        }
    };
    rename(*this);
}

void TBuilderQuery::AddLink(int firstTable, const QString& firstField, int secondTable, const QString& secondField) {
    // Links belong to the later table. Swapping the sides is harmless because the operator is "=",
    // so (2, "id", 0, "order_id") is stored on table 2 as {0, "order_id", "=", "id"}.
    if (firstTable > secondTable)
        return AddLink(secondTable, secondField, firstTable, firstField);
    TQueryTable& later = Tables.at(secondTable);
    const bool known = std::ranges::any_of(later.Links, [&](const TQueryLink& link) {
        return link.OtherTable == firstTable && SameSQLName(link.OtherField, firstField) &&
               SameSQLName(link.Field, secondField);
    });
    if (firstTable == secondTable || known)
        return;
    later.Links.push_back({firstTable, firstField, "=", secondField});
    SettleJoin(later);
}

void TBuilderQuery::RemoveLink(int table, int link) {
    TQueryTable& later = Tables.at(table);
    later.Links.erase(later.Links.begin() + link);
    // Losing its last link turns the join into a comma, unless a condition remains.
    SettleJoin(later);
}

bool TBuilderQuery::Names(const TSelectItem& item, int table, const QString& field) const {
    QStringList parts = SplitNameParts(item.Expression);
    if (parts.isEmpty() || !SameSQLName(parts.takeLast(), field))
        return false;
    // Without a qualifier the field counts for whichever table is asked about. COUNT(*) is the
    // exception: its star selects no columns.
    if (parts.isEmpty())
        return field != u'*' || item.Aggregate.isEmpty();
    return FindTable(parts.join(u'.')) == table;
}

bool TBuilderQuery::IsSelected(int table, const QString& field) const {
    return std::ranges::any_of(Columns, [&](const TSelectItem& item) { return Names(item, table, field); });
}

void TBuilderQuery::SetSelected(int table, const QString& field, bool selected) {
    // Takes out every item that names the field, aggregated ones such as SUM(o.total) too.
    if (!selected)
        std::erase_if(Columns, [&](const TSelectItem& item) { return Names(item, table, field); });
    else if (!IsSelected(table, field))
        Columns.push_back({QualifiedField(Tables.at(table), field)});
}

void TBuilderQuery::RemoveChild(const TBuilderQuery& child) {
    const QString reference = child.Reference();
    // Backwards, because RemoveTable moves the later tables down by one.
    for (int i = int(Tables.size()) - 1; i >= 0; --i) {
        if (Tables[i].Name == reference)
            RemoveTable(i);
    }
    // The closing brace is part of the reference, so "{Query 1}" is not found in "{Query 12}".
    RemoveRows([&](const QString& expression) { return expression.contains(reference); });
    // Comes last and compares with the copied reference, since this destroys `child` itself.
    for (auto* children : {&Unions, &Subqueries})
        std::erase_if(*children, [&](const auto& query) { return query->Reference() == reference; });
}

void TBuilderQuery::Visit(const std::function<void(TBuilderQuery&, TBuilderQuery*)>& visit, TBuilderQuery* parent) {
    // The callback may add or remove children of the query it is given, as their loops have not
    // begun, but not of its parent, whose list is being walked.
    visit(*this, parent);
    for (const auto* children : {&Subqueries, &Unions}) {
        for (const auto& child : *children)
            child->Visit(visit, this);
    }
}

std::unique_ptr<TBuilderQuery> TQueryModel::NewQuery() {
    int highest = 0;
    // A last word that is no number counts as 0. The new query must enter the tree before the next
    // call, or the same name is given out twice.
    Root.Visit(
        [&](const TBuilderQuery& query, auto) { highest = std::max(highest, query.Name.section(u' ', -1).toInt()); });
    return std::make_unique<TBuilderQuery>("Query " + QString::number(highest + 1));
}

} // namespace morvane
