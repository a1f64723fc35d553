/*
 * Builds the window around the SQL editor in two layers. TfmCustomSQLEditor supplies the execute,
 * file and data commands, the status bar, the SQL log and the refusal to close during a run, and
 * TfmSQLEditor holds several queries, one TfrmSQLEditor frame per tab. Commands look up the active
 * frame when they run, so they follow the selected tab. Query texts pass between the tabs and a
 * storage chosen by alias, where a query is known by its name; tab text, frame and storage must
 * therefore change names together. A database change goes through BeforeDatabaseChange(), which
 * settles transactions and saves, then DatabaseChanging(), which passes on a refusal, then
 * DatabaseChanged(), which replaces the tabs.
 */
#include "tools/sql/sql_editor_window.h"

#include "core/io/text_file.h"
#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "gui/options/tools_options.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/stored_queries.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"
#include "tools/data/data_frame.h"
#include "tools/sql/query_storage.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_log.h"
#include "tools/sql/sql_tools.h"
#include "tools/sql/tab_captions.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

namespace morvane {
namespace {

// The highest statement count that runs here without a question: a script of 6 statements just
// runs, one of 7 is first offered to the script editor.
constexpr int kMaxStatementsToRunHere = 6;
// The key is shared by RegisterStoredValues(), RestoreState() and SaveState(), which must agree on
// it for the height to come back.
const QString kResultHeightValue = QStringLiteral("ResultHeight");

// One text for the refusals to close, to delete queries and to change the database while a
// statement runs.
QString AlreadyExecutingText() {
    return LookupLangString("langAlreadyExecuted", "The query execution is already in progress.");
}

// Returns the live settings by reference, so a "don't ask again" answer written through it takes
// effect for the next question.
TDBAAppConfirmations& Confirmations() {
    return *GetDBAProperties().DBAConfirmations();
}

/// Each way of running takes F8 and F5 beside F9, with the same modifier.
QList<QKeySequence> AlsoOnF8AndF5(const QString& modifier) {
    // An empty modifier must not leave a leading plus sign: "Shift" gives Shift+F9, Shift+F8 and
    // Shift+F5, while an empty one gives plain F9, F8 and F5.
    const QString prefix = modifier.isEmpty() ? QString() : modifier + "+";
    return {QKeySequence(prefix + "F9"), QKeySequence(prefix + "F8"), QKeySequence(prefix + "F5")};
}

} // namespace

// The actions made here keep their pointers in members because UpdateObjectActions() switches them
// by state. Their handlers call GetEditor() at the time they run and not now, since the active
// query changes during the window's life.
TfmCustomSQLEditor::TfmCustomSQLEditor() : TfmDBNavChild(GetDBACoreClassManager()) {
    TActionList& actions = ObjectActions();
    execute_ = actions.Add({"aExecute",
                            LookupLangString("langExecuteQuery", "Execute query"),
                            {},
                            {},
                            MenuImage(17),
                            QKeySequence(Qt::Key_F9),
                            1,
                            "1_Execution"});
    // Replaces the single shortcut given above by the whole list, so F9 has to be in the list
    // again; it stands first and stays the primary one.
    execute_->setShortcuts(AlsoOnF8AndF5({}));
    // The check of the statement count wraps the run, so a long script can go to the script editor
    // before anything is executed.
    execute_->OnExecute = [this] { ExecuteOrHandOver([this] { Execute(); }); };
    GeneralGroup()->AddAction(execute_);
    load_ = actions.Add({"aLoad",
                         LookupLangString("langLoadFromFile", "Load from file"),
                         [this] { GetEditor()->Editor().OpenFile(); },
                         {},
                         MenuImage(25),
                         {},
                         0,
                         "3_Files"});
    save_ = actions.Add({"aSave",
                         LookupLangString("langSaveToFile", "Save to file"),
                         [this] {
                             // The changes count as saved only when SaveFile() reports success; a
                             // cancelled or failed save leaves the text marked as changed.
                             if (GetEditor()->Editor().SaveFile())
                                 GetEditor()->Editor().MarkChangesSaved();
                         },
                         {},
                         MenuImage(57),
                         QKeySequence::Save,
                         0,
                         "3_Files"});
    fileGroup_ = AddNavGroup("nbgFile", LookupLangString("langFiles", "Files"));
    fileGroup_->AddAction(load_);
    fileGroup_->AddAction(save_);

    // The grid's own commands, offered while the active result has rows.
    TNavGroup* data = AddNavGroup("nbgData", LookupLangString("langDataManagement", "Data Management"));
    // A table keeps the three commands alike. The lambdas capture nothing, which lets them convert
    // to the plain function pointer in Run; an empty shortcut string gives a command without a
    // key.
    const struct {
        const char* Name;
        const char* Key;
        const char* Caption;
        void (*Run)(TfrmSQLResult& result);
        int Image;
        const char* Shortcut;
    } commands[] = {
        {"aExportData", "langExportData", "Export data", [](TfrmSQLResult& result) { result.ExportData("data"); }, 51,
         "Ctrl+Shift+E"},
        {"aGetDump", "langGetSQLDump", "Get SQL dump", [](TfrmSQLResult& result) { result.GetDump(nullptr); }, 52,
         "Ctrl+Alt+E"},
        {"aPrintData", "langPrintData", "Print data", [](TfrmSQLResult& result) { result.PrintData(); }, 35, ""}};
    for (const auto& command : commands) {
        // The function pointer is copied into the handler because the table is local to the
        // constructor. The handler checks the active result again, as the tab or its rows may have
        // changed since the action was last enabled.
        TAction* action = actions.Add({command.Name,
                                       LookupLangString(command.Key, command.Caption),
                                       [this, run = command.Run] {
                                           if (TfrmSQLResult* result = GetActiveResult(); result && result->HasData())
                                               run(*result);
                                       },
                                       {},
                                       MenuImage(command.Image),
                                       QKeySequence(QString::fromLatin1(command.Shortcut)),
                                       0,
                                       "4_Data"});
        data->AddAction(action);
        // Collected so that UpdateObjectActions() can show or hide the data commands together.
        dataActions_ << action;
    }

    auto* status = new QStatusBar;
    status->setObjectName("stEditor");
    status->setSizeGripEnabled(false);
    databasePanel_ = new QLabel;
    caretPanel_ = new QLabel;
    // The stretch of 1 lets the database name take the free width, while the caret position stays
    // at the right as a permanent widget.
    status->addWidget(databasePanel_, 1);
    status->addPermanentWidget(caretPanel_);
    layout()->addWidget(status);
    UpdateDatabasePanel();
}

QWidget* TfmCustomSQLEditor::GetInitialFocusControl() const {
    return GetEditor() ? &GetEditor()->Editor().Editor() : nullptr;
}

// The window can be without any query, for example after the last one was deleted and the name for
// its successor was cancelled. The accessors here then give null or an empty text, and callers
// have to allow for it.
TfrmSQLResult* TfmCustomSQLEditor::GetActiveResult() const {
    return GetEditor() ? GetEditor()->GetActiveResult() : nullptr;
}

QString TfmCustomSQLEditor::GetSQLText() const {
    return GetEditor() ? GetEditor()->GetText() : QString();
}

void TfmCustomSQLEditor::SetSQLText(const QString& text) {
    if (GetEditor())
        GetEditor()->SetText(text);
}

// Offers a script with more than kMaxStatementsToRunHere statements to the script editor and
// otherwise calls the function given. The question comes only when OpenScriptText is set and a
// database is there to pass to it. Answering No runs the script here after all; answering Yes
// hands over the whole text and runs nothing in this window.
void TfmCustomSQLEditor::ExecuteOrHandOver(const std::function<void()>& execute) {
    const int count = GetEditor() ? GetEditor()->Editor().GetStatementCount() : 0;
    if (OpenScriptText && GetDatabase() && count > kMaxStatementsToRunHere &&
        ConfirmYesNo(Format(LookupLangString("langOpenScriptEditor",
                                             "The SQL script contains %d statements. Do you want to open SQL Script "
                                             "Editor to execute the script?"),
                            count)))
        return OpenScriptText(*GetDatabase(), GetSQLText());
    execute();
}

// Has to be called again after the database has changed, as DatabaseChanged() does, because the
// label holds a copy of the alias.
void TfmCustomSQLEditor::UpdateDatabasePanel() {
    databasePanel_->setText(LookupLangString("langDatabase", "Database") + ": " +
                            (GetDatabase() ? GetDatabase()->GetAlias() : LookupLangString("langNone", "(none)")));
}

void TfmCustomSQLEditor::UpdateCaretPanel() {
    if (!GetEditor())
        return caretPanel_->clear();
    // The first Editor() gives the SQL edit frame and the second the text control in it, which
    // knows the caret.
    const TCaretPos caret = GetEditor()->Editor().Editor().GetCaretPos();
    // Both numbers are padded to five places, so the text keeps its width as the caret moves up to
    // line or column 99999.
    caretPanel_->setText(QString::asprintf("%5d: %5d", caret.Line, caret.Column));
}

// Appends to the profile's SQL log, and does nothing when the database has no profile, the log is
// switched off or its file name is blank. The other log methods end here, so these conditions hold
// for them too.
void TfmCustomSQLEditor::LogSQL(const QString& text) const {
    const TDBAProfile* profile = GetDatabaseProfile();
    if (!profile)
        return;
    const TDBAProfileLogs& logs = const_cast<TDBAProfile*>(profile)->GetProfileOptions().Logs;
    if (logs.EnableSQLLog && !logs.SQLFileName.trimmed().isEmpty())
        AppendToLogFile(logs.SQLFileName.trimmed(), text);
}

// The dialect of the database decides how a comment is written; without a database the text is
// passed on as it is.
void TfmCustomSQLEditor::LogComment(const QString& text) const {
    LogSQL("\r\n" + (GetDatabase() ? GetDatabase()->CommentOutText(text) : text));
}

void TfmCustomSQLEditor::LogResult(const QString& statement, const QString& message) const {
    LogSQL(SQLLogBlock(statement, message, Now()));
}

// The base class is asked first, and its refusal ends the matter without a message from here. A
// running query refuses the close even when force is set, so a window that must go has to end its
// run with StopRun() beforehand.
bool TfmCustomSQLEditor::CanClose(bool force) {
    if (!TfmDBNavChild::CanClose(force))
        return false;
    if (IsExecuting()) {
        ShowInfoMessage(AlreadyExecutingText());
        return false;
    }
    return true;
}

// Brings the commands in line with the state of the window: the run, the text and the active
// result. Subclasses call this first and then set their own commands.
void TfmCustomSQLEditor::UpdateObjectActions() {
    TfmDBNavChild::UpdateObjectActions();
    // Another database would take away the frames of the running query.
    DatabaseSelector().setEnabled(!IsExecuting());
    execute_->setEnabled(GetEditor() && !IsExecuting());
    load_->setEnabled(GetEditor());
    // Not isEnabled(): that answers false too while the window's commands are suspended.
    const bool savable = GetEditor() && !GetEditor()->Editor().IsEmpty();
    // Enabled and visible are set together, so a command that cannot run disappears instead of
    // staying greyed out.
    save_->setEnabled(savable);
    save_->setVisible(savable);
    const TfrmSQLResult* result = GetActiveResult();
    // A result may exist without rows, for instance after a plain command, so the pane, its data
    // and its data frame are all required before the grid's commands are offered.
    const bool hasData = result && result->HasData() && result->DataFrame();
    for (TAction* action : std::as_const(dataActions_)) {
        action->setEnabled(hasData);
        action->setVisible(hasData);
    }
    UpdateCaretPanel();
}

// Adds the tabs and the commands for several queries to what the base constructor has built, so
// the base's groups and actions can be used here.
TfmSQLEditor::TfmSQLEditor() {
    setObjectName("fmSQLEditor");
    queries_ = new QTabWidget;
    queries_->setObjectName("pcEditors");
    queries_->setDocumentMode(true);
    // The option's values are in the order of Qt's: top, bottom, left, right.
    queries_->setTabPosition(QTabWidget::TabPosition(GetDBAProperties().Tools()->SQLEditor()->TabPosition));
    queries_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(queries_->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The menu's commands work on the active query, so the tab under the mouse is selected
        // first. A click beside the tabs gives -1 and leaves the active query as it is.
        if (const int tab = queries_->tabBar()->tabAt(point); tab >= 0)
            SetActiveQuery(tab);
        QMenu menu;
        // The names refer to actions added further down; that works because they are looked up
        // when the menu opens. An empty name stands for a separator.
        for (const char* name :
             {"aNewQuery", "aDeleteQuery", "aRenameQuery", "", "aSaveToProfile", "", "aQueryBuilder"}) {
            if (*name)
                menu.addAction(ObjectActions().Find(name));
            else
                menu.addSeparator();
        }
        menu.exec(queries_->tabBar()->mapToGlobal(point));
    });
    Client()->addWidget(queries_);
    Connect(queries_, &QTabWidget::currentChanged, this, [this] { QueryTabChanged(); });
    GeneralGroup()->SetCaption(LookupLangString("langQueryManagement", "Query management"));

    TActionList& actions = ObjectActions();
    // Registers an action and, when a group is given, puts it there too. It returns the action so
    // that the caller can keep it or give it more shortcuts.
    const auto add = [&](TActionInfo info, TNavGroup* group) {
        TAction* action = actions.Add(info);
        if (group)
            group->AddAction(action);
        return action;
    };
    TNavGroup* general = GeneralGroup();
    add({"aNewQuery",
         LookupLangString("langCreateNewQuery", "Create new query"),
         [this] { NewQuery(); },
         {},
         MenuImage(7),
         QKeySequence("Ctrl+N"),
         1,
         "2_Management"},
        general);
    deleteQuery_ = add({"aDeleteQuery",
                        LookupLangString("langDeleteCurrentQuery", "Delete current query"),
                        [this] { DeleteQuery(true); },
                        {},
                        MenuImage(27),
                        QKeySequence("Ctrl+Alt+D"),
                        2,
                        "2_Management"},
                       general);
    deleteAll_ = add({"aDeleteAll",
                      LookupLangString("langDeleteAllQueries", "Delete all queries"),
                      [this] { DeleteAll(true); },
                      {},
                      MenuImage(28),
                      {},
                      3,
                      "2_Management"},
                     general);
    add({"aRenameQuery",
         LookupLangString("langRenameQuery", "Rename query"),
         [this] { RenameQuery(); },
         [this] { return GetEditor() != nullptr; },
         MenuImage(29),
         {},
         4,
         "2_Management"},
        general);
    // Needs a profile to save to and a text worth saving. UpdateObjectActions() also hides the
    // command altogether when there is no profile.
    add({"aSaveToProfile",
         LookupLangString("langSaveToProfile", "Save to profile"),
         [this] { SaveToProfile(); },
         [this] { return GetDatabaseProfile() && GetEditor() && !GetEditor()->Editor().IsEmpty(); },
         MenuImage(139),
         {},
         5,
         "2_Management"},
        general);
    // Passes the whole text to the script editor without asking and whatever its length, unlike
    // ExecuteOrHandOver(). It is offered only while the OpenScriptText hook is set.
    add({"aSQLScript",
         LookupLangString("langRunSQLScriptEditor", "Run SQL Script Editor"),
         [this] {
             if (OpenScriptText && GetDatabase())
                 OpenScriptText(*GetDatabase(), GetSQLText());
         },
         [] { return bool(OpenScriptText); },
         MenuImage(73),
         {},
         0,
         "2_Management"},
        general);
    add({"aQueryBuilder", LookupLangString("langRunQueryBuilder", "Run Query Builder"), [this] { OpenQueryBuilder(); },
         [] {
             // The query builder belongs to TDBAFormManager, and the form manager in use may be of
             // another type, in which case the cast gives null and the command stays disabled.
             const auto* tools = dynamic_cast<const TDBAFormManager*>(&GetFormManager());
             return tools && tools->CanOpenQueryBuilder();
         },
         MenuImage(26), QKeySequence("Ctrl+Alt+B"), 0, "2_Management"},
        general);
    add({"aSaveAll",
         LookupLangString("langSaveAllQueries", "Save all queries"),
         [this] { SaveAllToFile(); },
         [this] { return QueryCount() > 1; },
         MenuImage(8),
         {},
         1,
         "3_Files"},
        FileGroup());
    TNavGroup* executing = AddNavGroup("nbgExecuting", LookupLangString("langGeneral", "General"));
    // The last query may be gone, after its name was cancelled.
    const auto canRun = [this] { return GetEditor() && !IsExecuting(); };
    // Goes through the same count check as the plain run. canRun has made sure of an editor before
    // the handler uses it without a test.
    add({"aExecScript", LookupLangString("langExecuteAsScript", "Execute as script"),
         [this] { ExecuteOrHandOver([this] { GetEditor()->ExecuteAsScript(); }); }, canRun, MenuImage(360),
         QKeySequence("Shift+F9"), 0, "1_Execution"},
        executing)
        ->setShortcuts(AlsoOnF8AndF5("Shift"));
    // Running the selection or the statement at the cursor skips the offer of the script editor,
    // because the count that it is based on is that of the whole text.
    add({"aExecSelected", LookupLangString("langExecuteSelectedOnly", "Execute selected only"),
         [this] { GetEditor()->ExecuteSelected(); }, canRun, MenuImage(42), QKeySequence("Alt+F9"), 2, "1_Execution"},
        executing)
        ->setShortcuts(AlsoOnF8AndF5("Alt"));
    add({"aExecuteCurrentStatement", LookupLangString("langExecuteAtCursor", "Execute at cursor"),
         [this] { GetEditor()->ExecuteAtCursor(); }, canRun, MenuImage(552), QKeySequence("Ctrl+F9"), 0, "1_Execution",
         LookupLangString("langExecuteSQLStatementAtCursor", "Execute SQL statement at cursor")},
        executing)
        ->setShortcuts(AlsoOnF8AndF5("Ctrl"));
    add({"aFormat", LookupLangString("langFormatSQL", "Format SQL"), [this] { GetEditor()->Editor().FormatCode(); },
         [this] { return GetEditor() != nullptr; }, MenuImage(429), QKeySequence("Ctrl+Alt+F"), 0, "1_Execution"},
        executing);
    add({"aConfigure",
         LookupLangString("langConfigureSQLEditor", "Configure SQL Editor"),
         [this] { Configure(); },
         {},
         MenuImage(59),
         {},
         0,
         "1_Execution"},
        executing);
    // These two actions are not added in either constructor here, so the base classes must have
    // registered them under exactly these names before this point.
    executing->AddAction(actions.Find("aNewInstance"));
    executing->AddAction(actions.Find("aRestorePosition"));
    transactGroup_ = AddNavGroup("nbgTransact", LookupLangString("langTransaction", "Transaction"));
    // An open transaction is the first thing that the bar shows.
    MoveNavGroupFirst(transactGroup_);
    // Kept in a member, like the rollback below, because both are enabled and shown according to
    // the active query's transaction and not by a condition given here.
    commit_ = add({"aCommit",
                   LookupLangString("langCommitTransaction", "Commit transaction"),
                   [this] { Commit(); },
                   {},
                   MenuImage(21),
                   QKeySequence("Ctrl+Alt+C"),
                   0,
                   "4_Data"},
                  transactGroup_);
    rollback_ = add({"aRollback",
                     LookupLangString("langRollbackTransaction", "Rollback transaction"),
                     [this] { Rollback(); },
                     {},
                     MenuImage(22),
                     QKeySequence("Ctrl+Alt+R"),
                     0,
                     "4_Data"},
                    transactGroup_);
}

TfmSQLEditor::~TfmSQLEditor() = default;

// Makes a new storage object for each call, under the alias valid at that moment, and gives null
// when there is no alias.
std::unique_ptr<TSQLEditorQueryStorage> TfmSQLEditor::Storage() const {
    // A database that goes takes the window, whose queries are kept for the next window of that alias.
    const std::optional<QString> alias = GetStorageAlias();
    return alias ? std::make_unique<TSQLEditorQueryStorage>(*alias) : nullptr;
}

QIcon TfmSQLEditor::GetImage() const {
    return ThemeIcon("document-edit");
}

// With the first query active this reads "SQL Editor: Query 1"; without a query only the general
// title remains.
QString TfmSQLEditor::GetCaption() const {
    const QString caption = LookupLangString("langSQLEditor", "SQL Editor");
    return ActiveQuery() < 0 ? caption : caption + ": " + QueryName(ActiveQuery());
}

TfrmSQLEditor* TfmSQLEditor::GetEditor() const {
    return Query(ActiveQuery());
}

int TfmSQLEditor::QueryCount() const {
    return queries_->count();
}

// The cast is sound as long as AddQueryTab() is the only place that adds pages. An index outside
// the tabs, such as the -1 of an empty window, gives null, and GetEditor() relies on that.
TfrmSQLEditor* TfmSQLEditor::Query(int index) const {
    return static_cast<TfrmSQLEditor*>(queries_->widget(index));
}

QString TfmSQLEditor::QueryName(int index) const {
    return queries_->tabText(index);
}

int TfmSQLEditor::ActiveQuery() const {
    return queries_->currentIndex();
}

void TfmSQLEditor::SetActiveQuery(int index) {
    queries_->setCurrentIndex(index);
}

// Looks at all the tabs and not just the active one, so a run in a background query also blocks
// closing, deleting and changing the database.
bool TfmSQLEditor::IsExecuting() const {
    for (int i = 0; i < QueryCount(); ++i) {
        if (Query(i)->IsExecuting())
            return true;
    }
    return false;
}

// Speaks of the active query only; the transactions of the other tabs are dealt with by
// FinishAllTransactions().
bool TfmSQLEditor::InTransaction() const {
    return GetEditor() && GetEditor()->InTransaction();
}

// Opens the builder even when the text has no usable statement; it then keeps whatever it shows by
// itself. Without a suitable form manager or a database nothing opens.
void TfmSQLEditor::OpenQueryBuilder() {
    auto* tools = dynamic_cast<TDBAFormManager*>(&GetFormManager());
    TMetaDatabase* database = GetDatabase();
    auto* builder = tools && database ? dynamic_cast<TfmCustomSQLEditor*>(tools->OpenQueryBuilder(*database)) : nullptr;
    if (!builder)
        return;
    // The builder takes the first statement of the query, when that is one that it can draw.
    const std::unique_ptr<TDBAStatementParser> parser =
        GetDBACoreClassManager().CreateStatementParser(&database->GetHost()->GetConnection());
    parser->ParseText(GetSQLText());
    // Only a leading SELECT is passed on: for a text of an UPDATE followed by a SELECT the builder
    // gets nothing, as just the first statement is looked at.
    if (const TMetaStatement* first = parser->GetFirst(); first && first->IsSelect())
        builder->SetSQLText(first->GetText());
}

// The text goes to the storage as soon as ExecuteAll() returns. The other ways of running leave
// that to the next change of tab or the next save.
void TfmSQLEditor::Execute() {
    if (!GetEditor())
        return;
    GetEditor()->ExecuteAll();
    StoreActiveQuery();
}

QString TfmSQLEditor::FreeQueryCaption() const {
    return FreeTabCaption(*queries_, LookupLangString("langQuery", "Query") + " %d");
}

// Makes the frame, wires it to the window and fills it with the text stored under its name. It
// does not select the tab; callers do that, and they must have a database, which is used here
// without a test.
TfrmSQLEditor& TfmSQLEditor::AddQueryTab(const QString& name) {
    auto* frame = new TfrmSQLEditor(nullptr, GetDBAProperties().Tools()->SQLEditor()->AutoCommit);
    frame->QueryName = name;
    frame->Setup(*GetDatabase(), GetDBAFormManager().GetConnectionMode(*GetDatabase()->GetHost()));
    frame->Editor().SetInitialDir(ScriptFolder(GetDatabase()));
    frame->Editor().SetFormatEnabled(GetDBACoreClassManager().SupportsSQLFormatting());
    frame->SetResultHeight(resultHeight_);
    // Remembers the height the user last gave to any query's results, so tabs opened later start
    // with it; queries already open keep their own.
    frame->OnResultHeightChanged = [this](int height) { resultHeight_ = height; };
    frame->OnRunEnded = [this] { RunEnded(); };
    frame->OnStatementExecuted = [this](TfrmSQLResult&, const QString& statement, const QString& message) {
        LogResult(statement, message);
    };
    // Copies the handler just set, so failed statements are logged in the same form as successful
    // ones, with the error as the message.
    frame->OnStatementError = frame->OnStatementExecuted;
    // Silent when everything could be formatted. With 5 statements of which 2 failed it reports 5
    // analyzed, 3 formatted and 2 errors.
    frame->Editor().OnFormatted = [](int statements, int failed) {
        if (failed > 0)
            ShowInfoMessage(
                Format(LookupLangString("langFormatterResponse", "%d statement(s) analyzed, %d statement(s) "
                                                                 "formatted (found %d error(s))."),
                       statements, statements - failed, failed));
    };
    queries_->addTab(frame, MenuImage(49), name);
    if (const auto storage = Storage())
        frame->SetText(storage->ReadQuery(name));
    // Filling the editor counts as an edit, so the flag and the change markers are cleared
    // afterwards; the text is the stored one and nothing the user has typed.
    frame->SetModified(false);
    frame->Editor().ResetChangeMarkers();
    return *frame;
}

// Shows the message itself, so callers simply stop on false. The comparison ignores case: "query
// 1" clashes with "Query 1". The index in except is left out, which lets a query keep its name or
// change only its case; -1 compares with all of them.
bool TfmSQLEditor::IsFreeQueryName(const QString& name, int except) const {
    for (int i = 0; i < QueryCount(); ++i) {
        if (i != except && QueryName(i).compare(name, Qt::CaseInsensitive) == 0) {
            ShowErrorMessage(
                Format(LookupLangString("langQueryNameExists", "A query named \"%s\" already exists."), name));
            return false;
        }
    }
    return true;
}

// Runs after the tab has changed, so the query being left is known only through shownQuery_. Its
// text is stored before that pointer moves on to the new tab.
void TfmSQLEditor::QueryTabChanged() {
    const auto storage = Storage();
    // A deleted query leaves its tab before this, and must not come back.
    if (shownQuery_ && storage && queries_->indexOf(shownQuery_) >= 0) {
        // A failure to store is shown but not passed on, so that shownQuery_ and the caption still
        // follow the new tab.
        try {
            storage->StoreQuery(shownQuery_->QueryName, shownQuery_->GetText());
        } catch (const EError& error) {
            ShowErrorMessage(error.Message());
        }
    }
    shownQuery_ = GetEditor();
    if (shownQuery_)
        shownQuery_->Editor().FocusEditor();
    UpdateCaption();
}

// Returns the index of the new tab, or -1 when the name was cancelled, blank or already taken. The
// name is asked for only if the option says so and openingSavedQuery_ is not set; otherwise the
// proposed free caption is used. The new query becomes the active one.
int TfmSQLEditor::NewQuery() {
    QString caption = FreeQueryCaption();
    if (GetDBAProperties().Tools()->SQLEditor()->AskQueryName && !openingSavedQuery_ &&
        (!InputQueryDlg(LookupLangString("langNewQuery", "Create New Query..."),
                        LookupLangString("langNewQueryName", "New query name:"), caption) ||
         caption.trimmed().isEmpty() || !IsFreeQueryName(caption, -1)))
        return -1;
    // Stores the text of the query being left before the new tab is added.
    StoreActiveQuery();
    AddQueryTab(caption);
    SetActiveQuery(QueryCount() - 1);
    GetEditor()->Editor().FocusEditor();
    return QueryCount() - 1;
}

// With confirm the user is asked first, and an open transaction must be finished or the query
// stays. Without it neither happens, so the caller has to have settled the transaction, as
// DeleteAll() does.
void TfmSQLEditor::DeleteQuery(bool confirm) {
    TfrmSQLEditor* frame = GetEditor();
    if (!frame)
        return;
    if (frame->IsExecuting())
        return ShowInfoMessage(AlreadyExecutingText());
    // Read before the tab is removed, because the name comes from the tab and the storage needs
    // it.
    const QString name = QueryName(ActiveQuery());
    if (confirm &&
        (!ConfirmYesNo(
             Format(LookupLangString("langDoYouWantDeleteQuery", "Do you really want to delete query '%s'?"), name)) ||
         !FinishTransaction(*frame)))
        return;
    if (const auto storage = Storage())
        storage->DeleteQuery(name);
    // Removing the tab does not destroy its page, hence the delete below. The order matters: the
    // removal triggers QueryTabChanged(), which moves shownQuery_ to another frame while this one
    // still exists.
    queries_->removeTab(ActiveQuery());
    delete frame;
    // The window does not stay empty by itself: deleting the last query opens a new one, unless
    // the user cancels its name.
    if (QueryCount() == 0)
        NewQuery();
}

void TfmSQLEditor::DeleteAll(bool confirm) {
    if (IsExecuting())
        return ShowInfoMessage(AlreadyExecutingText());
    if (confirm &&
        !ConfirmYesNo(LookupLangString("langDoYouWantDeleteAll", "Do you really want to delete all queries?")))
        return;
    // All transactions are settled before the first query goes, so a cancel here keeps every
    // query. Those transactions that were already finished on the way stay finished.
    if (!FinishAllTransactions())
        return;
    GetFormManager().StartProgress(this, LookupLangString("langDeletingQueries", "Deleting queries..."));
    const auto stop = qScopeGuard([] { GetFormManager().StopProgress(); });
    // Stops at one query because DeleteQuery() replaces the last one, and a loop down to zero
    // might not end. With three queries the loop deletes two, and the call after it deletes the
    // third and opens a fresh one.
    while (QueryCount() > 1)
        DeleteQuery(false);
    DeleteQuery(false);
}

// Answers false when the name was cancelled, left blank or is taken. The storage is renamed first,
// then the tab and the frame's QueryName, so that later saves find the entry under the new name.
bool TfmSQLEditor::RenameQuery() {
    if (!GetEditor())
        return false;
    const QString old = QueryName(ActiveQuery());
    QString name = old;
    if (!InputQueryDlg(Format(LookupLangString("langRenameQuery", "Rename Query %s..."), old),
                       LookupLangString("langNewName", "New name:"), name) ||
        name.trimmed().isEmpty() || !IsFreeQueryName(name, ActiveQuery()))
        return false;
    if (const auto storage = Storage())
        storage->RenameQuery(old, name);
    queries_->setTabText(ActiveQuery(), name);
    GetEditor()->QueryName = name;
    UpdateCaption();
    return true;
}

// Saves the text among the database's saved queries and gives the tab the same name. A saved query
// that already has the name is overwritten without a question; only the names of the other open
// tabs are refused.
bool TfmSQLEditor::SaveToProfile() {
    TMetaDatabase* database = GetDatabase();
    if (!GetDatabaseProfile() || !database || !GetEditor())
        return false;
    QString name = QueryName(ActiveQuery());
    if (!InputQueryDlg(LookupLangString("langSaveQuery", "Save Query"),
                       LookupLangString("langSaveQueryAs", "Save query as:"), name) ||
        name.trimmed().isEmpty() || !IsFreeQueryName(name, ActiveQuery()))
        return false;
    TMetaQueries& saved = *database->GetQueries();
    if (TMetaQuery* query = saved.FindObject(name))
        query->SetSQL(GetSQLText());
    else
        AddSavedQuery(saved, name, GetSQLText());
    // The old name is still on the tab at this point, so the storage has to be renamed before the
    // tab text changes.
    if (const auto storage = Storage())
        storage->RenameQuery(QueryName(ActiveQuery()), name);
    queries_->setTabText(ActiveQuery(), name);
    GetEditor()->QueryName = name;
    GetEditor()->Editor().MarkChangesSaved();
    UpdateCaption();
    return true;
}

namespace {

/// The help topic of the dialect on its SELECT statement.
constexpr int kSQLHelpTopic = 22;

} // namespace

bool TfmSQLEditor::Configure() {
    return GetFormManager().ShowOptionsPage(kSQLEditorPageId);
}

// Passes the server's version number along with the topic, or 0 when no database is selected.
void TfmSQLEditor::ShowSQLHelp() {
    const TMetaDatabase* database = GetDatabase();
    GetClassManager().ShowHelpTopic(kSQLHelpTopic, database ? database->GetHost()->GetServerVersionNumber() : 0);
}

// Shows a saved query in a tab of its own name and replaces the text there. A tab with that name
// is used first, then a lone query that is still empty, and otherwise a new one is made.
void TfmSQLEditor::OpenSavedQuery(const QString& name) {
    TMetaDatabase* database = GetDatabase();
    if (!GetDatabaseProfile() || !database)
        return;
    // Keeps NewQuery() from asking for a name, as the tab takes that of the saved query. The old
    // value comes back on every way out.
    const QScopedValueRollback opening(openingSavedQuery_, true);
    int tab = -1;
    for (int i = 0; i < QueryCount() && tab < 0; ++i)
        if (QueryName(i).compare(name, Qt::CaseInsensitive) == 0)
            tab = i;
    if (tab < 0)
        tab = QueryCount() == 1 && GetEditor() && GetEditor()->Editor().GetText().isEmpty() ? 0 : NewQuery();
    const TMetaQuery* query = database->GetQueries()->FindObject(name);
    if (tab < 0 || !query)
        return;
    SetActiveQuery(tab);
    // The tab may have had another name until now, such as "Query 1", and its entry would
    // otherwise come back as a separate query. The text is stored under the new name with the next
    // store or save.
    if (const auto storage = Storage())
        storage->DeleteQuery(QueryName(tab));
    GetEditor()->SetText(query->GetSQL());
    queries_->setTabText(tab, query->GetName());
    GetEditor()->QueryName = query->GetName();
    UpdateCaption();
}

// Writes the queries into one file, each under its name as a heading. Answers false when the user
// cancels the file dialog, declines the encoding question or the file cannot be written.
bool TfmSQLEditor::SaveAllToFile() {
    QString fileName;
    TNvTextFileEncoding encoding = teUTF8;
    if (!ExecuteTextFileDialog(fdSave, fileName, encoding, {}, "sql", "SQL files (*.sql)|*.sql"))
        return false;
    const TMetaDatabase* database = GetDatabase();
    // The headings become comments of the dialect, so that they do not mix with the SQL; without a
    // database there is no dialect to ask and they are written plainly.
    const auto comment = [database](const QString& text) { return database ? database->CommentOutText(text) : text; };
    QString text = comment(CommonAppSettings()->GetProductTitle()) + "\r\n\r\n" +
                   comment(LookupLangString("langSQLEditorQueries", "SQL Editor queries ")) + "\r\n\r\n\r\n";
    for (int i = 0; i < QueryCount(); ++i)
        text += comment(QueryName(i)) + "\r\n\r\n" + Query(i)->GetText() + "\r\n";
    // Needs the complete text, so it comes after the text is put together and before the file is
    // touched.
    if (!ConfirmSaveWithEncoding(encoding, text))
        return false;
    // Only a file that was written holds the texts: a failure leaves them unsaved, and is shown.
    try {
        SaveWideTextToFile(fileName, text, encoding, true);
    } catch (const EError& error) {
        ShowErrorMessage(error.Message());
        return false;
    }
    for (int i = 0; i < QueryCount(); ++i)
        Query(i)->Editor().MarkChangesSaved();
    return true;
}

bool TfmSQLEditor::Commit() {
    return EndTransaction(true);
}

bool TfmSQLEditor::Rollback() {
    return EndTransaction(false);
}

// Ends the active query's transaction, asking first if the settings say so, and answers whether a
// transaction is still open. A declined question therefore answers with the present state. An
// active query is required; the commands see to that by being enabled only in a transaction.
bool TfmSQLEditor::EndTransaction(bool commit) {
    // A reference into the settings and not a copy, so the assignment to ask below changes the
    // option itself. That line is reached only after a Yes: ticking the box and then declining
    // changes nothing.
    bool& ask = commit ? Confirmations().CommitTransaction : Confirmations().RollbackTransaction;
    if (ask) {
        bool dontAsk = false;
        const QString question = commit ? LookupLangString("langCommitTransaction", "Commit transaction?")
                                        : LookupLangString("langRollbackTransaction", "Rollback transaction?");
        if (!ConfirmWithCheckBox(question, LookupLangString("langDontAskText", "Don't ask me again"), dontAsk))
            return InTransaction();
        ask = !dontAsk;
    }
    GetEditor()->Editor().Editor().SetMarkedLine(-1);
    const bool open = commit ? GetEditor()->Commit() : GetEditor()->Rollback();
    LogComment(QLocale::system().toString(Now(), QLocale::ShortFormat));
    QString statement = commit ? "COMMIT" : "ROLLBACK";
    // Adds the terminator of the dialect for the log only: with ";" the entry reads "COMMIT;". The
    // transaction itself is ended by the frame and not by this text.
    if (GetDatabase() && !statement.endsWith(GetDatabase()->GetStatementTerminator()))
        statement += GetDatabase()->GetStatementTerminator();
    LogSQL("\r\n\r\n" + statement + "\r\n");
    return open;
}

// Gets a frame's transaction out of the way before the frame goes. True means that the caller may
// go on, false that the user cancelled. The setting can decide for commit or rollback without a
// question.
bool TfmSQLEditor::FinishTransaction(TfrmSQLEditor& frame) {
    if (!frame.InTransaction())
        return true;
    switch (Confirmations().FinalizeTransactionMode) {
    case TDBAAppConfirmations::ftmCommit: frame.Commit(); return true;
    case TDBAAppConfirmations::ftmRollback: frame.Rollback(); return true;
    default: break;
    }
    bool always = false;
    // The answer is the position of the button: 0 commits, 1 rolls back, and anything else counts
    // as a cancel. The check box speaks of committing, so it is kept only together with the first
    // button.
    const int answer = CustomButtonsDlgWithCheckBox(
        frame.QueryName + ": " + LookupLangString("langCommitTransaction", "Commit transaction?"),
        {"&" + LookupLangString("langCommit", "Commit"), "&" + LookupLangString("langRollback", "Rollback"),
         LookupLangString("langCancel", "Cancel")},
        LookupLangString("langAlwaysCommitActiveTransactions", "Always commit active transactions"), always);
    if (answer == 0) {
        frame.Commit();
        if (always)
            Confirmations().FinalizeTransactionMode = TDBAAppConfirmations::ftmCommit;
        return true;
    }
    if (answer == 1) {
        frame.Rollback();
        return true;
    }
    return false;
}

// Stops at the first cancel; the transactions of the tabs before it have been ended by then and
// are not brought back.
bool TfmSQLEditor::FinishAllTransactions() {
    for (int i = 0; i < QueryCount(); ++i) {
        if (!FinishTransaction(*Query(i)))
            return false;
    }
    return true;
}

// Uses the active query when it is empty and otherwise makes a new one. The order of the condition
// matters: NewQuery() is called only when there is no empty query to fill, and the block below
// only when that call gave -1.
void TfmSQLEditor::ShowText(const QString& text) {
    // The user's own query keeps its text: without the name asked for, the new one takes the proposed name.
    if ((!GetEditor() || !GetEditor()->Editor().IsEmpty()) && NewQuery() < 0) {
        const QScopedValueRollback unasked(openingSavedQuery_, true);
        NewQuery();
    }
    if (GetEditor())
        GetEditor()->SetText(GetEditor()->Editor().Terminated(text));
}

// Stores just the active query, under the name on its tab. Does nothing without a storage or a
// query, and shows a failure without passing it on, so the caller's work continues.
void TfmSQLEditor::StoreActiveQuery() {
    const auto storage = Storage();
    if (!storage || ActiveQuery() < 0)
        return;
    try {
        storage->StoreQuery(QueryName(ActiveQuery()), GetEditor()->GetText());
    } catch (const EError& error) {
        ShowErrorMessage(error.Message());
    }
}

// Stores all queries with their order and the active index in one go, unlike StoreActiveQuery().
void TfmSQLEditor::SaveQueries() {
    const auto storage = Storage();
    if (!storage)
        return;
    std::vector<TEditorQuery> queries;
    for (int i = 0; i < QueryCount(); ++i) {
        Query(i)->Editor().MarkChangesSaved();
        queries.push_back({QueryName(i), Query(i)->GetText()});
    }
    // Without any tab the active index is -1, which is stored as 0. The storage returns its
    // failures as texts, and each is shown on its own.
    for (const QString& failure : storage->SaveQueries(queries, std::max(ActiveQuery(), 0)))
        ShowErrorMessage(failure);
}

// Replaces all the tabs by the queries stored under the current alias. The old texts are dropped
// here, so they must have been saved before, as BeforeDatabaseChange() does.
void TfmSQLEditor::LoadQueries() {
    // Keeps QueryTabChanged() from running while the tabs are taken down and set up, since it
    // would act on a half-changed set. Because of that, shownQuery_ has to be set by hand at the
    // end.
    const QSignalBlocker blocker(queries_);
    while (QueryCount() > 0) {
        QWidget* tab = queries_->widget(0);
        queries_->removeTab(0);
        delete tab;
    }
    const auto storage = Storage();
    for (const QString& name : storage->QueryNames())
        AddQueryTab(name);
    if (QueryCount() == 0)
        AddQueryTab(FreeQueryCaption());
    const int active = storage->ActiveQuery();
    // The stored index may no longer fit the stored queries: with three of them a 2 is used, while
    // a 5 or a -1 selects the first.
    SetActiveQuery(active >= 0 && active < QueryCount() ? active : 0);
    shownQuery_ = GetEditor();
}

// Decides whether the database may change, and leaves the answer in refused_ for
// DatabaseChanging(). A running query or a cancelled transaction question refuses. Otherwise the
// queries are saved now, because DatabaseChanged() discards their tabs.
void TfmSQLEditor::BeforeDatabaseChange() {
    if (IsExecuting()) {
        refused_ = true;
        return ShowInfoMessage(AlreadyExecutingText());
    }
    refused_ = GetDatabase() && !FinishAllTransactions();
    if (GetDatabase() && !refused_)
        SaveQueries();
}

void TfmSQLEditor::DatabaseChanging(bool& allow) {
    // Takes the refusal and clears it in one step, so it counts for this change only and not for
    // the next one.
    allow = !std::exchange(refused_, false);
}

void TfmSQLEditor::DatabaseChanged() {
    for (int i = 0; i < QueryCount(); ++i)
        Query(i)->CloseResultsWithProgress();
    // The guard below ends the progress display on every way out, also when loading the queries
    // throws.
    GetFormManager().StartProgress(this, LookupLangString("langLoadingQueries", "Loading queries..."));
    const auto stop = qScopeGuard([] { GetFormManager().StopProgress(); });
    LoadQueries();
    UpdateDatabasePanel();
    UpdateCaption();
}

void TfmSQLEditor::RegisterStoredValues(TFormStorer& storer) {
    TfmCustomSQLEditor::RegisterStoredValues(storer);
    // 0 gives every query two thirds of the window for its results.
    storer.AddStoredValue(kResultHeightValue, 0);
}

void TfmSQLEditor::RestoreState() {
    TfmCustomSQLEditor::RestoreState();
    // Goes to the queries that are already open and, through resultHeight_, to those that
    // AddQueryTab() makes later.
    resultHeight_ = GetFormStorer().ReadInteger(kResultHeightValue, 0);
    for (int i = 0; i < QueryCount(); ++i)
        Query(i)->SetResultHeight(resultHeight_);
}

void TfmSQLEditor::SaveState() {
    GetFormStorer().WriteInteger(kResultHeightValue, resultHeight_);
    TfmCustomSQLEditor::SaveState();
}

// The base class refuses while a query runs, with force or without. Only then come the
// transactions, which the user may settle or cancel; with force that question is skipped.
bool TfmSQLEditor::CanClose(bool force) {
    return TfmCustomSQLEditor::CanClose(force) && (force || FinishAllTransactions());
}

// Stops the run of every tab, as more than one may be under way. Each call waits for its statement
// to end, so this may take a while.
void TfmSQLEditor::StopRun() {
    for (int i = 0; i < QueryCount(); ++i)
        Query(i)->StopRun();
}

// Saves the texts first, then lets the frames give up their connections and database, and leaves
// the rest of the closing to the base class.
void TfmSQLEditor::FormClose() {
    SaveQueries();
    // The window itself goes later, perhaps after its database.
    for (int i = 0; i < QueryCount(); ++i)
        Query(i)->Release();
    TfmCustomSQLEditor::FormClose();
}

void TfmSQLEditor::UpdateObjectActions() {
    TfmCustomSQLEditor::UpdateObjectActions();
    // A commit or a rollback in the middle of a run would end only a part of it.
    commit_->setEnabled(InTransaction() && !IsExecuting());
    rollback_->setEnabled(InTransaction() && !IsExecuting());
    commit_->setVisible(InTransaction());
    rollback_->setVisible(InTransaction());
    // A single empty query has nothing to delete, since it would only be replaced by another empty
    // one. With two queries an empty one can go, and a lone query with text can be deleted too.
    const bool deletable = GetEditor() && !IsExecuting() && !(GetEditor()->Editor().IsEmpty() && QueryCount() < 2);
    // Where the state of a command changes with the window's, it is offered only while it can run.
    for (TAction* action : {deleteQuery_, deleteAll_}) {
        action->setEnabled(deletable);
        action->setVisible(deletable);
    }
    ObjectActions().Find("aSaveAll")->setVisible(QueryCount() > 1);
    ObjectActions().Find("aSaveToProfile")->setVisible(GetDatabaseProfile() != nullptr);
    const auto* tools = dynamic_cast<const TDBAFormManager*>(&GetFormManager());
    ObjectActions().Find("aQueryBuilder")->setVisible(tools && tools->CanOpenQueryBuilder());
    UpdateCaption();
}

} // namespace morvane
