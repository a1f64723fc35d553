/*
 * Runs a statement through an opener and turns its outcome into a grid, a message, or both. Run
 * and RunPaged set up the state and meet in RunText, which starts the opener; when that finishes,
 * Done chooses between rows, a plain message and an error. Page 0 of the stack holds the results
 * and page 1 the busy panel, and the current index doubles as the busy flag. The grid frame works
 * on a dataset that the pane owns, so it is detached before that dataset is closed, replaced or
 * destroyed. In a paged run, a change in the navigator enters RunText again through Refetch.
 */
#include "tools/sql/result_pane.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "metadata/connection/dataset_opener.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/interfaces.h"
#include "metadata/scripts/sql_routines.h"
#include "platform/data/data_source.h"
#include "platform/text/format.h"
#include "tools/data/data_frame.h"
#include "tools/data/limit_navigator.h"
#include "widgets/guard.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>

namespace morvane {
namespace {

// Pixels given to the message, restored each time new rows are shown.
constexpr int kMessageHeight = 64;
// The elapsed time on the busy panel is redrawn ten times a second.
constexpr int kProgressTickMs = 100;

TExecuteMode ExecuteModeOf(TFetchMode mode) {
    switch (mode) {
    case TFetchMode::OpenOnly: return TExecuteMode::Open;
    case TFetchMode::ExecuteOnly: return TExecuteMode::Execute;
    default: return TExecuteMode::OpenOrExecute;
    }
}

} // namespace

// Divides as double so that the fraction survives: 1500 gives "1.50" and 40 gives "0.04".
// QString::number writes a dot whatever the user's locale.
QString FormatSeconds(qint64 milliseconds) {
    return QString::number(double(milliseconds) / 1000, 'f', 2);
}

// The callback of the link asks IsExecuting, which reads opener_, so the opener must exist before
// ResetDataset attaches the first dataset.
TfrmSQLResult::TfrmSQLResult(QWidget* parent, TEngConnection* connection)
    : TfrmBase(parent), connection_(connection), writes_(std::make_unique<TDataSource>()),
      writesLink_(std::make_unique<TCallbackDataLink>()), opener_(std::make_unique<TDatasetOpener>()) {
    writesLink_->SetDataSource(writes_.get());
    // A post ends the edit, and a delete changes the rows: either may have written to the connection.
    writesLink_->OnEvent = [this](TDataEvent event, int) {
        const TDataSet* rows = writes_->DataSet();
        if (rows && rows->Active() && !rows->IsEditing() && !IsExecuting() &&
            (event == TDataEvent::StateChanged || event == TDataEvent::DataSetChanged))
            Fire(OnRowsWritten);
    };
    BuildControls();
    ResetDataset();
    opener_->OnFinished = [this] { Done(); };
}

// The link is released first, so that the teardown does not report written rows. The frame is a
// child widget and outlives the members of this class, so it has to let go of the dataset here.
// The opener goes while the dataset that it works on still exists.
TfrmSQLResult::~TfrmSQLResult() {
    writesLink_->SetDataSource(nullptr);
    CloseDetails();
    if (data_)
        data_->SetDataSet(nullptr, nullptr, false, false, true);
    opener_.reset();
}

// The order of the two addWidget calls on pages_ is a contract: other methods address the results
// as page 0 and the busy panel as page 1. The data frame is missing here, because ShowData creates
// it with the first rows and puts it above the message.
void TfrmSQLResult::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    results_ = new QSplitter(Qt::Vertical);
    // Dragging the splitter cannot squeeze the rows or the message away entirely.
    results_->setChildrenCollapsible(false);

    message_ = new QWidget;
    message_->setObjectName("frmMessage");
    auto* messageLayout = new QVBoxLayout(message_);
    messageLayout->setContentsMargins(0, 2, 0, 0);
    auto* title = new QHBoxLayout;
    // A button draws its icon anew for the current scheme, where a label keeps the pixmap that it was given.
    messageImage_ = new QToolButton;
    messageImage_->setAutoRaise(true);
    messageImage_->setFocusPolicy(Qt::NoFocus);
    messageImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    messageTitle_ = new QLabel;
    messageTitle_->setObjectName("frmTitle");
    closeMessage_ = new QToolButton;
    closeMessage_->setObjectName("sbuToolClose");
    closeMessage_->setAutoRaise(true);
    closeMessage_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Connect(closeMessage_, &QToolButton::clicked, this, [this] {
        HideMessage();
        if (OnMessageClosed)
            OnMessageClosed();
    });
    title->addWidget(messageImage_);
    title->addWidget(messageTitle_, 1);
    title->addWidget(closeMessage_);
    messageLayout->addLayout(title);
    messageText_ = new QPlainTextEdit;
    messageText_->setObjectName("mmMessage");
    messageText_->setReadOnly(true);
    // A line or two of message beside the rows; the splitter gives it more on demand.
    messageText_->setMinimumHeight(messageText_->fontMetrics().height() * 2);
    messageLayout->addWidget(messageText_);
    results_->addWidget(message_);
    results_->setSizes({1000, kMessageHeight});
    pages_->addWidget(results_);

    auto* progress = new QWidget;
    auto* progressLayout = new QVBoxLayout(progress);
    progressLayout->addStretch();
    progressText_ = new QLabel;
    progressText_->setAlignment(Qt::AlignCenter);
    progressTime_ = new QLabel;
    progressTime_->setAlignment(Qt::AlignCenter);
    cancelButton_ = new QPushButton(LookupLangString("langCancel", "Cancel"));
    cancelButton_->setObjectName("buCancel");
    Connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
    progressLayout->addWidget(progressText_);
    progressLayout->addWidget(progressTime_);
    progressLayout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    pages_->addWidget(progress);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressTickMs);
    Connect(progressTimer_, &QTimer::timeout, this,
            [this] { progressTime_->setText(FormatSeconds(clock_.elapsed()) + " sec"); });
    message_->hide();
}

// The same database again is a no-op, unless its metadata could not be made the last time; then it
// is tried once more. The frame was given the bare pointer to metadata_, so it is detached before
// the assignment destroys the old object.
void TfrmSQLResult::SetSourceObject(TMetaDatabase* database) {
    if (database == sourceObject_ && (metadata_ || !database))
        return;
    MORVANE_ASSERT(!IsExecuting());
    if (data_)
        data_->SetDataSet(nullptr, nullptr, false, false, true);
    sourceObject_ = database;
    metadata_ = database ? GetDBACoreClassManager().CreateDatasetMetadata(database) : nullptr;
}

// The frame and the watching data source let go of the old dataset before the assignment destroys
// it. Parameter checking starts switched off; RunText switches it on for a statement that brings
// parameters.
void TfrmSQLResult::ResetDataset() {
    if (data_)
        data_->SetDataSet(nullptr, nullptr, false, false, true);
    writes_->SetDataSet(nullptr);
    dataset_ = std::make_unique<TEngDataset>(connection_);
    dataset_->SetParamCheck(false);
    writes_->SetDataSet(&dataset_->DataSet());
}

// A dataset is tied to its connection when it is constructed, so a new connection needs a new
// dataset. Null is accepted here, but Run and RunPaged assert that there is a connection.
void TfrmSQLResult::SetConnection(TEngConnection* connection) {
    MORVANE_ASSERT(!IsExecuting());
    connection_ = connection;
    ResetDataset();
}

// A run has two phases: the opener works on the statement, then the frame fills the grid, when the
// opener may already be idle. Both count, so a new run cannot start over a grid that is still
// being filled.
bool TfrmSQLResult::IsExecuting() const {
    return opener_->IsBusy() || fetching_;
}

// May be called while the panel is already up, as when a run is repeated; it then just restates
// the text and the button. The time is cleared so that the seconds of an earlier run do not linger
// until the first tick.
void TfrmSQLResult::StartProgress(const QString& text, bool canCancel) {
    progressText_->setText(text);
    cancelButton_->setVisible(canCancel);
    cancelButton_->setEnabled(canCancel);
    progressTime_->clear();
    pages_->setCurrentIndex(1);
    progressTimer_->start();
    setCursor(Qt::BusyCursor);
}

void TfrmSQLResult::StopProgress() {
    progressTimer_->stop();
    pages_->setCurrentIndex(0);
    unsetCursor();
}

// The mode counts only for a query without out parameters. For example, isQuery with OpenOnly and
// one out parameter still ends up as ExecuteOnly.
void TfrmSQLResult::Run(const QString& statement, bool isQuery, bool background, TFetchMode mode, bool readOnly,
                        const std::vector<TQueryParam>* params) {
    MORVANE_ASSERT(connection_ && !IsExecuting());
    messageText_->clear();
    // Out values come back only from a statement that is executed.
    const bool returnsValues = params && std::ranges::any_of(*params, &TQueryParam::IsOutput);
    fetchMode_ = isQuery && !returnsValues ? mode : TFetchMode::ExecuteOnly;
    readOnly_ = readOnly;
    statement_ = statement;
    background_ = background;
    // Without a container, ShowData hands no navigator to the frame, and Done does not try its
    // repeats without filter or order.
    container_ = nullptr;
    EnsureConnected();
    RunText(statement, params);
}

// Connect blocks the caller, so the panel offers no Cancel. On failure, Fail has already taken the
// panel down when the exception leaves, and the exception keeps Run and RunPaged from reaching
// RunText.
void TfrmSQLResult::EnsureConnected() {
    if (connection_->IsConnected())
        return;
    StartProgress(LookupLangString("langConnecting", "Connecting..."), false);
    try {
        connection_->Connect();
    } catch (const std::exception& error) {
        Fail({}, ErrorMessage(error));
        throw;
    }
    StopProgress();
}

namespace {

/// -1 when the container gives no count statement, or the count cannot be read.
qint64 CountRows(TEngConnection& connection, const IDataContainer& container, const QString& where) {
    const QString count = container.GetRowCountStatement();
    if (count.isEmpty())
        return -1;
    // The filter is appended as text, so the container's count statement must not carry a WHERE of
    // its own: "SELECT COUNT(*) FROM t" and the filter "a = 1" give "SELECT COUNT(*) FROM t WHERE
    // a = 1".
    const QString sql = where.isEmpty() ? count : count + " WHERE " + where;
    try {
        bool ok = false;
        // A value that is not a whole number leaves ok false and gives -1; a plain 0 would pass
        // for an empty table.
        const qint64 count = connection.QueryValue(sql).toLongLong(&ok);
        return ok ? count : -1;
    } catch (const std::exception&) {
        // Paging goes on without a total.
        return -1;
    }
}

} // namespace

// The container is kept by address and read again by Refetch and Done, so it must outlive the run
// and the paging that follows it. The address also decides whether this is the same object read
// again.
void TfrmSQLResult::RunPaged(const IDataContainer& container, int limitCount, bool selectAll, bool background,
                             bool readOnly) {
    MORVANE_ASSERT(connection_ && !IsExecuting());
    messageText_->clear();
    fetchMode_ = TFetchMode::OpenOrExecute;
    readOnly_ = readOnly;
    background_ = background;
    container_ = &container;
    EnsureConnected();
    // The same object read again keeps the filter that the user chose, and counts the rows that pass it.
    const bool same = navigator_ && navigator_->GetContainer() == &container;
    const qint64 count = CountRows(*connection_, container, same ? navigator_->GetWhere() : QString());
    // With selectAll, a count of 5000 makes one page of 5000 rows, capped at INT_MAX. A count of 0
    // or -1 falls back to limitCount, since neither is a usable page size.
    const int pageSize = selectAll && count > 0 ? int(std::min<qint64>(count, INT_MAX)) : limitCount;
    // Groups cover every row, so the same object read again (Refresh) reads them all again.
    const bool grouped = same && data_ && data_->HasGroups();
    if (navigator_) {
        navigator_->Setup(&container, count, pageSize);
        if (grouped)
            navigator_->KeepFetchingAll();
    } else {
        navigator_ = std::make_unique<TDataLimitNavigator>(&container, pageSize, count);
        // Set after construction, so building the navigator does not start a run. Later changes
        // come through here, whether the user turns a page or Done drops a filter that the server
        // refused.
        navigator_->OnChange = [this](TDataLimitNavigator&) { Refetch(); };
    }
    countedWhere_ = navigator_->GetWhere();
    statement_ = navigator_->GetSQL();
    RunText(statement_, nullptr);
}

// The total is counted again only when the filter differs from the one counted last, so turning a
// page costs no count statement. The count runs before the rows are read, on the caller's thread;
// if it fails, the navigator gets -1 as its total.
void TfrmSQLResult::Refetch() {
    messageText_->clear();
    Fire(OnBeforeRefetch);
    if (container_ && navigator_->GetWhere() != countedWhere_) {
        // Paging moves through the rows that pass the filter.
        countedWhere_ = navigator_->GetWhere();
        navigator_->SetRecordCount(CountRows(*connection_, *container_, countedWhere_));
    }
    statement_ = navigator_->GetSQL();
    RunText(statement_, nullptr);
}

// The common tail of plain runs, paged runs and refetches. It works from the outside in: details,
// frame, dataset, then the old error, so that nothing still shows or refers to the rows when the
// dataset is closed.
void TfrmSQLResult::RunText(const QString& text, const std::vector<TQueryParam>* params) {
    // The rows that the details refer to are about to go.
    CloseDetails();
    StartProgress(LookupLangString("langRetrievingData", "Retrieving data..."), true);
    HideMessage();
    if (data_) {
        data_->hide();
        data_->SetDataSet(nullptr, nullptr, false, false, true);
    }
    if (dataset_->IsActive())
        dataset_->Close();
    dataset_->ClearError();
    // Set before the text, while the values follow it, because the parameters are looked up by
    // name in what SetSQL leaves in the dataset.
    dataset_->SetParamCheck(params && !params->empty());
    dataset_->SetSQL(text);
    if (params) {
        for (const TQueryParam& param : *params) {
            dataset_->DataSet().ParamByName(param.Name) = param.Value;
            // Goes through all the parameters rather than stopping at the first match, so a name
            // that occurs more than once, or in another case, gets the direction in each place.
            // ShowOutValues later picks the parameters by this direction.
            for (TQueryParam& own : dataset_->DataSet().Params())
                if (own.Name.compare(param.Name, Qt::CaseInsensitive) == 0)
                    own.Direction = param.Direction;
        }
    }
    // Started last, so connecting, counting and closing the old rows do not count as time of the
    // statement.
    clock_.start();
    opener_->Open(*dataset_, ExecuteModeOf(fetchMode_), background_);
}

// While the grid fills and the opener is idle, only the filling is stopped. Otherwise the request
// goes to the opener, and the disabled button prevents a second one; the panel stays up until Done
// ends the run.
void TfrmSQLResult::Cancel() {
    if (fetching_ && data_ && !opener_->IsBusy()) {
        data_->CancelFetch();
        return;
    }
    if (!IsExecuting())
        return;
    progressText_->setText(LookupLangString("langQueryCanceling", "Canceling query..."));
    cancelButton_->setEnabled(false);
    opener_->Cancel();
}

void TfrmSQLResult::Stop() {
    if (fetching_ && data_)
        data_->CancelFetch();
    opener_->Stop();
}

void TfrmSQLResult::Done() {
    // Read before ShowData, so the reported time covers the statement and not the filling of the
    // grid.
    elapsedMs_ = clock_.elapsed();
    // A cancelled statement fails with the driver's interruption, which is no error of the user's statement.
    if (dataset_->HasError() && !opener_->WasCancelled()) {
        if (container_ && navigator_ && !navigator_->GetWhere().isEmpty()) {
            // The server cannot filter by that value or column (a text in a number's column, a column gone since):
            // all the rows come again, below the reason.
            const QString error = dataset_->ErrorText();
            // The error is copied beforehand, because this call leads through Refetch to RunText,
            // which clears the dataset's error. The message has to come afterwards, because
            // Refetch empties the message text. There is no StopProgress on this path: the
            // repeated run ends the busy panel itself.
            navigator_->SetFilter({}, {});
            ShowMessage(error, true);
            return;
        }
        if (container_ && navigator_ && !navigator_->GetOrder().empty()) {
            // The server cannot sort by that column (it may have gone since): the rows come in the table's own
            // order, below the reason.
            const QString error = dataset_->ErrorText();
            // Reached once no filter is left. A statement with both a filter and an order can thus
            // run three times, first without the filter and then without the order, before Fail
            // reports it.
            navigator_->SetOrder({});
            ShowMessage(error, true);
            return;
        }
        Fail(statement_, dataset_->ErrorText());
        return;
    }
    // A cancelled statement takes the message branch even when it has fields, so a partial result
    // is not put in the grid.
    if (dataset_->HasFields() && !opener_->WasCancelled()) {
        try {
            ShowData();
        } catch (const std::exception& error) {
            Fail(statement_, ErrorMessage(error));
            return;
        }
    } else {
        ShowMessageOnly();
    }
    // Comes after ShowData, so that the busy panel and its Cancel button cover the filling of the
    // grid. The result message also has to wait for it, as its row count comes from the filled
    // frame.
    StopProgress();
    const QString message = ResultMessage();
    ShowMessage(message, false);
    ShowOutValues();
    // A cancelled statement ends here too, with the cancel text as its message, and not in
    // OnError.
    if (OnExecuted)
        OnExecuted(statement_, message);
}

// Each value becomes a line of its own, such as "total = 42". A null is written as NULL, which
// keeps it apart from an empty text. With QuietInfo set, ShowMessage drops these lines.
void TfrmSQLResult::ShowOutValues() {
    if (opener_->WasCancelled())
        return;
    for (const TQueryParam& param : dataset_->DataSet().Params()) {
        if (param.IsOutput())
            ShowMessage(Format(LookupLangString("langParameterValue", "%s = %s"), param.Name,
                               param.Value.IsNull() ? QString("NULL") : param.Value.ToText()),
                        false);
    }
}

void TfrmSQLResult::FailBeforeRun(const QString& statement, const QString& message) {
    // Fail appends to the text that is there, so what the last run left has to go first.
    messageText_->clear();
    Fail(statement, message);
}

// Does not clear the message, so an error after a repeated run stands below the reason for the
// repeat. OnError comes last and finds the busy panel gone and the error on display.
void TfrmSQLResult::Fail(const QString& statement, const QString& message) {
    StopProgress();
    ShowMessageOnly();
    ShowError(message);
    if (OnError)
        OnError(statement, message);
}

// The frame is made with the first rows and then kept. Its handlers are bound before the first
// SetDataSet, so that the first filling already reports its start and end.
void TfrmSQLResult::ShowData() {
    if (!data_) {
        data_ = CreateFrame<TfrmData>();
        data_->setObjectName("DataFrame");
        results_->insertWidget(0, data_);
        // Room that the pane gains goes to the rows; the message keeps its own height.
        results_->setStretchFactor(0, 1);
        results_->setStretchFactor(1, 0);
        BindFeedback();
        BindFrameEvents();
    }
    // The grid offers to import only where someone takes the command.
    data_->SetDataSet(dataset_.get(), sourceObject_, true, bool(OnImportData) || bool(OnImportFromClipboard),
                      readOnly_ || !CanEditDataset(*dataset_), container_ ? navigator_.get() : nullptr, metadata_.get(),
                      container_);
    data_->show();
    closeMessage_->show();
    // A pane 400 pixels high gives 336 to the rows and 64 to the message. The lower bound keeps
    // the first size from falling below 64, or even below zero, in a very low pane.
    results_->setSizes({std::max(height() - kMessageHeight, kMessageHeight), kMessageHeight});
}

// fetching_ changes whether or not the busy panel is up; IsExecuting and Cancel rely on it.
void TfrmSQLResult::BindFeedback() {
    // The texts change only while the busy panel is up; loading is cancelled by the same button.
    const auto busy = [this] { return pages_->currentIndex() == 1; };
    data_->OnBeforeBind = [this, busy](TfrmData&) {
        fetching_ = true;
        if (busy()) {
            progressText_->setText(LookupLangString("langFetchingData", "Fetching data"));
            cancelButton_->setVisible(true);
            cancelButton_->setEnabled(true);
        }
    };
    data_->OnAfterBind = [this, busy](TfrmData&) {
        fetching_ = false;
        if (busy()) {
            progressText_->setText(LookupLangString("langPreparingView", "Preparing view..."));
            cancelButton_->hide();
        }
    };
}

// The lambdas hold a reference to the pane's member, not a copy of its handler, so a handler
// assigned after the frame was made is still called.
void TfrmSQLResult::BindFrameEvents() {
    const auto forward = [](const std::function<void()>& event) { return [&event](TfrmData&) { Fire(event); }; };
    data_->OnBeforeViewStyleChange = forward(OnBeforeViewStyleChange);
    data_->OnAfterViewStyleChange = forward(OnAfterViewStyleChange);
    data_->OnImportData = forward(OnImportData);
    data_->OnImportFromClipboard = forward(OnImportFromClipboard);
    data_->OnCreatePrimaryKey = [this](TfrmData&) { Fire(OnNoPrimaryKeyLink, 0); };
}

void TfrmSQLResult::ExportData(const QString& defaultName) {
    if (data_)
        data_->ExportData(defaultName);
}

void TfrmSQLResult::PrintData() {
    if (data_)
        data_->PrintData();
}

void TfrmSQLResult::DataInput() {
    if (data_)
        data_->ShowDataInputForm();
}

void TfrmSQLResult::GetDump(TNvObject* source) {
    if (data_)
        data_->GetSQLDump(source);
}

void TfrmSQLResult::SaveLayout(const QString& key) const {
    if (data_)
        data_->StoreLayout(key);
}

void TfrmSQLResult::RestoreLayout(const QString& key) {
    if (data_)
        data_->RestoreLayout(key);
}

QString TfrmSQLResult::GetFilterText() const {
    return data_ ? data_->GetFilterAsSQL() : QString();
}

void TfrmSQLResult::AttachDatasetEvents() {
    if (data_)
        data_->HookDataSetEvents();
}

void TfrmSQLResult::DetachDatasetEvents() {
    if (data_)
        data_->UnhookDataSetEvents();
}

void TfrmSQLResult::SetPrimaryKeyWarning(bool on) {
    if (data_)
        data_->SetCheckPrimaryKey(on);
}

TfrmcxGrid* TfrmSQLResult::GetDataGrid() const {
    return data_ ? &data_->GetGrid() : nullptr;
}

// An empty list just closes what was open. The datasets open one after another on the caller's
// thread, and the scope guard takes the busy panel down on a failure as well.
void TfrmSQLResult::OpenDetails(const QList<TMasterDetailItem>& items) {
    CloseDetails();
    if (items.isEmpty())
        return;
    MORVANE_ASSERT(dataset_->IsActive() && data_);
    StartProgress({}, false);
    const auto stop = qScopeGuard([this] { StopProgress(); });
    for (const TMasterDetailItem& item : items) {
        progressText_->setText(
            Format(LookupLangString("langRetrievingObjects", "Retrieving %s..."), item.DetailTableName));
        auto detail = std::make_unique<TEngDataset>(connection_);
        detail->SetParamCheck(false);
        detail->SetSQL(item.DetailSelect);
        detail->Open();
        if (detail->HasError())
            throw EError(detail->ErrorText());
        try {
            data_->AddDetailDataset(detail.get(), item.DetailTableName, item.DetailFields, item.KeyFields,
                                    item.MasterFields);
        } catch (...) {
            // The frame must not keep a recordset that goes with this one.
            try {
                data_->RemoveDetailDataset(detail.get());
            } catch (const EError&) {
                // It never took it.
            }
            throw;
        }
        // Kept only once the frame has taken it: details_ owns the recordset, and the frame works
        // with the bare pointer.
        details_.push_back(std::move(detail));
    }
}

// Removes each recordset from the frame before destroying it, the last one first. A busy panel
// that is already up belongs to the caller and is left alone.
void TfrmSQLResult::CloseDetails() {
    if (details_.empty())
        return;
    const bool busy = pages_->currentIndex() == 1;
    if (!busy)
        StartProgress(LookupLangString("langClosingDetails", "Closing details"), false);
    while (!details_.empty()) {
        if (data_)
            data_->RemoveDetailDataset(details_.back().get());
        details_.pop_back();
    }
    if (!busy)
        StopProgress();
}

// The pane takes the focus first and keeps it when neither rows nor message are visible.
void TfrmSQLResult::SetFocus() {
    setFocus();
    if (IsGridVisible())
        data_->setFocus();
    else if (IsMessageVisible())
        messageText_->setFocus();
}

QString TfrmSQLResult::ProgressText() const {
    return pages_->currentIndex() == 1 ? progressText_->text() : QString();
}

// The close button goes as well, since closing the message would leave the pane blank.
void TfrmSQLResult::ShowMessageOnly() {
    if (data_)
        data_->hide();
    closeMessage_->hide();
}

// The text accumulates while title and icon follow the latest message: after a refused filter, the
// error stays on top and the title turns to Information once the rows arrive. A suppressed
// information text leaves messageIsError_ unchanged.
void TfrmSQLResult::ShowMessage(const QString& text, bool isError) {
    if (QuietInfo && !isError)
        return;
    messageIsError_ = isError;
    messageTitle_->setText(isError ? LookupLangString("langError", "Error")
                                   : LookupLangString("langInformation", "Information"));
    messageImage_->setIcon(ObjectImage(isError ? 142 : 143));
    message_->show();
    if (messageText_->toPlainText().isEmpty())
        messageText_->setPlainText(text);
    else
        messageText_->appendPlainText(text);
}

// The text stays and MessageText still returns it; the runs clear it separately.
void TfrmSQLResult::HideMessage() {
    message_->hide();
}

QString TfrmSQLResult::MessageText() const {
    return messageText_->toPlainText();
}

// Asks relative to the pane, so a message in a pane on a hidden tab still counts as visible, but
// not one behind the busy panel.
bool TfrmSQLResult::IsMessageVisible() const {
    return message_->isVisibleTo(this);
}

bool TfrmSQLResult::IsGridVisible() const {
    return data_ && data_->isVisibleTo(this);
}

bool TfrmSQLResult::IsEditable() const {
    return HasData() && data_ && !data_->GetReadOnly();
}

// Gives 0 while a statement runs, because RunText has detached the frame from its dataset.
qint64 TfrmSQLResult::RecordCount() const {
    return data_ && data_->GetDataset() ? data_->GetRecordCount() : 0;
}

// Cancellation is tested first, because a cancelled dataset may still have fields. Without fields,
// a negative count means that no number is known and gives the plain completion text; 1 takes the
// singular, 0 or 5 the plural.
QString TfrmSQLResult::ResultMessage() {
    const double seconds = double(elapsedMs_) / 1000;
    if (opener_->WasCancelled())
        return LookupLangString("langFetchCanceled", "Data fetch canceled");
    if (!dataset_->HasFields()) {
        const qint64 affected = dataset_->RowsAffected();
        if (affected < 0)
            return LookupLangString("langCommandCompletedSuccessfully", "The command(s) completed successfully.");
        return affected == 1
                   ? Format(LookupLangString("langQueryOKOneRow", "Query OK, %d row affected (%2f sec)"), affected,
                            seconds)
                   : Format(LookupLangString("langQueryOK", "Query OK, %d rows affected (%2f sec)"), affected, seconds);
    }
    if (RecordCount() <= 0)
        return Format(LookupLangString("langEmptySet", "Empty set (%2f sec)"), seconds);
    return RecordCount() == 1
               ? Format(LookupLangString("langRowFetched", "%d row fetched (%2f sec)"), RecordCount(), seconds)
               : Format(LookupLangString("langRowsFetched", "%d rows fetched (%2f sec)"), RecordCount(), seconds);
}

} // namespace morvane
