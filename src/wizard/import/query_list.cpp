/*
 * Keeps a list of named queries in a grid and remembers for each row whether the source accepted
 * its SQL. The rows in rows_ are the shared state: SetQueries fills them in bulk, the actions and
 * a double click change them one by one, and GetQueries copies them out. Adding and editing both
 * pass through Edit, which shows the dialog, refuses a name held by another row and then tries the
 * SQL on the source. A refused query stays in the list, and the verdict affects its colour.
 */
#include "wizard/import/query_list.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/grids/grid_presentation.h"
#include "import/import_engine.h"
#include "metadata/framework/nv_object_list.h"
#include "platform/errors.h"
#include "platform/text/format.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"
#include "wizard/export/query_dialog.h"
#include "wizard/import/items_page.h"

namespace morvane {

TfrmQueryList::TfrmQueryList(TADOConnectionWrapper& source, QWidget* parent)
    : TfrmBase(parent), source_(source),
      grid_(NewControl<TfrmCoreGridPresentation>("frmQueries", new TCoreGuiController)) {
    grid_->Controller().AddColumn<TRow>(
        {.Name = "name",
         .Caption = LookupLangString("langName", "Name"),
         .Get = [](TRow& row) { return row.Value.Name; },
         .TextColor = [this](TRow& row) { return row.Value.Valid ? QColor() : ErrorTextColor(palette()); }});
    grid_->Controller().SetCollection(rows_.get());
    grid_->SetEmptyText(LookupLangString("langClickAddQueryToCreateNewQueryBasedDataSource",
                                         "Click \"Add query\" to create a new query-based data source."));
    grid_->OnDoubleClick = [this](TCoreObject&) { EditCurrentQuery(); };
    CreateActions();
    PlaceGridWithActions(*this, grid_);
}

// Left to the parent widget, the grid would outlive rows_, because members are destroyed before
// the base class deletes its child widgets.
TfrmQueryList::~TfrmQueryList() {
    // The grid goes before the rows that it shows.
    delete grid_;
}

void TfrmQueryList::CreateActions() {
    const auto hasSelection = [this] { return !grid_->SelectedObjects().isEmpty(); };
    FrameActions().Add({"aAddQuery",
                        LookupLangString("langAddQuery", "Add query..."),
                        [this] { AddQuery(); },
                        {},
                        ThemeIcon("list-add"),
                        Qt::Key_Insert});
    FrameActions().Add({"aEditQuery", LookupLangString("langEditQuery", "Edit query..."),
                        [this] { EditCurrentQuery(); }, hasSelection, ThemeIcon("document-edit")});
    FrameActions().Add({"aRemoveQuery", LookupLangString("langRemoveQueryCommand", "Remove query"),
                        [this] { RemoveSelected(); }, hasSelection, ThemeIcon("list-remove"), Qt::Key_Delete});
    FrameActions().Add({"aRemoveAllQueries", LookupLangString("langRemoveAllQueriesCommand", "Remove all queries"),
                        [this] { RemoveAll(); }, [this] { return rows_->GetCount() > 0; },
                        ThemeIcon("edit-clear-all")});
}

QList<TODBCQuery> TfrmQueryList::GetQueries() const {
    QList<TODBCQuery> queries;
    // The list holds plain TODBCQuery values, so the copy drops the Valid flag; a caller cannot
    // tell a refused query from an accepted one.
    for (const TRow* row : *rows_)
        queries.append(row->Value);
    return queries;
}

void TfrmQueryList::SetQueries(const QList<TODBCQuery>& queries) {
    const TUpdateScope update(*rows_);
    rows_->Clear();
    // Only the query part is given, so Valid keeps its initial true. Loaded queries are not tried
    // on the source here; one that it would refuse looks accepted until it is edited.
    for (const TODBCQuery& query : queries)
        rows_->Append({query});
}

bool TfrmQueryList::IsNameTaken(const QString& name, const TQueryInfo* except) const {
    for (const TRow* row : *rows_) {
        // The exception is recognised by address, not by name, so a row under edit may keep its
        // own name or change just its case. With null no row is spared: "query1" is taken once
        // "Query1" exists.
        if (&row->Value != except && row->Value.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TfrmQueryList::Edit(TQueryInfo& query) {
    TfmQuery dialog(this, nullptr, query.Name, query.SQL,
                    [&](const QString& name) { return IsNameTaken(name, &query); });
    if (!dialog.Execute())
        return false;
    // Reached after the dialog is accepted, so cancelling leaves the old name, SQL and flag
    // untouched. A refusal by the source does not make Edit fail, and the user's text is kept.
    query = {{dialog.Title(), dialog.SQL()}, IsAccepted(dialog.SQL())};
    return true;
}

bool TfrmQueryList::IsAccepted(const QString& sql) const {
    const TWaitCursor wait;
    try {
        // As a derived table with a false condition, the query is judged by the source without
        // returning rows: "select id from t" is sent as "select * from (select id from t) a where
        // 1 = 0".
        source_.Execute(Format("select * from (%s) a where 1 = 0", sql));
        return true;
    } catch (const EError&) {
        // The reason is told when the query's columns are read.
        return false;
    }
}

void TfrmQueryList::AddQuery() {
    TQueryInfo query;
    query.Name = FindUniqueName("Query", 1, [this](const QString& name) { return IsNameTaken(name, nullptr); });
    // The row is appended after the dialog succeeds, so a cancelled addition leaves nothing to
    // remove.
    if (Edit(query))
        grid_->SetCurrentObject(rows_->Append(query));
}

void TfrmQueryList::EditCurrentQuery() {
    auto* row = As<TRow>(grid_->CurrentObject());
    // A double click does not go through the action's selection check, hence the test for a null
    // row. Edit writes straight into the row's value, so the grid has to be told to redraw it.
    if (row && Edit(row->Value))
        grid_->Controller().RefreshObject(row);
}

void TfrmQueryList::RemoveSelected() {
    // The selection is held in a list of its own, since removing rows changes what the grid has
    // selected while the loop runs.
    const QList<TCoreObject*> rows = grid_->SelectedObjects();
    if (!ConfirmYesNo(rows.size() > 1 ? LookupLangString("langRemoveSelectedQueries", "Remove selected queries?")
                                      : LookupLangString("langRemoveQuery", "Remove query?")))
        return;
    const TUpdateScope update(*rows_);
    for (TCoreObject* row : rows)
        rows_->Remove(As<TRow>(row));
}

void TfrmQueryList::RemoveAll() {
    if (ConfirmYesNo(LookupLangString("langRemoveAllQueries", "Remove all queries?")))
        rows_->Clear();
}

} // namespace morvane
