/*
 * Shows an object's rows in a result pane made on demand, and carries out the commands on them.
 * Open prepares the object's details, gets a pane for its database and runs the select, paged
 * where the object supports it. Imports and a new primary key end in the same call, so that the
 * grid shows the changed state. Pane and connection belong to one database and are released when
 * an object of another one is opened. The pane's callbacks act on the object opened last, and the
 * grid's columns are stored and restored under a key that the owner supplies.
 */
#include "object_editors/editors/data_page.h"

#include "core/localization/localizer.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/progress/operation_progress.h"
#include "gui/progress/progress_frames.h"
#include "import/clipboard_import.h"
#include "import/strategies/connection_database.h"
#include "metadata/connection/connection_manager.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "metadata/objects/meta_object.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/scripts/sql_routines.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "settings/option_groups/dba_settings.h"
#include "sqltext/extract/extract_imp.h"
#include "sqltext/format/sql_formatter.h"
#include "tools/data/data_frame.h"
#include "tools/sql/result_pane.h"
#include "widgets/guard.h"

#include <QLayout>

namespace morvane {
namespace {

// Null for an object that has no rows to offer, which the callers use as their test.
const IDataContainer* DataOf(const TMetaObject& object) {
    return dynamic_cast<const IDataContainer*>(&object);
}

// Null when there is no pane, no grid in it or no action of that name, so the result has to be
// tested.
TAction* FrameAction(const TfrmSQLResult* pane, const char* name) {
    return pane && pane->DataFrame() ? pane->DataFrame()->FrameActions().Find(name) : nullptr;
}

} // namespace

// The key is taken as a function and asked for at each save and load, so it follows the owner's
// current state and is not fixed at construction.
TObjectDataPage::TObjectDataPage(QWidget& page, std::function<QString()> layoutKey)
    : page_(page), layoutKey_(std::move(layoutKey)) {}

TObjectDataPage::~TObjectDataPage() {
    Release();
}

// A pane that was let go in the middle of a run still counts until its run has returned, even if a
// new pane, or none, has taken its place.
bool TObjectDataPage::IsExecuting() const {
    return (pane_ && pane_->IsExecuting()) || (returning_ && returning_->IsExecuting());
}

bool TObjectDataPage::IsOpen() const {
    return pane_ && pane_->IsDataActive();
}

// Reuses the pane as long as the database stays the same, and otherwise releases it and makes
// another. Throws when no pane can be made, which Open catches.
TfrmSQLResult& TObjectDataPage::EnsurePane(TMetaDatabase& database, bool quietInfo) {
    if (pane_ && database_ != &database)
        Release();
    if (!pane_) {
        TConnectionManager& manager = database.GetHost()->GetConnectionManager();
        TLogicalConnection* logical = &manager.MainConnection();
        // ownConnection_ is set only when the page gets a connection of its own. It stays null
        // with the host's main connection, and by that Release knows there is nothing to give
        // back.
        if (!GetDBAFormManager().GetConnectionMode(*database.GetHost()))
            logical = ownConnection_ = &manager.NewConnection();
        TEngConnection& connection = logical->Connection();
        // Changes made through the page are committed statement by statement. This is set on the
        // main connection too when that is the one in use.
        connection.SetAutoCommit(true);
        pane_ = GetFormManager().GetBehaviourManager().CreateResultPane(&page_, &database, &connection);
        if (!pane_)
            throw EError("No result pane can be made for the data page");
        pane_->setObjectName("paResults");
        page_.layout()->addWidget(pane_);
        pane_->SetSourceObject(&database);
        // A refetch can replace the grid's columns, so their layout is stored before it and
        // restored by OnExecuted after it.
        pane_->OnBeforeRefetch = [this] { SaveGridLayout(); };
        // Bound before the first rows are shown, since the grid offers its import commands only where the pane
        // has someone to take them.
        pane_->OnBeforeViewStyleChange = [this] { SaveGridLayout(); };
        pane_->OnAfterViewStyleChange = [this] { LoadGridLayout(); };
        // The callbacks go through object_ and do not capture the object, because one pane serves
        // many openings and the object may be another one by then.
        pane_->OnImportData = [this] {
            if (object_ && pane_->DataFrame())
                ImportData(*object_, pane_->DataFrame());
        };
        pane_->OnImportFromClipboard = [this] {
            if (object_ && pane_->DataFrame())
                ImportFromClipboard(*object_, pane_->DataFrame());
        };
        pane_->OnNoPrimaryKeyLink = [this](int) {
            if (object_)
                CreatePrimaryKey(*object_);
        };
        // Comes after a run, when the grid exists and its warning and layout can be set. OnOpened
        // is called only if rows are active, so a run that brought none is not reported as an
        // opening.
        pane_->OnExecuted = [this](const QString&, const QString&) {
            SetPrimaryKeyWarning();
            LoadGridLayout();
            if (OnOpened && IsOpen())
                OnOpened();
        };
        database_ = &database;
    }
    // Set on each call and not only for a new pane, since the same pane may show a table first and
    // a routine next.
    pane_->QuietInfo = quietInfo;
    return *pane_;
}

// Does nothing without a pane, so it can be called repeatedly. Posting the row being edited and
// saving the layout both need the grid, so they come before the pane is let go.
void TObjectDataPage::Release() {
    if (!pane_)
        return;
    if (TfrmData* frame = pane_->DataFrame())
        RunGuarded([frame] { frame->PostPending(); });
    SaveGridLayout();
    // A pane that is still returning from a stopped run goes with the page.
    if (pane_->IsExecuting()) {
        pane_->hide();
        returning_ = pane_;
    } else
        delete pane_;
    pane_ = nullptr;
    // Only a connection the page made itself is given back. The database leads to its manager, so
    // database_ is cleared last.
    if (ownConnection_ && database_)
        database_->GetHost()->GetConnectionManager().ReleaseConnection(*ownConnection_);
    ownConnection_ = nullptr;
    database_ = nullptr;
}

// The flag is written in both cases, because the pane is reused: after a table without a key,
// opening a view has to switch the warning off again.
void TObjectDataPage::SetPrimaryKeyWarning() {
    TfrmData* frame = pane_ ? pane_->DataFrame() : nullptr;
    if (!frame)
        return;
    // A table without a primary key is told of it, with the offer to make one.
    const IDataContainer* data = object_ ? DataOf(*object_) : nullptr;
    frame->SetCheckPrimaryKey(dynamic_cast<TMetaTable*>(object_) && data && data->GetPrimaryKeyFieldNames().isEmpty());
}

// Without a pane, or with the user's option for saving columns off, nothing is stored.
void TObjectDataPage::SaveGridLayout() const {
    if (GetDBAProperties().Grids()->SaveColumns() && pane_ && pane_->DataFrame())
        pane_->DataFrame()->StoreLayout(layoutKey_());
}

void TObjectDataPage::LoadGridLayout() const {
    if (GetDBAProperties().Grids()->SaveColumns() && pane_ && pane_->DataFrame())
        pane_->DataFrame()->RestoreLayout(layoutKey_());
}

// An object without rows, without a database or not meant to be shown is passed over, and the page
// keeps what it had. Errors do not reach the caller, who has to ask IsOpen for the outcome.
void TObjectDataPage::Open(TMetaObject& object, bool objectChanging) {
    const IDataContainer* data = DataOf(object);
    TMetaDatabase* database = object.GetDatabase();
    if (!data || !database || !GetFormManager().GetBehaviourManager().CanShowData(object))
        return;
    // Set before the run, since OnExecuted reads it to decide on the primary key warning.
    object_ = &object;
    try {
        if (auto* routine = dynamic_cast<IParameterContainer*>(&object))
            routine->RefreshParameters(rfDetails);
        // The pane is quiet for an object that is merely read, and reports as usual for one that
        // is executed, such as a routine.
        TfrmSQLResult& pane = EnsurePane(*database, !object.CanExecute());
        // The grid still holds the columns of the previous run here. While the window is changing
        // objects the key may already be that of the new object, and saving would store the old
        // columns under it.
        if (!objectChanging)
            SaveGridLayout();
        // Fields are read only if the list is empty; a list that is already filled is used as it
        // is.
        if (auto* fields = dynamic_cast<IFieldContainer*>(&object);
            fields && fields->GetFields() && fields->GetFields()->GetCount() == 0)
            GetFormManager().GetBehaviourManager().RefreshDetails(*fields->GetFields());
        const bool background = database->GetHost()->GetExecutionOption();
        const bool readOnly = !data->IsDataEditable();
        const auto& grids = *GetDBAProperties().DBAGrids();
        // A paged run gets the container itself and the user's row limit, so that it can ask for
        // rows in portions. Otherwise one statement selects them all.
        if (data->SupportsPagedSelect())
            pane.RunPaged(*data, grids.LimitCount, grids.SelectAll, background, readOnly);
        else
            pane.Run(data->GetSelectAllStatement(), true, background, TFetchMode::OpenOrExecute, readOnly);
    } catch (const std::exception&) {
        // The pane shows what went wrong; the page stays without rows.
    }
}

void TObjectDataPage::ExportData(const TMetaObject& object) const {
    if (IsOpen() && GetDBAFormManager().CanExportDataSet()) {
        TDataSet& rows = pane_->Dataset().DataSet();
        // The grid's cursor may stand on any row, and an export begun there would miss those
        // before it.
        rows.First();
        GetDBAFormManager().ExportDataSet(rows, {object.GetName(), pane_->RecordCount(), {}, {}});
    }
}

void TObjectDataPage::GetDump(TMetaObject& object) const {
    if (IsOpen() && GetDBAFormManager().CanDumpDataSet()) {
        TDataSet& rows = pane_->Dataset().DataSet();
        rows.First();
        GetDBAFormManager().DumpDataSet(rows, {object.GetName(), object.GetDatabase(), &object, pane_->RecordCount()});
    }
}

void TObjectDataPage::ShowDataInput(QWidget*) const {
    // The grid has its own command for this, and triggering it has no effect while it is disabled
    // there.
    if (TAction* action = FrameAction(pane_, "aDataInput"))
        action->trigger();
}

void TObjectDataPage::PrintData() const {
    if (TAction* action = FrameAction(pane_, "aPrintData"))
        action->trigger();
}

// False when no rows are open, the object cannot take an import, or the import was not carried
// out. Only a completed one opens the rows again.
bool TObjectDataPage::ImportData(TMetaObject& object, QWidget* owner) {
    const IDataContainer* data = DataOf(object);
    if (!IsOpen() || !data || !GetDBAFormManager().CanImportData())
        return false;
    const TDBAProfileDirs* dirs = GetDBAFormManager().GetProfileDirs(object.GetDatabase());
    TImportDataRequest request;
    request.Owner = owner;
    request.Database = object.GetDatabase();
    request.InitialFolder = dirs ? dirs->ImportDir : QString();
    request.TargetName = object.GetDisplayNameFor(npQualified);
    // Without a statement that empties the target, the import cannot offer to empty it.
    request.TargetIsEmpty = false;
    request.Container = &object;
    request.Connection = pane_->Connection();
    if (!GetDBAFormManager().ImportData(request))
        return false;
    Open(object, false);
    return true;
}

void TObjectDataPage::ImportFromClipboard(TMetaObject& object, QWidget* owner) {
    if (!IsOpen() || !pane_->Connection())
        return;
    TEngConnection& connection = *pane_->Connection();
    const std::unique_ptr<TExtractImp> writer = GetDBACoreClassManager().CreateExtractImp(&connection);
    // As statements spell it: a name that is a keyword, or holds a blank, is quoted.
    const QString table = object.GetDisplayNameFor(npQualified);
    TConnectionImportDatabase target(connection);
    TImportTargetColumns columns = ReadTargetColumns(connection, table);
    // Each target column is matched by its own name: a column ID gets the map value ID.
    for (TImportTargetColumn& column : columns)
        column.MapValue = column.Name;
    // The target and the writer are declared before the operation, so they are still there for as
    // long as it lives.
    TImportFromClipboardOperation operation({target, *writer, table}, std::move(columns));
    TfrmProgress progress;
    operation.OnRowProgress = [&progress](qint64, qint64 total) {
        progress.SetProgressRange(total);
        progress.SetCaption(LookupLangString("langImporting", "Importing..."));
    };
    operation.OnError = [](const QString& text) {
        ShowErrorMessage(text);
        return true;
    };
    progress.SetCaption(LookupLangString("langPreparing", "Preparing..."));
    TfmOperationProgress(owner, progress, operation, {.CanCancel = true}).Run();
    // Done whatever the outcome: the connection commits each statement, so rows written before a
    // cancel or an error are in the table already.
    Open(object, false);
}

bool TObjectDataPage::HasReferencingKeys(const TMetaObject& object) {
    const auto* table = dynamic_cast<const TMetaTable*>(&object);
    return table && table->GetReferences() && !table->GetReferences()->IsEmpty();
}

// Builds one detail set for each foreign key that points at this table. A table that refers to it
// by two keys therefore appears twice, each time linked by other columns.
void TObjectDataPage::ShowDetails(TMetaObject& object) {
    auto* table = dynamic_cast<TMetaTable*>(&object);
    if (!table || !pane_ || !pane_->DataFrame() || !IsOpen() || !HasReferencingKeys(object))
        return;
    TMasterDetailItems items;
    for (TMetaForeignKeyReference* reference : table->GetReferences()->Items<TMetaForeignKeyReference>()) {
        TMetaForeignKey* key = reference->GetForeignKey();
        TMetaTable* referencing = key ? key->GetTable() : nullptr;
        // A key without a table or columns gives nothing to link by.
        if (!referencing || key->GetParts()->IsEmpty())
            continue;
        if (referencing->GetFields() && referencing->GetFields()->IsEmpty())
            GetFormManager().GetBehaviourManager().RefreshDetails(*referencing->GetFields());
        // The names are joined in key order and must pair up by position with MasterFields. A key
        // on ORDER_ID and LINE gives ORDER_ID;LINE here, and the two columns it refers to are
        // listed there in the same order.
        const QString columns = key->GetParts()->GetItemNamesText(false, ";");
        items.append({.DetailTableName = referencing->GetFullName(),
                      .DetailSelect = referencing->GetSelectAllStatement() + " ORDER BY " + key->GetColumnsText(true),
                      .DetailFields = columns,
                      .KeyFields = columns,
                      .MasterFields = key->GetParts()->GetPairedNames(false).join(';')});
    }
    try {
        pane_->OpenDetails(items);
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what());
    }
}

void TObjectDataPage::CloseDetails() {
    if (pane_)
        pane_->CloseDetails();
}

bool TObjectDataPage::HasDetails() const {
    return pane_ && pane_->HasRecordsets();
}

// True only if an index was really created; giving up the creation leaves the page as it was.
bool TObjectDataPage::CreatePrimaryKey(TMetaObject& object) {
    auto* table = dynamic_cast<TMetaTable*>(&object);
    if (!table || !table->GetIndexes())
        return false;
    TDBAFormManager& forms = GetDBAFormManager();
    TMetaObject* index =
        forms.CreateNewObject(*table, table->GetIndexes()->GetItemClass(), nullptr, [](TMetaObject& created) {
            if (auto* key = dynamic_cast<TMetaIndex*>(&created))
                key->SetKindFlags(true, false, false);
        });
    if (!index)
        return false;
    TBehaviourManager& behaviour = forms.GetBehaviourManager();
    // Indexes and fields are read again before the rows are opened, because the run decides anew
    // on the warning from the table's key fields and would otherwise not see the new key.
    behaviour.RefreshDetails(*table->GetIndexes());
    if (TMetaFields* fields = table->GetFields())
        behaviour.RefreshDetails(*fields);
    Open(object, false);
    return true;
}

QString TObjectDataPage::GetGeneratedQuery(const TMetaObject& object) const {
    const IDataContainer* data = DataOf(object);
    if (!IsOpen() || !data || !data->CanGenerateQuery())
        return {};
    const TMetaDatabase* database = object.GetDatabase();
    const QString terminator = database ? database->GetStatementTerminator() : QString(";");
    QString text = data->GetSelectAllStatement();
    // The terminator has to go before the filter is added, or the filter would stand behind the
    // end of the statement. SELECT * FROM T; with the filter WHERE A = 1 becomes SELECT * FROM T,
    // a line break and WHERE A = 1.
    ExcludeTrailingText(text, terminator);
    if (pane_->DataFrame())
        if (const QString filter = pane_->DataFrame()->GetFilterAsSQL(); !filter.isEmpty())
            text += "\r\n" + filter;
    return TrimLineBreaks(FormatSQLOrKeep(text, terminator));
}

} // namespace morvane
