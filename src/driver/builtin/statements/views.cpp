// Views and materialized views. A view is only its text, which the translator expands wherever it is used.

#include "driver/builtin/statements/views.h"

#include "driver/builtin/statements/row_inserter.h"
#include "driver/builtin/statements/table_storage.h"
#include "platform/system/clock.h"

namespace morvane::builtin {
namespace {

TColumnValues ViewKey(const TTableDef& view) {
    return {{"view_object_id", view.ObjectId}};
}

void SetStatus(TCatalog& catalog, const TTableDef& view, TObjectStatus status) {
    catalog.Update("SYSOBJECT", {{"status", int(status)}}, {{"object_id", view.ObjectId}});
}

/// Translates the stored definition, and records what it depends on.
TQuery Compile(TCatalog& catalog, const TTableDef& view) {
    TTokenStream tokens(catalog.Find("SYSVIEW", ViewKey(view)).value_or(TCatalogRow()).Text("view_def"));
    TTranslator translator(tokens, catalog, view.Owner);
    // Translation comes before the old dependencies are deleted. If it throws, they stay, and a
    // later change to what the view stands on still reaches it.
    TQuery query = translator.ViewDefinition();
    catalog.Delete("SYSDEPENDENCY", {{"dep_object_id", view.ObjectId}});
    for (const qint64 id : translator.Dependencies())
        catalog.Insert("SYSDEPENDENCY", {{"ref_object_id", id}, {"dep_object_id", view.ObjectId}});
    return query;
}

/// Gives the view the columns of its query. Those that it had keep their identity.
TTableDef Describe(TSession& session, const TTableDef& view) {
    TCatalog& catalog = session.Catalog();
    const TQuery query = Compile(catalog, view);
    // Never stepped: constructing the statement lets SQLite reject the SQL before the new columns
    // are saved.
    const TSqliteStatement accepted(session.Database(), query.Sql);
    TTableDef described = view;
    described.Columns.clear();
    for (const TExpression& output : query.Columns) {
        // Two outputs of the same name would make a column ambiguous, so the view is refused.
        if (described.FindColumn(output.Name))
            FailExists(output.Name);
        const TColumnDef* old = view.FindColumn(output.Name);
        const TFieldDef def = output.Type.ToFieldDef({});
        // An output that is a bare NULL has no type to take over and becomes an integer.
        const TSqlType type(output.Type.Kind() == TTypeKind::Null ? btInteger : output.Type.Base->Id,
                            def.Size + def.Precision, def.Scale);
        // The column id is the position, counted from 1, and may shift when the query changes. The
        // object id is carried over by name, and a name that the view did not have gets a new one.
        described.Columns.push_back({int(described.Columns.size()) + 1,
                                     old ? old->ObjectId : catalog.NewObject(),
                                     output.Name,
                                     type,
                                     {},
                                     !output.Required});
    }
    catalog.SaveTable(described);
    // The view becomes valid last, when nothing before it has thrown.
    SetStatus(catalog, view, osValid);
    return described;
}

/// The object ids of what stands on the object, directly or not, nearest first.
std::vector<qint64> Dependents(TCatalog& catalog, qint64 objectId) {
    // The list is also the queue of a breadth-first walk, so it is indexed while it grows. With
    // view 8 on table 5 and view 9 on view 8, it grows from 5 to 5, 8, 9, and 8, 9 is returned.
    // The test for ids already present drops duplicates and ends the walk even if there is a
    // cycle.
    std::vector<qint64> ids{objectId};
    for (size_t i = 0; i < ids.size(); ++i)
        for (const TCatalogRow& row : catalog.Select("SYSDEPENDENCY", {{"ref_object_id", ids[i]}}))
            if (std::ranges::count(ids, row.Number("dep_object_id")) == 0)
                ids.push_back(row.Number("dep_object_id"));
    return {ids.begin() + 1, ids.end()};
}

void Revalidate(TStatement& statement, qint64 objectId) {
    TCatalog& catalog = statement.Catalog;
    // An object that is gone, or is not a plain view, has no such row and is passed over.
    // Materialized views therefore keep the columns that their storage was made with. A disabled
    // view stays disabled until it is enabled.
    const auto row = catalog.Find("SYSTAB", {{"object_id", objectId}, {"table_type", int(ttView)}});
    if (!row || catalog.Status(objectId) == osDisabled)
        return;
    const TTablePointer view = catalog.TableById(row->Number("table_id"));
    try {
        Describe(statement.Session, *view);
    } catch (const EDriverError& error) {
        // A storage error or a cancellation says nothing about the view, so it goes on to the
        // caller. Other driver errors mean that the view does not compile; that is recorded, and
        // the statement that caused it still succeeds.
        if (error.NativeCode() == kErrorStorage || error.NativeCode() == kErrorCancelled)
            throw;
        SetStatus(catalog, *view, osInvalid);
    }
}

TTablePointer ViewToDefine(TStatement& statement, const TOwnedName& name, TTableType type) {
    TTablePointer view = statement.TableToDefine(name);
    if (view->Type != type)
        Fail(kErrorTableNotFound, "'%s' is not a %s", name.Name, type == ttView ? "view" : "materialized view");
    return view;
}

/// Takes the rest of the statement as the view's definition.
TTableDef StoreDefinition(TStatement& statement, const TTableDef& view) {
    statement.Tokens.TextUntil({});
    const QString text = statement.CreateText();
    // Describe reads the definition back from SYSVIEW, so this row has to be written first.
    statement.Catalog.Put("SYSVIEW", ViewKey(view), {{"view_def", text}});
    statement.Catalog.Put("SYSSOURCE", {{"object_id", view.ObjectId}}, {{"source", text}});
    TTableDef described;
    // Describe runs as the change itself and not through Revalidate, so a definition that does not
    // compile fails the statement instead of leaving an invalid view.
    ChangeUnderViews(statement, view, [&] { described = Describe(statement.Session, view); });
    return described;
}

// Returns false when none of the words follow, so that the caller can try another reading of the
// statement.
bool AcceptStatusChange(TStatement& statement, const TTableDef& view) {
    const int action = statement.Tokens.AcceptOneOf({"DISABLE", "ENABLE", "RECOMPILE"});
    if (action >= 0)
        ChangeUnderViews(statement, view, [&] {
            // Action 0 is DISABLE; ENABLE and RECOMPILE act alike. A plain view is described
            // again, while a materialized view just changes its status, since its columns have to
            // go on matching its storage.
            SetStatus(statement.Catalog, view, action == 0 ? osDisabled : osValid);
            if (action != 0 && view.Type == ttView)
                Describe(statement.Session, view);
        });
    return action >= 0;
}

void CreateView(TStatement& statement) {
    const TOwnedName name = statement.Tokens.OwnedName();
    const TOwnedName full{statement.OwnerOfNew(name).Name, name.Name};
    // A view that exists is redefined in place and keeps its object id, which the dependency rows
    // refer to. ViewToDefine refuses a name that belongs to something other than a view.
    const bool replaces = statement.Replaces && statement.Catalog.FindTable(full, statement.User());
    StoreDefinition(statement, replaces ? *ViewToDefine(statement, full, ttView) : statement.NewTable(name, ttView));
}

void AlterView(TStatement& statement) {
    const TTablePointer view = ViewToDefine(statement, statement.Tokens.OwnedName(), ttView);
    // The status words are tried first; whatever else follows is taken as a new definition.
    if (!AcceptStatusChange(statement, *view))
        StoreDefinition(statement, *view);
}

void CreateMaterializedView(TStatement& statement) {
    // The definition returned here is the one that has columns, which CreateStorage needs. The
    // storage starts out empty and is filled by REFRESH.
    const TTableDef view =
        StoreDefinition(statement, statement.NewTable(statement.Tokens.OwnedName(), ttMaterializedView));
    statement.Catalog.Update("SYSVIEW", {{"mv_use_in_optimization", 1}}, ViewKey(view));
    CreateStorage(statement.Session, view);
}

void AlterMaterializedView(TStatement& statement) {
    const TTablePointer view = ViewToDefine(statement, statement.Tokens.OwnedName(), ttMaterializedView);
    // The order of the phrases makes the index the value to store: 0 for DISABLE, 1 for ENABLE.
    // They are tried before AcceptStatusChange, which would take the bare word DISABLE and leave
    // the rest unread.
    if (const int use = statement.Tokens.AcceptOneOf({"DISABLE USE IN OPTIMIZATION", "ENABLE USE IN OPTIMIZATION"});
        use >= 0)
        statement.Catalog.Update("SYSVIEW", {{"mv_use_in_optimization", use}}, ViewKey(*view));
    else if (!AcceptStatusChange(statement, *view))
        statement.Tokens.FailSyntax();
}

void RefreshMaterializedView(TStatement& statement) {
    const TTablePointer view = ViewToDefine(statement, statement.Tokens.OwnedName(), ttMaterializedView);
    // A refresh replaces all the rows. The query is compiled but the view is not described again,
    // so its columns and storage keep their shape; the dependencies are recorded anew.
    statement.Session.Database().Execute("DELETE FROM " + view->StorageName());
    TRowInserter inserter(statement.Session, view, ColumnsToFill(*view, {}));
    InsertQuery(statement.Session, inserter, Compile(statement.Catalog, *view));
    statement.Catalog.Update("SYSVIEW", {{"mv_last_refreshed_at", TTimestamp::FromQt(Now())}}, ViewKey(*view));
}

// The type is a template argument because the table of statements holds plain functions that take
// just the statement.
template <TTableType type>
void DropView(TStatement& statement) {
    const bool optional = statement.Tokens.Accept("IF EXISTS");
    const TOwnedName name = statement.Tokens.OwnedName();
    if (!optional || statement.Catalog.FindTable(name, statement.User()))
        DropTable(statement, *ViewToDefine(statement, name, type));
}

} // namespace

void ChangeUnderViews(TStatement& statement, const TTableDef& table, const std::function<void()>& change) {
    // Collected before the change, which may itself rewrite the dependency rows.
    std::vector<qint64> views = Dependents(statement.Catalog, table.ObjectId);
    change();
    // Looked up after the change, which may have supplied what these lacked. Invalid objects that
    // are not plain views are ignored by Revalidate, and a view in both lists is compiled twice.
    for (const TCatalogRow& row : statement.Catalog.Select("SYSOBJECT", {{"status", int(osInvalid)}}))
        views.push_back(row.Number("object_id"));
    for (const qint64 objectId : views)
        Revalidate(statement, objectId);
}

void DropTable(TStatement& statement, const TTableDef& table) {
    TCatalog& catalog = statement.Catalog;
    // A foreign key is part of the child's CREATE TABLE, so each child is rebuilt without it while
    // the parent still exists. The child's rows stay.
    for (const qint64 id : catalog.ReferencingTables(table.Id)) {
        const TTablePointer child = catalog.TableById(id);
        TTableDef freed = *child;
        // The category is not tested: this relies on other kinds of index not having this table's
        // id in their Reference.
        std::erase_if(freed.Indexes, [&table](const TIndexDef& index) { return index.Reference.TableId == table.Id; });
        RebuildTable(statement.Session, *child, freed);
    }
    // A plain view or a proxy table never had an SQLite table made for it.
    if (table.HasStorage())
        statement.Session.Database().Execute("DROP TABLE " + table.StorageName());
    ChangeUnderViews(statement, table, [&] { catalog.DeleteTable(table); });
}

std::span<const TStatementKind> ViewStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE VIEW", TEffect::Definitions, CreateView},
        {"ALTER VIEW", TEffect::Definitions, AlterView},
        {"DROP VIEW", TEffect::Definitions, DropView<ttView>},
        {"CREATE MATERIALIZED VIEW", TEffect::Definitions, CreateMaterializedView},
        {"ALTER MATERIALIZED VIEW", TEffect::Definitions, AlterMaterializedView},
        {"REFRESH MATERIALIZED VIEW", TEffect::Definitions, RefreshMaterializedView},
        {"DROP MATERIALIZED VIEW", TEffect::Definitions, DropView<ttMaterializedView>},
    };
    return kKinds;
}

} // namespace morvane::builtin
