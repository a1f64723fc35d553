/*
 * Shows the results of a statement or table in a grid, with tabs for further recordsets, a bar for
 * paging, hint panels and a status line. SetDataSet is the entry: it lets the old dataset go,
 * chooses simple or full mode, binds the grid and then brings sorting and filtering into line with
 * the paging. With a limited page the grid's sort, filter and group requests become new fetches
 * through limitNavigator_; otherwise the grid does them itself. Many methods read the simple mode,
 * the read-only flag and the current tab, so the order of steps in SetDataSet matters.
 */
#include "tools/data/data_frame.h"

#include "core/data/dataset_routines.h"
#include "gui/common/messages.h"
#include "gui/frames/info_panel.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/grids/data_grid/popup_grid.h"
#include "gui/grids/display_formats.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/database.h"
#include "metadata/objects/interfaces.h"
#include "metadata/objects/meta_object.h"
#include "metadata/tables/index.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/system/registry.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/data/grid_settings.h"
#include "tools/data/limit_navigator.h"
#include "widgets/guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace morvane {
namespace {

// Appended directly to the layout key, by RestoreLayout and StoreLayout alike.
constexpr char kInlineImagesSuffix[] = "InlineImages";

// Gives the live options and not a copy: what the links of the hint panels write here is read by
// later calls.
TDBAGrids& GridOptions() {
    return *GetDBAOptions().GetDBAProperties()->DBAGrids();
}

// Wraps a hint panel with a small gap below. The wrapper starts hidden, and it is the wrapper that
// the update methods show and hide.
QWidget* PanelAround(TfrmModernInfoPanel* panel) {
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(panel);
    frame->hide();
    return frame;
}

} // namespace

// Builds the widgets, connects the grid's callbacks and creates the actions last, because their
// handlers and buttons need the grid and the navigator bar.
TfrmData::TfrmData(QWidget* parent)
    : TfrmBase(parent), grid_(new TfrmcxGrid), tabs_(new QTabBar), navigator_(new QToolBar), viewStyle_(new QComboBox),
      pagingBar_(new QWidget), nullMetadata_(std::make_unique<TEngDatasetMetadata>()) {
    statusLink_ = std::make_unique<TCallbackDataLink>();
    statusLink_->OnEvent = [this](TDataEvent event, int) {
        // After UnhookDataSetEvents the link has no dataset, and there is nothing to report.
        if (event != TDataEvent::ActiveChanged || !statusLink_->DataSet())
            return;
        if (statusLink_->DataSet()->Active())
            ShowPagingStatus(limitNavigator_);
        else
            status_[0]->setText("(" + tr("Empty") + ")");
    };
    // The pointer is set to an empty metadata object here and again by SetDataSet when none is
    // given, so the other methods use it without a null check.
    metadata_ = nullMetadata_.get();
    // The order gives the band numbers that ClassifyColumn uses: 0 for the fixed band, 1 for the
    // default one.
    bands_.Add("fixed", true, false);
    bands_.Add("default", false, true);
    for (QLabel*& panel : status_)
        panel = new QLabel;

    simpleHint_ = new TfrmModernInfoPanel(
        tr("The grid has been switched to the simple mode because of the query returned more than %1 rows (you can "
           "customize this number in the <link>Options</link> dialog). Filtering, sorting and grouping features are "
           "not enabled in this mode.<br><br>Other actions:<br><link>Switch to full mode now</link> | <link>Always "
           "use full mode</link> | <link>Dismiss this message</link>")
            .arg(GridOptions().MaxRowCountForFullMode));
    simpleHintPanel_ = PanelAround(simpleHint_);
    simpleHint_->OnLinkClick = [this](int link, const QString&) {
        // Links are numbered by their place in the text: Options is 0, switching now 1, always
        // full mode 2, dismissing 3. A changed or translated text must keep that order.
        switch (link) {
        case 0: Configure(); break;
        case 1: SwitchToFullMode(); break;
        case 2:
            // Stored as an option, so UpdateGridMode will not choose the simple mode for later
            // datasets either; the call after it changes the present one.
            GridOptions().AllwaysUseFullMode = true;
            SwitchToFullMode();
            break;
        case 3:
            GridOptions().DisplaySimpleModeNotification = false;
            UpdateSimpleModeHint();
            break;
        default: break;
        }
    };
    noKeyWarning_ = new TfrmModernInfoPanel(
        tr("This table does not have a primary key defined. To be able to edit its data, you need to create the "
           "appropriate constraint.<br><br><link>Create primary key constraint now</link> | <link>Do not show this "
           "message again</link>"));
    noKeyPanel_ = PanelAround(noKeyWarning_);
    noKeyWarning_->OnLinkClick = [this](int link, const QString&) {
        if (link == 0)
            Fire(OnCreatePrimaryKey, *this);
        else
            GridOptions().DisplayNoPrimaryKeyNotification = false;
        // Evaluated after both links: the host may have created a key in its handler, or the
        // option has just been switched off.
        UpdateNoPrimaryKeyWarning();
    };

    viewStyle_->addItems({tr("Table"), tr("Card")});
    viewStyle_->setAccessibleName(tr("View style"));
    // Only a choice made in the box arrives here and notifies the host; SetViewStyle blocks the
    // signal when it sets the box itself.
    Connect(viewStyle_, &QComboBox::currentIndexChanged, this, [this](int index) {
        MORVANE_ASSERT(index == 0 || index == 1);
        SetViewStyle(index == 1, true);
    });
    tabs_->setDocumentMode(true);
    tabs_->hide();
    // The limit and the total belong to the page navigator, so after a change of tab only the
    // fetched count is shown.
    Connect(tabs_, &QTabBar::currentChanged, this, [this] {
        BindCurrentRecordset();
        ShowPagingStatus(nullptr);
    });

    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    navigator_->setIconSize({16, 16});
    barLayout->addWidget(navigator_);
    auto* pagingLayout = new QHBoxLayout(pagingBar_);
    pagingLayout->setContentsMargins(0, 0, 0, 0);
    pagingBar_->hide();
    barLayout->addWidget(pagingBar_, 1);
    barLayout->addStretch();
    barLayout->addWidget(viewStyle_);

    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    for (QLabel* panel : status_)
        status->addWidget(panel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(simpleHintPanel_);
    layout->addWidget(noKeyPanel_);
    layout->addWidget(bar);
    layout->addWidget(grid_, 1);
    layout->addWidget(status);

    grid_->SetBands(&bands_);
    // Column setup and the three gestures that open a cell, double click, Enter and the button,
    // all come back to this frame's own methods.
    grid_->OnColumnInfo = [this](TField& field, TColumnInfo& column) { ClassifyColumn(field, column); };
    grid_->OnCellDoubleClick = [this](TField& field) { OpenCellEditor(field); };
    grid_->OnEnterInBrowse = [this](TField& field) { OpenCellEditor(field); };
    grid_->OnCellButtonClick = [this](TField& field) { OpenCellEditor(field); };
    grid_->OnPopupRequest = [this](TField& field) { return GetLookupPopup(field); };
    // A popup left by Escape or a click elsewhere never answers, so its fields are let go here.
    grid_->OnPopupClosed = [this] {
        for (const auto& lookup : lookups_)
            for (const TField* key : lookup->Fields)
                grid_->UnregisterPopupField(*key);
    };
    // Ctrl+Shift+C copies the cell only while the grid has the focus: elsewhere the keys belong to others.
    grid_->OnGridEnter = [this] {
        if (TAction* copy = FrameActions().Find("aCopyCellValue"))
            copy->setShortcut(QKeySequence("Ctrl+Shift+C"));
    };
    grid_->OnGridLeave = [this] {
        if (TAction* copy = FrameActions().Find("aCopyCellValue"))
            copy->setShortcut({});
    };
    // Keeps the window alive during a long fetch. Events handled here may reach the frame in the
    // middle of the fetch; the destructor sets cancelled_, and the false returned then tells the
    // grid to stop.
    grid_->OnFetchProgress = [this] {
        QCoreApplication::processEvents();
        return !cancelled_;
    };
    UseContextMenuFor(grid_);
    UseContextMenuFor(&grid_->TableView());
    CreateActions();
}

// The order matters: the status link is cut first so that it hears nothing of the teardown, the
// drop-down is closed before the lookups behind it are freed, and the grid lets go of the dataset
// last. The dataset itself is not deleted here.
TfrmData::~TfrmData() {
    UnhookDataSetEvents();
    cancelled_ = true;
    grid_->CloseDropDown();
    lookups_.clear();
    grid_->SetDataSet(nullptr);
}

// Replaces the dataset shown, or clears the frame when given null. For the dataset already shown,
// only the export and import flags are taken over; the other arguments are ignored.
void TfrmData::SetDataSet(TEngDataset* dataset, TMetaDatabase* database, bool exportAvailable, bool importAvailable,
                          bool readOnly, ILimitNavigator* limitNavigator, TEngDatasetMetadata* metadata,
                          const IDataContainer* sourceObject) {
    exportAvailable_ = exportAvailable;
    importAvailable_ = importAvailable;
    if (dataset == dataset_ && dataset)
        return;
    // The caller opens the dataset first: the row count, the fields and the further results are
    // read from it below.
    MORVANE_ASSERT(!dataset || dataset->IsActive());
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    database_ = database;
    sourceObject_ = sourceObject;
    metadata_ = metadata ? metadata : nullMetadata_.get();
    limitNavigator_ = limitNavigator;
    // The paging widget is made with the first navigator and then kept. Once it exists, a null
    // navigator is passed on too, so that it does not hold on to the old one.
    if (limitNavigator || paging_) {
        if (!paging_) {
            paging_ = new TfrmLimitNavigator(limitNavigator);
            // Pending edits are posted before the page changes, since the step fetches other rows.
            // RunGuarded's result is handed back to the paging widget.
            paging_->BeforeStep = [this] { return RunGuarded([this] { PostPending(); }); };
            pagingBar_->layout()->addWidget(paging_);
        }
        paging_->SetNavigator(limitNavigator);
        paging_->Refresh();
    }
    // A navigator alone is not enough: without a source object that supports paged selects the bar
    // stays hidden.
    pagingBar_->setVisible(limitNavigator && sourceObject && sourceObject->SupportsPagedSelect());
    // The lookups, the status link and the grid let go of the old dataset while dataset_ still
    // points to it.
    if (dataset_) {
        FreeLookupsOf(&dataset_->DataSet());
        UnhookDataSetEvents();
        grid_->SetDataSet(nullptr);
    }
    // The bookmark holds the old dataset's address, so it must not outlive the change.
    bookmark_.reset();
    dataset_ = dataset;
    if (dataset_) {
        // Comes first because it settles the simple mode: FillRecordsetTabs reads further results
        // only in full mode, and it also binds the grid. The display formats are set before that
        // binding.
        UpdateGridMode();
        HookDataSetEvents();
        ApplyDisplayFormats(&dataset_->DataSet());
        FillRecordsetTabs();
        ShowPagingStatus(limitNavigator);
        UpdateReadOnly(readOnly);
    }
    // Runs after the grid is bound, because it compares the grid's dataset and looks fields up
    // among its columns.
    FollowPageOrder();
    UpdateNoPrimaryKeyWarning();
    UpdateSimpleModeHint();
}

// Decides who sorts, filters and groups. While a page of the main dataset is shown, the grid's
// requests are turned into new fetches; in the other cases the grid works on the rows it has.
// Either way the order and filter known to the navigator are shown again.
void TfrmData::FollowPageOrder() {
    const bool paged = dataset_ && limitNavigator_ && limitNavigator_->CanOrder() && !IsSimpleMode() &&
                       grid_->GetDataSet() == &dataset_->DataSet();
    const std::vector<TPageOrder> order = limitNavigator_ ? limitNavigator_->GetOrder() : std::vector<TPageOrder>();
    TfrmcxGrid::TSortKeys keys;
    // Tie-break columns were added by SortPages and not chosen by the user, so they are not shown
    // as sorted. A field without a column gives -1 and is left out as well.
    for (const TPageOrder& column : order)
        if (const int index = column.TieBreak ? -1 : grid_->Model().ColumnOfField(column.FieldName); index >= 0)
            keys.emplace_back(index, column.Order);
    const TFilterGroup filter = limitNavigator_ ? limitNavigator_->GetFilter() : TFilterGroup();
    if (!paged) {
        // All the rows are here (or the grid reads only those in view): the grid sorts and filters them itself.
        grid_->OnSortRequest = nullptr;
        grid_->OnFilterRequest = nullptr;
        grid_->ShowFetchedOrder({});
        // The sort handler is cleared by now, so these calls sort within the grid and do not ask
        // for another fetch. The first key starts the order, and the later ones are added to it.
        for (size_t key = 0; key < keys.size() && grid_->GetDataSet(); ++key)
            grid_->SortByColumn(keys[key].first, keys[key].second, key > 0);
        grid_->OnGroupRequest = nullptr;
        if (grid_->GetDataSet() && !filter.IsEmpty())
            grid_->ShowFetchedFilter(filter);
        // Must come after the group handler is cleared: otherwise grouping would ask for all rows
        // once more.
        GroupWhenAllRowsAreHere();
        return;
    }
    // Each handler runs guarded, because posting or fetching may throw inside a callback of the
    // grid.
    grid_->OnGroupRequest = [this](int column) { RunGuarded([&] { GroupAllRows(column); }); };
    grid_->OnSortRequest = [this](const TfrmcxGrid::TSortKeys& wanted) { RunGuarded([&] { SortPages(wanted); }); };
    grid_->OnFilterRequest = [this](const TFilterGroup& wanted) { RunGuarded([&] { FilterPages(wanted); }); };
    grid_->ShowFetchedOrder(keys);
    grid_->ShowFetchedFilter(filter);
}

// Groups by a column while only a page is loaded, by fetching all rows. The request survives the
// fetch in pendingGroup_, and GroupWhenAllRowsAreHere carries it out when FollowPageOrder next
// finds the rows unpaged. A column without a field is ignored.
void TfrmData::GroupAllRows(int column) {
    const int index = grid_->Model().FieldIndex(column);
    if (index < 0)
        return;
    // The field's name is kept and not the column's number, which may differ after the new fetch.
    pendingGroup_ = dataset_->DataSet().Field(index).FieldName();
    // Keeps UpdateGridMode from choosing the simple mode for the larger result, and lets the
    // status line say why all rows were read.
    readForGroups_ = true;
    // The page shows the group at once, so that a layout that the host keeps over the fetch holds it too.
    const auto request = std::exchange(grid_->OnGroupRequest, nullptr);
    // With the handler taken off, this call groups the page at once and does not lead back into
    // this method; the handler is put back right after.
    grid_->GroupByColumn(column);
    grid_->OnGroupRequest = request;
    // What was typed is posted first: the rows are fetched anew.
    PostPending();
    limitNavigator_->FetchAll();
}

// The pending name is taken out as it is read, so a request is carried out once. It is also
// dropped when the grid has no dataset.
void TfrmData::GroupWhenAllRowsAreHere() {
    const QString field = std::exchange(pendingGroup_, QString());
    if (field.isEmpty() || !grid_->GetDataSet())
        return;
    grid_->GroupByColumn(grid_->Model().ColumnOfField(field));
    ShowPagingStatus(limitNavigator_);
}

// Writes a value as a literal for the server. Text is quoted by the database's own rules, with the
// enclosing quotes added here; NULL, numbers and values without a database take the grid's form.
QString TfrmData::StatementLiteral(const TValue& value) const {
    if (value.IsNull() || value.IsNumber() || !database_)
        return FilterLiteral(value);
    return '\'' + database_->QuoteStringLiteral(value.ToText()) + '\'';
}

// Filters on the server in place of the grid. With the case option on, a text column NAME compared
// with 'Abc' is written as LOWER of the quoted name against LOWER('Abc'), while a numeric column
// stays as it is.
void TfrmData::FilterPages(const TFilterGroup& filter) {
    // The grid compares the texts that it holds without case where the option says so; a server may not (the
    // built-in database does not), so both sides go to lower case there.
    const bool ignoreCase = GridOptions().FilterCaseInsensitive;
    // A name that the dataset does not have counts as not being text, and so stays without LOWER.
    const auto isText = [this](const QString& name) {
        const TField* field = dataset_ ? dataset_->DataSet().FindField(name) : nullptr;
        return field && (IsStringType(field->DataType()) || IsMemoType(field->DataType()));
    };
    const auto name = [&](const QString& field) {
        return ignoreCase && isText(field) ? "LOWER(" + QuotedName(field) + ')' : QuotedName(field);
    };
    const auto literal = [&](const TValue& value) {
        const QString text = StatementLiteral(value);
        return ignoreCase && value.Kind() == TValueKind::Text ? "LOWER(" + text + ')' : text;
    };
    // An empty filter gives an empty condition, which is still passed on below and so replaces the
    // former one. The filter itself goes along with the text, because FollowPageOrder reads it
    // back from the navigator to show it.
    const QString where = filter.IsEmpty() ? QString() : FilterGroupSQL(filter, name, literal);
    // What was typed is posted first: the rows are fetched anew.
    PostPending();
    limitNavigator_->SetFilter(filter, where);
}

// Without a database there are no quoting rules to apply, and the name is used as it stands.
QString TfrmData::QuotedName(const QString& name) const {
    return database_ ? database_->QuoteNamePart(name) : name;
}

// Finds the fields that tell rows apart, for SortPages: the primary key, else the first usable
// unique index. The list is empty when there is no source object or no such key.
QStringList TfrmData::RowKeyFields() const {
    if (!sourceObject_)
        return {};
    if (QStringList key = sourceObject_->GetPrimaryKeyFieldNames(); !key.isEmpty())
        return key;
    const auto* indexed = dynamic_cast<const IIndexContainer*>(sourceObject_);
    if (!indexed || !indexed->GetIndexes())
        return {};
    for (TMetaIndex* index : indexed->GetIndexes()->Items<TMetaIndex>()) {
        // An index that is being dropped cannot be relied on, and one that is not unique would
        // leave equal rows.
        if (!(index->IsUnique() || index->IsUniqueConstraint() || index->IsPrimaryKey()) || index->IsDropping())
            continue;
        // The database tree reads a table's indexes without their columns.
        if (index->GetParts()->IsEmpty() && !index->IsNew())
            index->RefreshChildren();
        // An index that still names no columns is passed over, and the next one is tried.
        if (QStringList names = index->GetParts()->GetNames(); !names.isEmpty())
            return names;
    }
    return {};
}

// Sorts on the server, so that the order runs through all pages. Sorting by CITY on a table with
// the key ID asks for CITY, then ID as a tie-break; sorting by ID adds nothing, since the key is
// there already, whatever its case.
void TfrmData::SortPages(const TfrmcxGrid::TSortKeys& keys) {
    std::vector<TPageOrder> order;
    for (const auto& [column, direction] : keys) {
        // A column with no field behind it cannot be named in the statement and is left out.
        const int index = grid_->Model().FieldIndex(column);
        if (index < 0)
            continue;
        const QString name = dataset_->DataSet().Field(index).FieldName();
        order.push_back({name, QuotedName(name), direction});
    }
    // Rows with equal values come in any order, and a page cut between them would show some twice and others
    // never: the row's key decides among them.
    if (!order.empty())
        for (const QString& name : RowKeyFields())
            if (std::ranges::none_of(order, [&](const TPageOrder& each) {
                    return each.FieldName.compare(name, Qt::CaseInsensitive) == 0;
                }))
                order.push_back({name, QuotedName(name), Qt::AscendingOrder, true});
    // What was typed is posted first: the rows are fetched anew.
    PostPending();
    // With no keys the order is empty, without tie-breaks, and replaces the former order.
    limitNavigator_->SetOrder(order);
}

// The user's formats are applied only when the default ones are switched off; otherwise the fields
// are left alone.
void TfrmData::ApplyDisplayFormats(TDataSet* dataSet) const {
    const TDBAGrids& options = GridOptions();
    if (!options.UseDefaultFormats)
        ApplyDataSetDisplayFormats(dataSet, {options.IntFormat, options.FloatFormat, options.DateTimeFormat,
                                             options.DateFormat, options.TimeFormat});
}

// The link hangs on the grid's data source and not on the dataset, so it follows the recordset
// that the grid is showing.
void TfrmData::HookDataSetEvents() {
    if (dataset_)
        statusLink_->SetDataSource(&grid_->GetDataSource());
}

void TfrmData::UnhookDataSetEvents() {
    statusLink_->SetDataSource(nullptr);
}

// Makes one tab for each recordset when there is more than one, and binds the grid in every case.
// With a single result there are no tabs and the tab bar stays hidden.
void TfrmData::FillRecordsetTabs() {
    try {
        // Further results come after the last row of the first: in simple mode reading them would read all rows.
        if (!IsSimpleMode())
            dataset_->FetchAdditionalRecordsets();
        const auto& more = dataset_->AdditionalRecordsets();
        if (!more.empty()) {
            // The first tab added becomes the current one and would bind the grid before the
            // others exist.
            const QSignalBlocker blocker(tabs_);
            // Runs one past the number of further results, because the main one has a tab too: two
            // further results give Recordset 1 to 3.
            for (size_t tab = 0; tab <= more.size(); ++tab)
                tabs_->addTab(tr("Recordset %1").arg(tabs_->count() + 1));
        }
    } catch (...) {
        // When the further results fail, the first is still shown, and the error then goes on to
        // the caller.
        BindCurrentRecordset();
        throw;
    }
    tabs_->setVisible(tabs_->count() > 0);
    BindCurrentRecordset();
}

TDataSet* TfrmData::GetCurrentRecordset() const {
    if (!dataset_)
        return nullptr;
    const int tab = tabs_->currentIndex();
    // The index is -1 without tabs and 0 for the main result, and both mean the main dataset. Tab
    // 2 is the second further recordset, at index 1.
    if (tab <= 0)
        return &dataset_->DataSet();
    return dataset_->AdditionalRecordsets().at(tab - 1).get();
}

// Puts the current tab's recordset into the grid. The host hears of the start and the end in
// pairs, also when binding throws, so what it does before can be undone after.
void TfrmData::BindCurrentRecordset() {
    TDataSet* recordset = GetCurrentRecordset();
    // Cleared before the fetch that binding may start, which OnFetchProgress would otherwise stop.
    cancelled_ = false;
    Fire(OnBeforeBind, *this);
    try {
        if (recordset && recordset != grid_->GetDataSet())
            grid_->SetDataSet(recordset);
    } catch (...) {
        Fire(OnAfterBind, *this);
        throw;
    }
    Fire(OnAfterBind, *this);
}

qint64 TfrmData::GetRecordCount() const {
    // A grid in simple mode counts what it has read, so that counting does not read the rest.
    if (!dataset_)
        return 0;
    TDataSet* recordset = GetCurrentRecordset();
    return grid_->IsGridMode() ? recordset->FetchedCount() : recordset->RecordCount();
}

// Writes the fetched count and, when the navigator knows a total above zero, the total after it:
// 100 fetched of 2500 reads as 100/2500. Null stands for a recordset without paging.
void TfrmData::ShowPagingStatus(ILimitNavigator* navigator) {
    const qint64 total = navigator ? navigator->GetRecordCount() : 0;
    QString records = tr("Records fetched: %1").arg(GetRecordCount());
    if (total > 0)
        records += "/" + QString::number(total);
    status_[0]->setText(records);
    const bool limited = navigator && navigator->IsLimited();
    // A limited page ends the state of having read everything for grouping; only a result without
    // a limit keeps the note in the last panel.
    readForGroups_ = readForGroups_ && !limited;
    status_[3]->setText(limited          ? LimitText(navigator->GetLimit(), navigator->GetOffset())
                        : readForGroups_ ? tr("All rows are read to group them")
                                         : QString());
}

bool TfrmData::HasGroups() const {
    return !grid_->Model().GroupKeys().empty();
}

QString TfrmData::StatusText(int panel) const {
    return status_[panel]->text();
}

// Chooses between simple and full mode for the main dataset. It must run before the grid is bound
// and before the further results are fetched, since both depend on the mode.
void TfrmData::UpdateGridMode() {
    TDataSet& data = dataset_->DataSet();
    // PeekRecord counts from zero: with a limit of 1000, asking for 1000 looks for the 1001st
    // record, and finding none means that the limit holds.
    const int most = GridOptions().MaxRowCountForFullMode;
    // One record past the limit tells enough; the rest is read only as the view needs it.
    const bool over = data.PeekRecord(most) != nullptr;
    // Every row was read because the user asked to group them, which the simple mode cannot.
    const bool grouping = readForGroups_ && limitNavigator_ && !limitNavigator_->IsLimited();
    // The simple mode needs all of this at once: too many rows, no option for full mode and no
    // grouping under way. The options are applied after it, because the filter row depends on the
    // mode.
    grid_->SetGridMode(!GridOptions().AllwaysUseFullMode && over && !grouping);
    ApplyGridOptions();
    UpdateSimpleModeHint();
}

bool TfrmData::IsSimpleMode() const {
    return grid_->IsGridMode();
}

// Lets the grid hold all rows, which may read the rest of them, so progress is shown. The progress
// is stopped on the error path too, before the error goes on.
void TfrmData::SwitchToFullMode() {
    if (!IsSimpleMode())
        return;
    GetFormManager().StartProgress(this, tr("Switching to full mode..."));
    try {
        grid_->SetGridMode(false);
        ApplyGridOptions();
    } catch (...) {
        GetFormManager().StopProgress();
        throw;
    }
    GetFormManager().StopProgress();
    UpdateSimpleModeHint();
    // The count changes its meaning with the mode: it was the rows fetched and is now the
    // dataset's record count.
    ShowPagingStatus(limitNavigator_);
}

// To be called after a change of the option, the mode or the view style, because the hint depends
// on all three.
void TfrmData::UpdateSimpleModeHint() {
    simpleHintPanel_->setVisible(GridOptions().DisplaySimpleModeNotification && !IsCardView() && IsSimpleMode());
}

// Asks for the panel's own hidden flag, so the answer is right even while the frame itself is not
// on the screen.
bool TfrmData::IsSimpleModeHintShown() const {
    return !simpleHintPanel_->isHidden();
}

bool TfrmData::IsNoPrimaryKeyWarningShown() const {
    return !noKeyPanel_->isHidden();
}

void TfrmData::SetCheckPrimaryKey(bool on) {
    checkPrimaryKey_ = on;
    UpdateNoPrimaryKeyWarning();
}

// A key counts only when at least one of its columns is in the result; without a dataset the
// answer is no.
bool TfrmData::HasPrimaryKeyColumn() const {
    if (!dataset_)
        return false;
    for (int index = 0; index < dataset_->GetFieldCount(); ++index)
        if (metadata_->IsInPrimaryKey(dataset_->GetField(index)))
            return true;
    return false;
}

// The warning appears only where the host has asked for the check through SetCheckPrimaryKey, and
// never without a dataset.
void TfrmData::UpdateNoPrimaryKeyWarning() {
    noKeyPanel_->setVisible(GridOptions().DisplayNoPrimaryKeyNotification && checkPrimaryKey_ && dataset_ &&
                            !HasPrimaryKeyColumn());
}

// Takes the state over to the grid, the dataset and the actions.
void TfrmData::SetReadOnly(bool readOnly) {
    if (readOnly != readOnly_) {
        readOnly_ = readOnly;
        grid_->SetReadOnly(readOnly);
    }
    // The BLOB command stays in a read-only frame as a viewer, so its caption changes with the
    // state.
    if (TAction* edit = FrameActions().Find("aEditBlob"))
        edit->setText(readOnly ? tr("&View BLOB...") : tr("&Edit BLOB..."));
    // Done even when the flag has not changed, because the dataset may be a new one that has not
    // been told yet.
    if (dataset_)
        dataset_->SetEditable(!readOnly);
    for (const char* name : {"aInsert", "aDelete", "aEdit", "aPost", "aCancel"})
        if (TAction* action = FrameActions().Find(name))
            action->setVisible(!readOnly);
}

// Any one of three reasons makes the frame read-only: the caller's wish, a statement without FROM,
// or a dataset that cannot be modified. The text is put in upper case to match the keyword, and a
// negative position means that it was not found.
void TfrmData::UpdateReadOnly(bool readOnly) {
    // A statement that reads no table, as a SELECT of constants, has nothing that an edit could be written to.
    const bool noTable = FindNameInDefinition(dataset_->GetSQL().toUpper(), "FROM", database_, true) < 0;
    SetReadOnly(readOnly || noTable || !dataset_->CanModify());
}

bool TfrmData::IsCardView() const {
    return grid_->IsCardView();
}

// Switches between table and card. With notify set, the host is told before and after, and the
// second call comes also when the change fails.
void TfrmData::SetViewStyle(bool card, bool notify) {
    if (card == IsCardView())
        return;
    TWaitCursor wait;
    if (notify)
        Fire(OnBeforeViewStyleChange, *this);
    try {
        grid_->SetCardView(card);
        // The box is brought into line when the change comes from code, without its own signal
        // arriving back here.
        const QSignalBlocker blocker(viewStyle_);
        viewStyle_->setCurrentIndex(card ? 1 : 0);
        grid_->ApplyBestFit();
        // Applied after the switch, because the group box and the footer are shown only in the
        // table view.
        ApplyGridOptions();
    } catch (...) {
        if (notify)
            Fire(OnAfterViewStyleChange, *this);
        throw;
    }
    if (notify)
        Fire(OnAfterViewStyleChange, *this);
    UpdateSimpleModeHint();
}

void TfrmData::ApplySettings() {
    TfrmBase::ApplySettings();
    ApplyGridOptions();
    UpdateSimpleModeHint();
    UpdateNoPrimaryKeyWarning();
    // From here on ClassifyColumn gives text columns their button.
    settingsApplied_ = true;
}

// Brings the grid into line with the options, the view style and the mode, so it has to follow a
// change of any of them. The filter row is off in simple mode, where filtering is not available.
void TfrmData::ApplyGridOptions() {
    const TDBAGrids& options = GridOptions();
    const bool table = !IsCardView();
    grid_->SetFilterRowVisible(options.FilterRowVisible && !IsSimpleMode());
    grid_->SetFilterRowApplyImmediately(options.FilterRowApplyImmediate);
    grid_->SetFilterBoxTop(options.FilterBoxTopPosition);
    grid_->SetShowGroupBox(options.ShowGroupBox && table);
    grid_->SetShowFooter(options.ShowFooter && table);
    ApplyDataGridSettings(*grid_);
}

void TfrmData::ApplyDataGridSettings(TfrmcxGrid& grid) const {
    ApplyGridSettings(grid);
}

// Options are applied first, so that the stored layout overrides them. An empty key clears the
// lookups' key as well and leaves the inline images alone.
void TfrmData::RestoreLayout(const QString& key) {
    ApplyGridOptions();
    grid_->RestoreLayout(key);
    storageKey_ = key;
    for (const auto& lookup : lookups_)
        lookup->StorageKey = key;
    if (key.isEmpty())
        return;
    // The stored list replaces the present one; the two are not merged.
    inlineImages_.clear();
    const TRegistryKey images(key + kInlineImagesSuffix);
    for (const QString& name : images.KeyNames()) {
        const TRegistryKey item = images.SubKey(name);
        if (!name.startsWith("InlineImageField", Qt::CaseInsensitive))
            continue;
        // The stored number is brought into 0 to 3 before the cast, so that 9, for example, is
        // read as 3 and not as a mode that does not exist.
        inlineImages_.push_back({item.ReadString("FieldName"),
                                 TImageFitMode(std::clamp(item.ReadInteger("FitMode"), 0, 3)),
                                 item.ReadInteger("RowHeight")});
    }
    ApplyInlineImages();
}

// The counterpart of RestoreLayout: saves the popups' layouts, the grid's own and the inline
// images. With an empty key nothing is written.
void TfrmData::StoreLayout(const QString& key) const {
    if (key.isEmpty())
        return;
    for (const auto& lookup : lookups_)
        lookup->StorePopupLayout(key);
    grid_->StoreLayout(key);
    const TRegistryKey images(key + kInlineImagesSuffix);
    // Removed first, because the entries are numbered from zero again: going from three images to
    // one would otherwise leave two old entries to be restored.
    images.Delete();
    images.Create();
    for (size_t index = 0; index < inlineImages_.size(); ++index) {
        // Gives InlineImageField000, InlineImageField001 and so on. RestoreLayout recognises the
        // entries by this prefix, so both must change together.
        const TRegistryKey item = images.SubKey(QString("InlineImageField%1").arg(index, 3, 10, QChar(u'0')));
        item.Create();
        item.WriteInteger("FitMode", int(inlineImages_[index].FitMode));
        item.WriteString("FieldName", inlineImages_[index].FieldName);
        item.WriteInteger("RowHeight", inlineImages_[index].RowHeight);
    }
}

// Switches one column's images on or off. The old entry is removed first, without regard to case,
// so a field has at most one; a column switched off becomes an ordinary BLOB column again.
void TfrmData::SetInlineImage(const QString& fieldName, bool on, TImageFitMode fitMode, int rowHeight) {
    std::erase_if(inlineImages_, [&](const TInlineImageInfo& info) {
        return info.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    if (on)
        inlineImages_.push_back({fieldName, fitMode, rowHeight});
    if (TColumnInfo* column = grid_->Columns().Find(fieldName))
        column->EditorKind = on ? TEditorKind::InlineImage : TEditorKind::Blob;
    ApplyInlineImages();
    // The height just chosen holds, though another column's images asked for more.
    if (on)
        grid_->SetDataRowHeight(rowHeight);
}

// Carries the list over to the columns and the row height. The rows share one height, so the
// largest wins: 40 and 96 give 96, and an empty list gives 0.
void TfrmData::ApplyInlineImages() {
    int height = 0;
    for (const TInlineImageInfo& info : inlineImages_) {
        if (TColumnInfo* column = grid_->Columns().Find(info.FieldName)) {
            column->EditorKind = TEditorKind::InlineImage;
            column->FitMode = info.FitMode;
        }
        // Entries whose field is not in the present result count too.
        height = std::max(height, info.RowHeight);
    }
    // The infos were changed in place above, so the grid has to be told to apply them again.
    grid_->ReapplyColumnInfos();
    grid_->SetDataRowHeight(height);
    grid_->SetDataRowSizing(!inlineImages_.empty());
}

// Adds a detail level under the main dataset, which must be active. The entry is stored first, so
// that the count numbers the level from 1: caption Orders with key ORDER_ID becomes "&1 Orders
// (ORDER_ID)". Caption and key go into one arg call, so a percent sign with a number inside the
// caption is not replaced.
void TfrmData::AddDetailDataset(TEngDataset* dataset, const QString& caption, const QString& detailKeyFields,
                                const QString& /*keyFields*/, const QString& masterKeyFields) {
    MORVANE_ASSERT(dataset_ && dataset_->IsActive());
    details_.emplace_back(dataset, caption);
    ApplyDisplayFormats(&dataset->DataSet());
    grid_->AddDetailLevel(&dataset->DataSet(),
                          QString("&%1 %2 (%3)").arg(details_.size()).arg(caption, detailKeyFields), masterKeyFields,
                          detailKeyFields);
}

// The dataset must have been added before. The grid drops the level first, then the lookups of its
// fields are freed, and the entry goes last.
void TfrmData::RemoveDetailDataset(TEngDataset* dataset) {
    const auto found = std::ranges::find(details_, dataset, &std::pair<TEngDataset*, QString>::first);
    MORVANE_ASSERT(found != details_.end());
    grid_->RemoveLevel(&dataset->DataSet());
    FreeLookupsOf(&dataset->DataSet());
    details_.erase(found);
}

// Finds the owner of a dataset by its address. The further recordsets belong to the main dataset,
// and lookups are searched as well. Null means that the dataset is foreign to this frame, which
// ClassifyColumn and OpenCellEditor assert against.
TEngDataset* TfrmData::FindEngDataset(const TDataSet& dataSet) const {
    if (dataset_) {
        if (&dataset_->DataSet() == &dataSet)
            return dataset_;
        for (const auto& recordset : dataset_->AdditionalRecordsets())
            if (recordset.get() == &dataSet)
                return dataset_;
    }
    for (const auto& [detail, caption] : details_)
        if (&detail->DataSet() == &dataSet)
            return detail;
    for (const auto& lookup : lookups_)
        if (lookup->Dataset && &lookup->Dataset->DataSet() == &dataSet)
            return lookup->Dataset.get();
    return nullptr;
}

// Proposes a name for exports and dumps. The source object's name counts only while the main level
// has the focus; after that comes the first table of the statement, where SALES.ORDERS gives
// ORDERS, and at last the word data.
QString TfrmData::GetDefaultName() const {
    if (const auto* object = dynamic_cast<const TMetaObject*>(sourceObject_);
        object && !object->GetName().isEmpty() && grid_->IsMainDataSetFocused())
        return object->GetName();
    // The table without its owner, as a file name wants it.
    const QString table = dataset_ ? dataset_->GetFirstTableName().section(u'.', -1) : QString();
    return table.trimmed().isEmpty() ? "data" : table;
}

} // namespace morvane
