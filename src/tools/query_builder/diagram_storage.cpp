#include "tools/query_builder/diagram_storage.h"

#include "core/storage/storage_item.h"
#include "platform/text/format.h"
#include "tools/query_builder/query_text.h"

namespace morvane {
namespace {

[[noreturn]] void FailDamaged() {
    throw EError("This is not a query builder diagram, or a damaged one");
}

// One list of names serves both directions: the binder is TSaver or TLoader.

void Bind(auto& binder, TQueryLink& link) {
    binder("table", link.OtherTable)("other_field", link.OtherField)("operator", link.Operator)("field", link.Field);
}

void Bind(auto& binder, TQueryTable& table) {
    binder("name", table.Name)("alias", table.Alias)("bounds", table.Bounds)("join", table.Join);
    binder("condition", table.Condition)("links", table.Links);
}

void Bind(auto& binder, TSelectItem& item) {
    binder("expression", item.Expression)("aggregate", item.Aggregate)("alias", item.Alias);
}

void Bind(auto& binder, TCriterion& row) {
    binder("connective", row.Connective)("left", row.Left)("operator", row.Operator)("right", row.Right);
}

void Bind(auto& binder, TGroupItem& item) {
    binder("expression", item.Expression);
}

void Bind(auto& binder, TSortItem& item) {
    binder("expression", item.Expression)("direction", item.Direction);
}

void Bind(auto& binder, TBuilderQuery& query) {
    binder("name", query.Name)("set_operator", query.SetOperator)("distinct", query.Distinct)("top", query.Top);
    binder("tables", query.Tables)("columns", query.Columns)("where", query.Where)("group_by", query.GroupBy);
    binder("having", query.Having)("order_by", query.OrderBy)("unions", query.Unions)("subqueries", query.Subqueries);
}

void Bind(auto& binder, std::unique_ptr<TBuilderQuery>& query) {
    if (!query)
        query = std::make_unique<TBuilderQuery>();
    Bind(binder, *query);
}

struct TSaver {
    TStorageItem& item;

    TSaver& operator()(const char* name, const QString& text) {
        item.Properties().AddIfDifferent(name, text, {});
        return *this;
    }
    TSaver& operator()(const char* name, int number) { return (*this)(name, QString::number(number)); }
    TSaver& operator()(const char* name, TQueryJoin join) { return (*this)(name, int(join)); }
    TSaver& operator()(const char* name, const QRect& box) {
        return (*this)(name, Format("%d,%d,%d,%d", box.x(), box.y(), box.width(), box.height()));
    }

    template <class T>
    TSaver& operator()(const char* name, std::vector<T>& list) {
        if (list.empty())
            return *this;
        TStorageItem& parent = item.AddChild(name);
        // The registry gives keys back in the order of their names.
        for (T& element : list) {
            TSaver saver{parent.AddChild(Format("item%.5d", parent.GetCount()))};
            Bind(saver, element);
        }
        return *this;
    }
};

struct TLoader {
    const TStorageItem& item;

    TLoader& operator()(const char* name, QString& text) { return Set(text, item.Properties().ReadString(name)); }
    TLoader& operator()(const char* name, int& number) { return Set(number, item.Properties().ReadInteger(name)); }
    TLoader& operator()(const char* name, bool& flag) { return Set(flag, item.Properties().ReadInteger(name) != 0); }
    TLoader& operator()(const char* name, TQueryJoin& join) {
        return Set(join, item.Properties().ReadEnum(name, TQueryJoin::Comma, TQueryJoin::Full));
    }
    TLoader& operator()(const char* name, QRect& box) {
        const auto part = [text = item.Properties().ReadString(name)](int i) {
            return text.section(u',', i, i).toShort();
        };
        return Set(box, QRect(part(0), part(1), part(2), part(3)));
    }

    template <class T>
    TLoader& operator()(const char* name, std::vector<T>& list) {
        for (const TStorageItem& child : item.ChildOrEmpty(name).Children()) {
            TLoader loader{child};
            Bind(loader, list.emplace_back());
        }
        return *this;
    }

    template <class T>
    TLoader& Set(T& target, const T& value) {
        target = value;
        return *this;
    }
};

} // namespace

void StoreDiagram(const TQueryModel& model, TStorageItem& item) {
    item.Properties().Add("sql", GenerateSQL(model));
    item.Properties().AddIfDifferent("comments", model.Comments.join(u'\n'), {});
    TSaver saver{item.AddChild("query")};
    Bind(saver, const_cast<TBuilderQuery&>(model.Root));
}

TQueryModel RestoreDiagram(const TStorageItem& item) {
    TQueryModel model;
    model.Comments = item.Properties().ReadString("comments").split(u'\n', Qt::SkipEmptyParts);
    TLoader loader{item.ChildOrEmpty("query")};
    Bind(loader, model.Root);
    model.Root.Visit([](const TBuilderQuery& query, auto) {
        if (query.Name.isEmpty())
            FailDamaged();
        for (int i = 0; i < std::ssize(query.Tables); ++i) {
            for (const TQueryLink& link : query.Tables[i].Links) {
                if (link.OtherTable < 0 || link.OtherTable >= i)
                    FailDamaged();
            }
        }
    });
    return model;
}

} // namespace morvane
