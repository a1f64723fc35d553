#include "tools/sql/sql_edit_frame.h"

#include "tools/sql/call_parameters.h"

#include "core/localization/localizer.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/form_manager.h"
#include "metadata/connection/connection_errors.h"
#include "metadata/connection/connection_manager.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "platform/errors.h"
#include "platform/text/format.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"
#include "tools/sql/sql_tools.h"
#include "tools/sql/tab_captions.h"
#include "widgets/guard.h"

#include <QScopeGuard>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace morvane {
namespace {

constexpr int kDefaultResultHeight = 68;
// Lines of text that the editor keeps above the results, however tall they were made.
constexpr int kEditorLines = 4;
const char* const kImageProperty = "resultImage";

void ShowAlreadyExecuting() {
    ShowInfoMessage(LookupLangString("langAlreadyExecuted", "The query execution is already in progress."));
}

} // namespace

TfrmSQLEditor::TfrmSQLEditor(QWidget* parent, bool autoCommit) : TfrmBase(parent), autoCommit_(autoCommit) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName("spResult");
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_);
    editor_ = CreateFrame<TfrmEdit>(splitter_);
    editor_->SetCodeFoldingAllowed(false);
    editor_->SetCodeFolding(false);
    editor_->SetCodeSnippetsEnabled(true);
    editor_->SetChangeMarkersEnabled(true);
    editor_->GetChangeNotifier().Add(this, [this](QObject*) { textChangedSinceRun_ = true; });
    splitter_->addWidget(editor_);
    results_ = new QTabWidget;
    results_->setObjectName("pcResult");
    results_->setTabBarAutoHide(true);
    results_->setDocumentMode(true);
    results_->hide();
    splitter_->addWidget(results_);
    // Room that the window gains goes mostly to the rows.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 2);
    Connect(results_, &QTabWidget::currentChanged, this, [this] { ResultTabChanged(); });
    Connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        resultHeight_ = GetResultHeight();
        if (OnResultHeightChanged)
            OnResultHeightChanged(GetResultHeight());
    });
}

TfrmSQLEditor::~TfrmSQLEditor() {
    editor_->GetChangeNotifier().Remove(this);
    CloseResults();
    Release();
}

void TfrmSQLEditor::Setup(TMetaDatabase& database, bool useMainConnection) {
    CloseResults();
    Release();
    database_ = &database;
    // A window that hosts the frame may go after the database, whose connection manager then takes the connection
    // with it. What runs on the connection is stopped by the window, which may hear of the end after the frame.
    database.AddDestroyHandler(this, [this](TNvObject*) {
        ownConnection_ = nullptr;
        database_ = nullptr;
    });
    useMainConnection_ = useMainConnection;
    editor_->SetDatabase(&database);
    TConnectionManager& manager = database.GetHost()->GetConnectionManager();
    if (useMainConnection) {
        connection_ = &manager.MainConnection().Connection();
    } else {
        ownConnection_ = &manager.NewConnection();
        connection_ = &ownConnection_->Connection();
        const TEngConnection& main = manager.MainConnection().Connection();
        connection_->OnConnectionLost = main.OnConnectionLost;
        connection_->OnReconnectError = main.OnReconnectError;
    }
    parser_ = NewParser();
}

std::unique_ptr<TDBAStatementParser> TfrmSQLEditor::NewParser() const {
    return GetDBACoreClassManager().CreateStatementParser(&database_->GetHost()->GetConnection());
}

void TfrmSQLEditor::Release() {
    // Panes that are still returning from a stopped run go with the frame.
    if (!IsExecuting())
        CloseResults();
    ReleaseConnection();
    if (database_)
        database_->RemoveDestroyHandlers(this);
    database_ = nullptr;
}

void TfrmSQLEditor::ReleaseConnection() {
    transactionLost_ = false;
    if (ownConnection_ && database_)
        database_->GetHost()->GetConnectionManager().ReleaseConnection(*ownConnection_);
    ownConnection_ = nullptr;
    connection_ = nullptr;
}

TEngConnection* TfrmSQLEditor::GetConnection() const {
    return connection_;
}

QString TfrmSQLEditor::GetText() const {
    return editor_->GetText();
}

void TfrmSQLEditor::SetText(const QString& text) {
    editor_->SetText(text);
}

void TfrmSQLEditor::SetModified(bool modified) {
    editor_->SetModified(modified);
}

int TfrmSQLEditor::GetResultHeight() const {
    return results_->isVisible() ? results_->height() : 0;
}

void TfrmSQLEditor::SetResultHeight(int pixels) {
    resultHeight_ = pixels;
    if (results_->isVisible())
        ApplyResultHeight();
}

void TfrmSQLEditor::ApplyResultHeight() {
    const int total = splitter_->height() - splitter_->handleWidth();
    const int editorLeast = editor_->fontMetrics().lineSpacing() * kEditorLines;
    int pixels = resultHeight_ > 0 ? resultHeight_ : total * 2 / 3;
    pixels = std::max(std::min(pixels, total - editorLeast), kDefaultResultHeight);
    splitter_->setSizes({std::max(total - pixels, 1), pixels});
}

void TfrmSQLEditor::ExecuteAll() {
    if (editor_->IsEmpty())
        return ShowInfoMessage(LookupLangString("langEmptyQuery", "Empty Query."));
    Execute(GetText(), TFetchMode::OpenOrExecute, 0);
}

void TfrmSQLEditor::ExecuteAsScript() {
    if (editor_->IsEmpty())
        return ShowInfoMessage(LookupLangString("langEmptyQuery", "Empty Query."));
    Execute(GetText(), TFetchMode::ExecuteOnly, 0);
}

void TfrmSQLEditor::ExecuteAtCursor() {
    if (IsExecuting())
        return ShowAlreadyExecuting();
    MORVANE_ASSERT(database_);
    // The statements of the last run stay with its result tabs: the one at the caret comes from a parse of its own.
    const std::unique_ptr<TDBAStatementParser> parser = NewParser();
    parser->ParseText(GetText());
    const TDBASynMemo& memo = editor_->Editor();
    const qint64 caret = memo.PosToCharIndex(memo.GetCaretPos()) + 1;
    for (int i = 0; i < parser->GetCount(); ++i) {
        const TMetaStatement& statement = *parser->GetStatement(i);
        const TMetaStatement* previous = i > 0 ? parser->GetStatement(i - 1) : nullptr;
        if (statement.GetEndPosition() >= caret && (!previous || previous->GetEndPosition() < caret)) {
            const QString text = statement.GetText();
            return Execute(text, TFetchMode::OpenOrExecute, statement.GetStartPosition() - 1);
        }
    }
    ShowInfoMessage(LookupLangString("langThereIsNoStatementAtCursor", "There is no SQL statement at cursor."));
}

void TfrmSQLEditor::ExecuteSelected() {
    const QString selected = editor_->GetSelText();
    if (selected.isEmpty())
        return ShowInfoMessage(LookupLangString("langEmptySelection", "Empty Selection."));
    Execute(selected, TFetchMode::OpenOrExecute, editor_->Editor().GetSelStart());
}

bool TfrmSQLEditor::IsExecuting() const {
    // Between two statements no pane runs, and a parameter dialog may be open.
    if (retrieving_)
        return true;
    for (int i = 0; i < GetResultCount(); ++i) {
        if (GetResult(i)->IsExecuting())
            return true;
    }
    return false;
}

void TfrmSQLEditor::Execute(const QString& text, TFetchMode mode, qint64 offset) {
    if (IsExecuting())
        return ShowAlreadyExecuting();
    MORVANE_ASSERT(connection_);
    statements_.clear();
    errors_.clear();
    parser_->ParseText(text);
    if (parser_->GetCount() == 0 && !text.trimmed().isEmpty())
        parser_->AddStatementAt(text, 1, 0, text.size());
    int first = 0;
    if (const int marked = editor_->Editor().GetMarkedLine(); marked >= 0) {
        first = parser_->GetCount();
        for (int i = 0; i < parser_->GetCount(); ++i) {
            if (parser_->GetStatement(i)->GetLineIndex() + 1 >= marked) {
                first = i;
                break;
            }
        }
    }
    retrieving_ = true;
    stopped_ = false;
    // A run that fails, or loses its connection, ends as well: the next one may try again.
    const auto done = qScopeGuard([this] {
        retrieving_ = false;
        Fire(OnRunEnded);
    });
    auto* tools = dynamic_cast<TDBAFormManager*>(&GetFormManager());
    std::vector<TQueryParam> params;
    bool prepared = false;
    for (int i = first; i < parser_->GetCount() && !stopped_; ++i) {
        TMetaStatement& statement = *parser_->GetStatement(i);
        PlaceStatementInEditor(statement, offset, editor_->Editor());
        if (statement.GetText().trimmed().isEmpty())
            continue;
        bool wanted = true;
        QString failure;
        try {
            // A cancelled dialog skips this statement only.
            wanted = !tools || tools->CheckParams(statement.GetText(), params, rememberedParams_,
                                                  CallParameterDirections(statement.GetText(), *database_));
        } catch (const std::exception& error) {
            failure = ErrorMessage(error);
        }
        // A forced close while the dialog was open took the database and the connection with it.
        if (stopped_)
            break;
        if (!wanted)
            continue;
        if (!prepared) {
            editor_->Editor().ClearErrorLine();
            editor_->SetModified(false);
            PrepareResultTabs(parser_->GetCount());
            prepared = true;
        }
        if (!failure.isEmpty() || !RunStatement(i, statement, mode, params, failure)) {
            ShowRunFailure(i, statement, failure);
            // Without its connection, or its values, none of the others can run either.
            break;
        }
    }
}

void TfrmSQLEditor::StopRun() {
    if (!IsExecuting())
        return;
    stopped_ = true;
    for (int i = 0; i < GetResultCount(); ++i)
        GetResult(i)->Stop();
}

void TfrmSQLEditor::ShowRunFailure(int index, TMetaStatement& statement, const QString& message) {
    TfrmSQLResult& pane = ResultPaneFor(index);
    statements_.insert(&pane, &statement);
    pane.FailBeforeRun(statement.GetText(), message);
}

bool TfrmSQLEditor::RunStatement(int index, TMetaStatement& statement, TFetchMode mode,
                                 const std::vector<TQueryParam>& params, QString& failure) {
    try {
        if (connection_->IsConnected())
            connection_->CheckConnection();
        // Every connection of the system answers that it needs them, so statements run with auto-commit off.
        connection_->SetExplicitTransactions(connection_->NeedsExplicitTransactions() || !autoCommit_);
    } catch (const std::exception& error) {
        // A check that closed the link, as a refused login does, ended the open transaction with it.
        transactionLost_ = transactionLost_ || (inTransaction_ && !connection_->IsConnected());
        failure = ErrorMessage(error);
        return false;
    }
    TfrmSQLResult& pane = ResultPaneFor(index);
    statements_.insert(&pane, &statement);
    textChangedSinceRun_ = false;
    try {
        pane.Run(statement.GetText(), statement.GetExecutionKind() == ekMayReturnRows,
                 database_->GetHost()->GetExecutionOption(), mode, false, &params);
    } catch (const std::exception&) {
        // The pane has shown it; the next statement still runs.
    }
    return true;
}

void TfrmSQLEditor::PrepareResultTabs(int count) {
    const QSignalBlocker blocker(results_);
    while (results_->count() > count) {
        QWidget* tab = results_->widget(results_->count() - 1);
        results_->removeTab(results_->count() - 1);
        delete tab;
    }
    if (!results_->isVisible()) {
        results_->show();
        ApplyResultHeight();
    }
}

QString TfrmSQLEditor::FreeResultCaption() const {
    return FreeTabCaption(*results_, LookupLangString("langResultNo", "Result %d"));
}

TfrmSQLResult& TfrmSQLEditor::ResultPaneFor(int index) {
    if (index < results_->count()) {
        auto& pane = *static_cast<TfrmSQLResult*>(results_->widget(index));
        pane.SetConnection(connection_);
        return pane;
    }
    const QSignalBlocker blocker(results_);
    auto* pane = new TfrmSQLResult(nullptr, connection_);
    pane->SetSourceObject(database_);
    results_->addTab(pane, FreeResultCaption());
    pane->OnMessageClosed = [this] { messageClosedByUser_ = true; };
    // The grid's posts and deletes go to this connection, in a transaction that Commit and Rollback must offer.
    pane->OnRowsWritten = [this] { RefreshTransactionState(); };
    if (OnImportData)
        pane->OnImportData = [this, pane] { Fire(OnImportData, *pane); };
    pane->OnExecuted = [this, pane](const QString& statement, const QString& message) {
        if (OnStatementExecuted && !stopped_)
            OnStatementExecuted(*pane, statement, message);
        AfterResult(*pane, false);
    };
    pane->OnError = [this, pane](const QString& statement, const QString& message) {
        errors_.insert(pane, message);
        if (OnStatementError && !stopped_)
            OnStatementError(*pane, statement, message);
        AfterResult(*pane, true);
    };
    return *pane;
}

void TfrmSQLEditor::AfterResult(TfrmSQLResult& pane, bool failed) {
    const int index = results_->indexOf(&pane);
    if (messageClosedByUser_ && !pane.MessageIsError() && pane.HasData())
        pane.HideMessage();
    const TResultImage image = failed              ? riFailed
                               : !pane.HasData()   ? riNoResultSet
                               : pane.IsEditable() ? riEditableData
                                                   : riReadOnlyData;
    results_->tabBar()->setTabData(index, int(image));
    results_->setTabIcon(index, MenuImage(image));
    if (failed)
        results_->setCurrentIndex(index);
    ResultTabChanged();
    RefreshTransactionState();
}

int TfrmSQLEditor::ResultImage(int index) const {
    return results_->tabBar()->tabData(index).toInt();
}

void TfrmSQLEditor::ResultTabChanged() {
    // The user goes on typing where the result's statement stands.
    const auto focus = qScopeGuard([this] {
        if (isVisible())
            editor_->FocusEditor();
    });
    TfrmSQLResult* pane = GetActiveResult();
    TMetaStatement* statement = pane ? statements_.value(pane) : nullptr;
    if (!statement || textChangedSinceRun_)
        return;
    if (errors_.contains(pane))
        editor_->ShowStatementError(statement, errors_.value(pane));
    else if (parser_->GetCount() > 1)
        SelectStatementText(editor_->Editor(), *statement);
}

void TfrmSQLEditor::RefreshTransactionState() {
    inTransaction_ = transactionLost_ || (connection_ && connection_->InTransaction());
}

int TfrmSQLEditor::GetResultCount() const {
    return results_->count();
}

TfrmSQLResult* TfrmSQLEditor::GetResult(int index) const {
    return static_cast<TfrmSQLResult*>(results_->widget(index));
}

TfrmSQLResult* TfrmSQLEditor::GetActiveResult() const {
    return static_cast<TfrmSQLResult*>(results_->currentWidget());
}

void TfrmSQLEditor::CloseResults() {
    const QSignalBlocker blocker(results_);
    statements_.clear();
    errors_.clear();
    while (results_->count() > 0) {
        QWidget* tab = results_->widget(results_->count() - 1);
        results_->removeTab(results_->count() - 1);
        delete tab;
    }
    results_->hide();
}

void TfrmSQLEditor::CloseResultsWithProgress() {
    if (HasResults())
        GetFormManager().ExecuteWithProgress(
            this, LookupLangString("langClosingResults", "Closing results..."), [this] { CloseResults(); }, false);
}

bool TfrmSQLEditor::Commit() {
    if (std::exchange(transactionLost_, false)) {
        // What ran since belongs to the lost transaction and is not committed without it.
        Rollback();
        throw ELostConnection();
    }
    if (connection_ && connection_->IsConnected())
        connection_->Commit();
    RefreshTransactionState();
    return inTransaction_;
}

bool TfrmSQLEditor::Rollback() {
    transactionLost_ = false;
    if (connection_ && connection_->IsConnected())
        connection_->Rollback();
    RefreshTransactionState();
    return inTransaction_;
}

} // namespace morvane
