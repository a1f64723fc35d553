/*
 * Turns a TBuilderQuery tree back into indented SQL text. GenerateSQL hands the root to a
 * generator that appends clause after clause to one string. Subqueries stand in expressions as
 * references; Expand swaps them for bracketed text from a new generator at a greater depth, so
 * recursion follows the nesting. Union members share the generator and depth of the query that
 * owns them, and the sort order is written after them because it holds for the whole union.
 */
#include "core/text/lines.h"
#include "tools/query_builder/query_text.h"

namespace morvane {
namespace {

class TQueryGenerator {
public:
    TQueryGenerator(const TScriptFormat& format, int depth) : format_(format), depth_(depth) {}

    QString Generate(const TBuilderQuery& query) {
        AddSelect(query);
        for (const auto& member : query.Unions) {
            // A member without tables and columns is left out together with its set operator;
            // otherwise AddSelect would write a bare "SELECT *" for it.
            if (member->IsEmpty())
                continue;
            AddLine(0, Keyword(member->SetOperator));
            AddSelect(*member);
        }
        AddList(query, "ORDER BY", query.OrderBy, [&](const TSortItem& item) {
            // Ascending is the default order in SQL, so ASC is not written.
            return item.Direction == u"DESC" ? item.Expression + u' ' + Keyword("DESC") : item.Expression;
        });
        return text_;
    }

private:
    QString Keyword(const QString& words) const { return format_.UpperCaseKeywords ? words : words.toLower(); }
    // With depth 0 and an indent of 4, clause words start at column 0 and their items at 4. A
    // subquery runs at depth 2, so its SELECT stands at 8, while its closing bracket, at level 1
    // of the outer query, stands at 4.
    QString Margin(int level) const { return QString((depth_ + level) * std::clamp(format_.Indent, 0, 16), u' '); }

    void AddLine(int level, const QString& line) {
        // The break goes before a line instead of after it, so that callers can still append a
        // comma or TOP to the line just written, and a nested text starts without a blank line.
        if (!text_.isEmpty())
            text_ += kLineBreak;
        text_ += Margin(level) + line;
    }

    /// Writes out the subqueries that the text refers to outside quotes.
    QString Expand(const TBuilderQuery& query, const QString& text) const {
        // Quoted literals and names are matched whole, so braces inside them are not taken for a
        // reference.
        static const QRegularExpression token(R"('[^']*'|"[^"]*"|\{[^{}']*\})");
        QString result;
        qsizetype copied = 0;
        for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
            if (const TBuilderQuery* subquery = query.FindSubquery(match.captured())) {
                result += text.mid(copied, match.capturedStart() - copied) + u'(' + kLineBreak +
                          TQueryGenerator(format_, depth_ + 2).Generate(*subquery) + kLineBreak + Margin(1) + u')';
                // Moves on only after a replacement; a match that is no subquery of this query is
                // copied later with the text around it.
                copied = match.capturedEnd();
            }
        }
        return result + text.mid(copied);
    }

    // Rows with an empty expression are skipped, and the keywords come out with the first row
    // written, so a list of blank rows writes nothing. Empty keywords are for the select list,
    // whose SELECT line is already there.
    template <class TItems, class TToText>
    void AddList(const TBuilderQuery& query, const QString& keywords, const TItems& items, const TToText& toText) {
        bool first = true;
        for (const auto& item : items) {
            if (item.Expression.isEmpty())
                continue;
            if (!std::exchange(first, false))
                text_ += u',';
            else if (!keywords.isEmpty())
                AddLine(0, Keyword(keywords));
            AddLine(1, Expand(query, toText(item)));
        }
    }

    void AddSelect(const TBuilderQuery& query) {
        AddLine(0, Keyword(query.Distinct ? "SELECT DISTINCT" : "SELECT"));
        if (!query.Top.isEmpty())
            text_ += Keyword(" TOP ") + query.Top;
        // Also true for no columns at all. AddList below skips blank rows, so the star does not
        // meet other items.
        if (std::ranges::all_of(query.Columns, &QString::isEmpty, &TSelectItem::Expression))
            AddLine(1, "*");
        AddList(query, {}, query.Columns, [&](const TSelectItem& item) {
            const QString value =
                item.Aggregate.isEmpty() ? item.Expression : Keyword(item.Aggregate) + u'(' + item.Expression + u')';
            return item.Alias.isEmpty() ? value : value + Keyword(" AS ") + item.Alias;
        });
        AddTables(query);
        AddCriteria(query, "WHERE", query.Where);
        AddList(query, "GROUP BY", query.GroupBy, std::mem_fn(&TGroupItem::Expression));
        AddCriteria(query, "HAVING", query.Having);
    }

    /// A comma would hide the tables before it from the ON clauses after it.
    static bool IsLinkedAcross(const TBuilderQuery& query, size_t index) {
        // With tables A, B and C, where C links to A, B at index 1 is crossed: C's link to 0 is
        // below 1, so B becomes a CROSS JOIN. If C links to B instead, the comma before B can
        // stay.
        return std::ranges::any_of(std::span(query.Tables).subspan(index), [&](const TQueryTable& table) {
            return std::ranges::any_of(table.Links,
                                       [&](const TQueryLink& link) { return size_t(link.OtherTable) < index; });
        });
    }

    QString OnClause(const TBuilderQuery& query, const TQueryTable& table) const {
        QStringList conditions;
        for (const TQueryLink& link : table.Links) {
            conditions += query.QualifiedField(query.Tables.at(link.OtherTable), link.OtherField) + u' ' +
                          link.Operator + u' ' + query.QualifiedField(table, link.Field);
        }
        // The brackets keep an OR in the condition from splitting the links: "a.id = b.id AND (b.x
        // = 1 OR b.y = 2)". TakeOnClause strips them again.
        if (!table.Condition.isEmpty())
            conditions += conditions.isEmpty() ? table.Condition : u'(' + table.Condition + u')';
        return conditions.isEmpty() ? QString() : Keyword(" ON ") + conditions.join(Keyword(" AND "));
    }

    void AddTables(const TBuilderQuery& query) {
        for (size_t i = 0; i < query.Tables.size(); ++i) {
            const TQueryTable& table = query.Tables[i];
            const bool comma = table.Join == TQueryJoin::Comma;
            QString line = table.Alias.isEmpty() ? table.Name : table.Name + u' ' + table.Alias;
            // The first table has nothing before it to join, so its Join is not consulted.
            if (i == 0)
                AddLine(0, Keyword("FROM"));
            else if (comma && !IsLinkedAcross(query, i))
                text_ += u',';
            else
                line = Keyword(JoinKeywords(comma ? TQueryJoin::Cross : table.Join)) + u' ' + line +
                       OnClause(query, table);
            AddLine(1, Expand(query, line));
        }
    }

    void AddCriteria(const TBuilderQuery& query, const QString& keyword, const std::vector<TCriterion>& criteria) {
        bool first = true;
        for (const TCriterion& row : criteria) {
            if (row.Left.isEmpty() && row.Right.isEmpty())
                continue;
            QStringList words{first ? QString() : Keyword(row.Connective), row.Left, Keyword(row.Operator), row.Right};
            // An empty operator or right side would leave double spaces after joining; "IS NULL",
            // for instance, has no right side.
            words.removeAll(QString());
            // The first row written opens the clause and goes without its connective, even if
            // blank rows stood before it.
            if (std::exchange(first, false))
                AddLine(0, Keyword(keyword));
            AddLine(1, Expand(query, words.join(u' ')));
        }
    }

    const TScriptFormat& format_;
    int depth_;
    QString text_;
};

} // namespace

QString GenerateSQL(const TBuilderQuery& query, const TScriptFormat& format) {
    // The root may be blank while a union member is not; then the whole is still generated.
    const bool empty = query.IsEmpty() && std::ranges::all_of(query.Unions, &TBuilderQuery::IsEmpty);
    return empty ? QString() : TQueryGenerator(format, 0).Generate(query);
}

QString GenerateSQL(const TQueryModel& model, const TScriptFormat& format) {
    return (model.Comments + QStringList{GenerateSQL(model.Root, format)}).join(kLineBreak);
}

} // namespace morvane
