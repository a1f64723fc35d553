/*
 * Turns a query model into keys of a storage item and back. One set of templates serves both
 * directions: the storer or restorer passed as `item` decides whether a key is written or read, so
 * each key is named in one place. Storing also writes the generated SQL beside the diagram.
 * Restoring fills a fresh model, then checks names and link targets before handing it out.
 */
#include "tools/query_builder/diagram_storage.h"

#include "core/storage/storage_binder.h"
#include "platform/text/format.h"
#include "tools/query_builder/query_text.h"

namespace morvane {
namespace {

[[noreturn]] void FailDamaged() {
    throw EError("This is not a query builder diagram, or a damaged one");
}

// Each routine describes its keys for both directions: `item` is a TOptionStorer or a TOptionRestorer. A text is
// written only where it is not empty; numbers, the flag and the join are written as integers.

void BindQuery(auto item, auto& query);

void BindWord(auto item, const char* key, auto& text) {
    item.BindUnless(key, text, QString());
}

/// A list is a child with a numbered child for each element, and is left out when it is empty.
void BindList(auto item, const char* key, auto& list, auto bindElement) {
    // While restoring, the list is still empty and says nothing about what is stored, so the child
    // is opened regardless.
    if (decltype(item)::Restoring || !list.empty()) {
        // Numbers are padded to five digits: item00002 sorts before item00010, whereas item10
        // would sort before item2. The order has to survive because links refer to tables by
        // position.
        item.Child(key, [&](auto child) {
            // The registry gives keys back in the order of their names.
            child.NumberedChildren([](int number, const auto&) { return Format("item%.5d", number); }, list,
                                   bindElement);
        });
    }
}

void BindLink(auto item, auto& link) {
    item.Bind("table", link.OtherTable);
    BindWord(item, "other_field", link.OtherField);
    BindWord(item, "operator", link.Operator);
    BindWord(item, "field", link.Field);
}

void BindTable(auto item, auto& table) {
    BindWord(item, "name", table.Name);
    BindWord(item, "alias", table.Alias);
    item.BindAccess(
        "bounds", table.Bounds,
        [](const QRect& box) { return Format("%d,%d,%d,%d", box.x(), box.y(), box.width(), box.height()); },
        [](QRect& box, const QString& text) {
            // "16,16,200,150" gives a box at 16,16 that is 200 wide and 150 high. A missing or
            // non-numeric part becomes 0.
            const auto part = [&](int i) { return text.section(u',', i, i).toShort(); };
            box = QRect(part(0), part(1), part(2), part(3));
        });
    item.BindAccess(
        "join", table.Join, [](TQueryJoin join) { return int(join); },
        [](TQueryJoin& join, int value) {
            // The range is checked before the cast, and an unknown number becomes Comma. This
            // relies on Full being the last enumerator.
            join = value >= 0 && value <= int(TQueryJoin::Full) ? TQueryJoin(value) : TQueryJoin::Comma;
        });
    BindWord(item, "condition", table.Condition);
    BindList(item, "links", table.Links, [](auto child, auto& link) { BindLink(child, link); });
}

void BindCriterion(auto item, auto& row) {
    BindWord(item, "connective", row.Connective);
    BindWord(item, "left", row.Left);
    BindWord(item, "operator", row.Operator);
    BindWord(item, "right", row.Right);
}

void BindQuery(auto item, auto& query) {
    const auto bindCriterion = [](auto child, auto& row) { BindCriterion(child, row); };
    const auto bindQuery = [](auto child, auto& member) {
        // While restoring, the element is an owner that holds nothing yet, so the query is made
        // before its keys are read; while storing, the element is the query itself. The types
        // differ, hence `if constexpr`.
        if constexpr (decltype(child)::Restoring) {
            member = std::make_unique<TBuilderQuery>();
            BindQuery(child, *member);
        } else {
            BindQuery(child, member);
        }
    };
    BindWord(item, "name", query.Name);
    BindWord(item, "set_operator", query.SetOperator);
    item.BindAccess(
        "distinct", query.Distinct, [](bool on) { return int(on); }, [](bool& on, int value) { on = value != 0; });
    BindWord(item, "top", query.Top);
    BindList(item, "tables", query.Tables, [](auto child, auto& table) { BindTable(child, table); });
    BindList(item, "columns", query.Columns, [](auto child, auto& column) {
        BindWord(child, "expression", column.Expression);
        BindWord(child, "aggregate", column.Aggregate);
        BindWord(child, "alias", column.Alias);
    });
    BindList(item, "where", query.Where, bindCriterion);
    BindList(item, "group_by", query.GroupBy,
             [](auto child, auto& group) { BindWord(child, "expression", group.Expression); });
    BindList(item, "having", query.Having, bindCriterion);
    BindList(item, "order_by", query.OrderBy, [](auto child, auto& sort) {
        BindWord(child, "expression", sort.Expression);
        BindWord(child, "direction", sort.Direction);
    });
    // Unions and subqueries come back into BindQuery, so the whole tree is stored under the root;
    // the recursion ends at queries that have neither.
    BindList(item, "unions", query.Unions, bindQuery);
    BindList(item, "subqueries", query.Subqueries, bindQuery);
}

void BindModel(auto item, auto& model) {
    // The comments share one text, a line for each. Skipping empty parts makes an empty text an
    // empty list rather than one blank comment.
    item.BindAccessUnless(
        "comments", model, [](const TQueryModel& self) { return self.Comments.join(u'\n'); },
        [](TQueryModel& self, const QString& text) { self.Comments = text.split(u'\n', Qt::SkipEmptyParts); },
        QString());
    item.ChildOrEmpty("query", [&](auto query) { BindQuery(query, model.Root); });
}

} // namespace

void StoreDiagram(const TQueryModel& model, TStorageItem& item) {
    // For readers that do not read the diagram; it is never read back.
    item.Properties().WriteString("sql", GenerateSQL(model));
    BindModel(TOptionStorer(item), model);
}

TQueryModel RestoreDiagram(const TStorageItem& item) {
    TQueryModel model;
    BindModel(TOptionRestorer(item), model);
    model.Root.Visit([](const TBuilderQuery& query, auto) {
        if (query.Name.isEmpty())
            FailDamaged();
        for (int i = 0; i < std::ssize(query.Tables); ++i) {
            for (const TQueryLink& link : query.Tables[i].Links) {
                // A link may only point to an earlier table: at index 2 only 0 and 1 pass, and
                // table 0 can have no link. The diagram indexes its boxes with this number
                // unchecked, so a bad one has to be stopped here.
                if (link.OtherTable < 0 || link.OtherTable >= i)
                    FailDamaged();
            }
        }
    });
    return model;
}

} // namespace morvane
