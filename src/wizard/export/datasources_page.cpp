/*
 * Lets the user fill an export job with tables, views and queries and take them out again. The
 * actions change the job's items directly and the grid displays that same collection, so the frame
 * keeps no list of its own. A query also lives in the database's query collection, which has to be
 * kept in step whenever a query item is created or removed. New items get a file name that is
 * still free and the job's default encoding, and columns are read while a progress window is
 * shown.
 */
#include "wizard/export/datasources_page.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/grids/grid_presentation.h"
#include "gui/manager/dba_form_manager.h"
#include "jobs/export/export_items.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/text/format.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "wizard/export/item_controllers.h"
#include "wizard/export/item_names.h"
#include "wizard/export/query_dialog.h"

#include <QPushButton>
#include <QTableView>

namespace morvane {
namespace {

/// One catalog query in place of one for each object.
void LoadFieldsOf(TMetaDatabase& database, const std::vector<TMetaObject*>& objects) {
    // AddDatabaseObjects returns early when nothing was picked, so the filter names at least one
    // object.
    TMetadataFilter filter;
    for (const TMetaObject* object : objects)
        filter.Objects.append({object->GetName()});
    database.LoadTablesAndViews(rfDetails | rfChildren, filter);
}

// Trims the text and cuts off at most one terminator, ignoring case. With the terminator ";", "
// SELECT 1; " becomes "SELECT 1", while "SELECT 1;;" keeps one semicolon. An empty terminator
// leaves the trimmed text unchanged.
QString WithoutTerminator(const QString& text, const QString& terminator) {
    QString sql = text.trimmed();
    // The editor's line breaks need not be those of the terminator.
    for (const QString& ending : {terminator, QString(terminator).remove(u'\r')}) {
        if (sql.endsWith(ending, Qt::CaseInsensitive))
            return sql.chopped(ending.size());
    }
    return sql;
}

} // namespace

TfrmMVExportDatasources::TfrmMVExportDatasources(TExportJob& job, TMetaDatabase& database, QWidget* parent)
    : TfrmTitled(LookupLangString("langObjects", "Objects"), ObjectImage(262), parent), job_(job), database_(database),
      list_(NewControl<TfrmCoreGridPresentation>("frmDatasourceList", new TExportItemsGUIController)) {
    list_->Controller().SetCollection(&job.Items);
    list_->SetMultiSelect(true);
    list_->SetEmptyText(LookupLangString("langAddTablesOrQueries", "Add the tables, views and queries to export"));
    // EditCurrentQuery casts the source to a query without a test of its own, so tables and views
    // are kept out here.
    list_->OnDoubleClick = [this](TCoreObject& item) {
        if (As<TExportItem>(&item)->IsQuery())
            EditCurrentQuery();
    };
    Client()->addWidget(list_);
    CreateActions();
    UseContextMenuFor(list_->View());

    QHBoxLayout* buttons = NewRow();
    // The buttons are made from the action list, so CreateActions has to run before this loop.
    for (TAction* action : FrameActions().Actions())
        buttons->addWidget(NewActionButton(action, this));
    // With four buttons the index is 3, so the stretch lands before the last one and sets Remove
    // apart from the others.
    buttons->insertStretch(buttons->count() - 1);
    Client()->addLayout(buttons);
}

void TfrmMVExportDatasources::CreateActions() {
    FrameActions().Add({"aAddExistingDatabaseObject",
                        LookupLangString("langAddTableOrView", "Add table or view..."),
                        [this] { AddDatabaseObjects(); },
                        {},
                        ThemeIcon("list-add"),
                        Qt::Key_Insert});
    FrameActions().Add({"aCreateQuery",
                        LookupLangString("langCreateQuery", "Create query..."),
                        [this] { CreateQuery(); },
                        {},
                        ThemeIcon("document-new"),
                        {},
                        afBeginGroup});
    FrameActions().Add({"aEditQuery", LookupLangString("langEditQuery", "Edit query..."),
                        [this] { EditCurrentQuery(); }, [this] { return CurrentItem() && CurrentItem()->IsQuery(); },
                        ThemeIcon("document-edit")});
    // Available as soon as the list has an item, even with no selection, because RemoveSelected
    // falls back to the current item and returns if there is none.
    FrameActions().Add({"aRemove", LookupLangString("langRemove", "Remove"), [this] { RemoveSelected(); },
                        [this] { return job_.Items.GetCount() > 0; }, ThemeIcon("list-remove"), Qt::Key_Delete,
                        afBeginGroup});
}

bool TfrmMVExportDatasources::IsValid() const {
    return job_.Items.HasExportableItems();
}

TExportItem* TfrmMVExportDatasources::CurrentItem() const {
    return As<TExportItem>(list_->CurrentObject());
}

// The name is checked against the items already in the job, so an item must be added before a name
// for the next one is requested.
QString TfrmMVExportDatasources::NewFileName(const QString& sourceName) const {
    return NewItemFileName(job_.Items, sourceName, job_.ExportType);
}

// On the main thread, since the grids listen to the items.
void TfrmMVExportDatasources::RetrieveColumns(const std::function<void()>& work) {
    // Callers rely on the work being finished when this returns: they pass lambdas that capture
    // local variables, and CreateQuery moves its item away right afterwards.
    GetFormManager().ExecuteWithProgress(this, LookupLangString("langRetrievingColumns", "Retrieving columns..."), work,
                                         false);
}

void TfrmMVExportDatasources::AddDatabaseObjects() {
    const std::vector<TMetaObject*> objects =
        GetDBAFormManager().RefreshSchemaObjects(database_, {TMetaTable::StaticClass(), TMetaView::StaticClass()});
    if (objects.empty())
        return;
    // Declared outside the lambda so that it spans all the additions and they count as one update
    // of the items.
    const TUpdateScope update(job_.Items);
    RetrieveColumns([&] {
        // The columns of all objects are loaded before the loop, since each item is then created
        // from its object's fields.
        LoadFieldsOf(database_, objects);
        for (TMetaObject* object : objects) {
            const QString fileName = NewFileName(object->GetDisplayName());
            job_.Items.AddFieldContainerItem(fileName, *As<TMetaFieldContainer>(object))->Encoding =
                job_.DefaultEncoding;
        }
    });
}

void TfrmMVExportDatasources::CreateQuery() {
    // The query joins the collection before the dialog opens, so a cancelled dialog has to take it
    // out again. Otherwise a query without an item would remain there.
    TMetaQuery* query = database_.GetQueries()->AddNew();
    query->MarkApplied();
    if (!EditQuery(*query)) {
        database_.GetQueries()->Remove(query);
        return;
    }
    // A query that cannot run stays in the list, without fields, so that it can be corrected.
    auto item = Create<TQueryBasedExportItem>(NewFileName(query->GetDisplayName()), *query);
    item->Encoding = job_.DefaultEncoding;
    // The fields are read before the item joins the job, so the grid receives it already complete.
    RetrieveColumns([&] { item->RefreshFields(); });
    list_->SetCurrentObject(job_.Items.Add(std::move(item)));
}

void TfrmMVExportDatasources::EditCurrentQuery() {
    // Requires a current item that is a query. The condition of the edit action and the test in
    // the double-click handler both see to that.
    TExportItem* item = CurrentItem();
    if (EditQuery(*As<TMetaQuery>(item->GetSource())))
        RetrieveColumns([item] { item->RefreshFields(); });
    // Done after a cancelled dialog too. After an accepted one the name may differ, and so may the
    // text colour, which depends on whether the item has fields.
    list_->Controller().Refresh();
}

bool TfrmMVExportDatasources::EditQuery(TMetaQuery& query) {
    // Tells the dialog whether another query already has the title. The query being edited is
    // itself in the collection, so it is left out of the comparison; otherwise it could not keep
    // its own name.
    TfmQuery dialog(this, &database_, query.GetName(), query.GetSQL(), [&](const QString& title) {
        const TMetaQuery* namesake = database_.GetQueries()->FindObject(title);
        return namesake && namesake != &query;
    });
    if (!dialog.Execute())
        return false;
    // The query is changed only after the dialog was accepted, so cancelling leaves its name and
    // SQL as they were.
    query.SetName(dialog.Title());
    query.SetSQL(WithoutTerminator(dialog.SQL(), database_.GetStatementTerminator()));
    return true;
}

void TfrmMVExportDatasources::RemoveSelected() {
    // A separate list of pointers, so removing items from the job below does not disturb the loop
    // over it.
    QList<TCoreObject*> items = list_->SelectedObjects();
    if (items.isEmpty() && CurrentItem())
        items.append(CurrentItem());
    if (items.isEmpty())
        return;
    // A single item is named in the question, while several get a general one.
    const QString question =
        items.size() > 1
            ? LookupLangString("langDoYouWantDeleteSelectedItems", "Do you really want to delete selected items?")
            : Format(LookupLangString("langDoYouWantToRemoveSomething", "Do you want to remove %s?"),
                     u'\'' + As<TExportItem>(items.first())->GetDisplayName() + u'\'');
    if (!ConfirmYesNo(question))
        return;
    const TUpdateScope update(job_.Items);
    for (TCoreObject* item : std::as_const(items))
        RemoveItem(*As<TExportItem>(item));
}

// A query goes with its last item: nothing could reach it again, and it would keep its title from being used.
void TfrmMVExportDatasources::RemoveItem(TExportItem& item) {
    // Read before the removal, after which the item may no longer exist. It is null for tables and
    // views, which stay in the database's metadata.
    TMetaObject* query = item.IsQuery() ? item.GetSource() : nullptr;
    job_.Items.Remove(&item);
    // If two items use the same query, removing the first finds the second here and keeps the
    // query; removing the second finds no other user and drops it.
    for (const TExportItem* other : job_.Items) {
        if (other->GetSource() == query)
            return;
    }
    if (query)
        database_.GetQueries()->Remove(query);
}

} // namespace morvane
