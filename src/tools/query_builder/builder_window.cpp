/*
 * Keeps one query in two forms, a diagram in the builder and a text in the editor, and runs it in
 * a result pane. The two are matched when a page is left: the diagram's SQL goes to the editor,
 * and an editor text marked as modified is parsed into the diagram, which can refuse the move. A
 * text that fails to parse is held in unparsed_ while the diagram is empty, so that it is stored
 * along with it. Runs go through RunQuery, which picks the connection and creates the pane when
 * first needed. A change of database stores the old diagram, drops the pane and loads the other
 * diagram.
 */
#include "tools/query_builder/builder_window.h"

#include "core/localization/localizer.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/connection_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/host/host.h"
#include "metadata/profiles/stored_queries.h"
#include "platform/errors.h"
#include "platform/system/clock.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "tools/query_builder/builder_frame.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace morvane {
namespace {

// The window is registered and opened under this one name, which is what lets the opener cast the
// result to TfmSQLBuilder.
const QString kWindowKind = QStringLiteral("SQLBuilder");
/// The options dialog's page of the query builder.
constexpr int kBuilderPageId = 3050;
constexpr int kWindowHelpContext = 20690;
constexpr int kDiagramHelpContext = 20692;
constexpr int kEditorHelpContext = 20693;

TDBAFormManager& Manager() {
    return GetDBAFormManager();
}

// Hands out the settings object itself, not a copy, so MultipleInstances is read afresh at every
// opening.
const TDBAQueryBuilder& BuilderOptions() {
    return *GetDBAProperties().Tools()->SQLBuilder();
}

// The layout has to be there from the start: the editor, builder and result frames are all added
// through the page's layout().
QWidget* NewPage(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    NewColumn(page);
    return page;
}

} // namespace

TfmSQLBuilder::TfmSQLBuilder()
    : pcSQLBuilder_(new QTabWidget), tsDiagram_(NewPage("tsDiagram")), tsEditor_(NewPage("tsEditor")),
      tsResult_(NewPage("tsResult")) {
    setObjectName("fmSQLBuilder");
    pcSQLBuilder_->setObjectName("pcSQLBuilder");
    pcSQLBuilder_->setDocumentMode(true);
    pcSQLBuilder_->addTab(tsDiagram_, MenuImage(446), LookupLangString("langDiagram", "Diagram"));
    pcSQLBuilder_->addTab(tsEditor_, MenuImage(49), LookupLangString("langEditor", "Editor"));
    pcSQLBuilder_->addTab(tsResult_, MenuImage(43), LookupLangString("langResult", "Result"));
    // Index 2 is the Result tab, by the order of the addTab calls above. It stays hidden until
    // RunQuery has something to show there.
    pcSQLBuilder_->setTabVisible(2, false);
    Client()->addWidget(pcSQLBuilder_);

    edit_ = Manager().CreateSQLEditFrame(tsEditor_, nullptr);
    MORVANE_ASSERT(edit_);
    edit_->Editor().SetFormatEnabled(true);
    tsEditor_->layout()->addWidget(edit_);
    SetHelpContext(edit_, kEditorHelpContext);
    SetHelpContext(tsDiagram_, kDiagramHelpContext);
    // The actions must exist before the builder frame, whose menu looks them up by name. Their
    // handlers read builder_ only when they run, so it may still be null here.
    CreateActions();
    CreateBuilderFrame();
    currentPage_ = tsDiagram_;
    // Connected last: adding the first tab already makes it current, and PageChanged would then
    // run while builder_ and currentPage_ are still null.
    Connect(pcSQLBuilder_, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
}

TfmSQLBuilder::~TfmSQLBuilder() {
    // The pane goes before the connection it runs on. FormClose has usually deleted it already,
    // but a pane whose run was still returning at that time is deleted here.
    delete std::exchange(result_, nullptr);
    ReleaseResultConnection();
}

void TfmSQLBuilder::CreateActions() {
    TActionList& actions = ObjectActions();
    // A null group leaves the command in the action list but out of the navigation groups.
    // aExecuteCurrentQuery is added that way and offered through the builder's context menu.
    const auto add = [&](TActionInfo info, TNavGroup* group) {
        TAction* action = actions.Add(std::move(info));
        if (group)
            group->AddAction(action);
        return action;
    };
    TNavGroup* general = GeneralGroup();
    add({"aAddTables",
         LookupLangString("langAddTablesToDiagram", "Add tables to diagram"),
         [this] { builder_->AddTables(); },
         {},
         MenuImage(13),
         {},
         0,
         "3_Diagram",
         LookupLangString("langAddTables", "Add Table(s)")},
        general);
    add({"aClearQuery",
         LookupLangString("langClearQuery", "Clear query"),
         [this] { ClearQuery(); },
         {},
         MenuImage(27),
         {},
         0,
         "2_Management",
         LookupLangString("langClearQuery", "Clear query")},
        general);
    add({"aSaveToProfile",
         LookupLangString("langSaveToProfile", "Save to profile"),
         [this] { SaveToProfile(); },
         {},
         MenuImage(139),
         {},
         0,
         "2_Management"},
        general);
    add({"aConfigure",
         LookupLangString("langConfigureQueryBuilder", "Configure Query Builder"),
         [] { GetFormManager().ShowOptionsPage(kBuilderPageId); },
         {},
         MenuImage(59),
         {},
         0,
         "1_Execution"},
        general);
    general->AddAction(actions.Find("aNewInstance"));
    general->AddAction(actions.Find("aRestorePosition"));
    add({"aCreateViewFromSQL",
         LookupLangString("langCreateViewFromSQL", "Create view from SQL"),
         [this] { CreateViewFromSQL(); },
         {},
         MenuImage(146),
         {},
         0,
         "2_Management"},
        general);
    add({"aExecuteCurrentQuery",
         LookupLangString("langExecuteCurrentQuery", "Execute current query"),
         [this] { ExecuteCurrentQuery(); },
         {},
         MenuImage(17),
         {},
         0,
         "1_Execution"},
        nullptr);
    add({"aLoadDiagram",
         LookupLangString("langLoadDiagram", "Load diagram"),
         [this] { builder_->LoadDiagram(); },
         {},
         MenuImage(25),
         {},
         0,
         "3_Diagram"},
        FileGroup());
    add({"aSaveDiagram",
         LookupLangString("langSaveDiagram", "Save diagram"),
         [this] { builder_->SaveDiagram(); },
         {},
         MenuImage(57),
         {},
         0,
         "3_Diagram"},
        FileGroup());
    // The base counts the statements of the editor's text before it runs them: on the Diagram page that text is
    // the diagram's query only once it has been taken over.
    TAction* execute = ExecuteAction();
    // The capture copies the inherited handler before the assignment replaces it, so base() does
    // not call this lambda again.
    execute->OnExecute = [this, base = execute->OnExecute] {
        if (pcSQLBuilder_->currentWidget() == tsDiagram_)
            TakeBuilderText();
        base();
    };
    // Replaced outright, whereas aExecute and aSave wrap the inherited handler: LoadFromFile opens
    // the file itself and also brings the text to the diagram.
    actions.Find("aLoad")->OnExecute = [this] { LoadFromFile(); };
    TAction* save = actions.Find("aSave");
    save->OnExecute = [this, base = save->OnExecute] {
        // A text that the builder could not read stands only in the editor: it is what the file gets.
        if (pcSQLBuilder_->currentWidget() == tsDiagram_ && !KeepsUnparsedText())
            edit_->SetText(builder_->GetSQL());
        base();
    };
}

void TfmSQLBuilder::CreateBuilderFrame() {
    builder_ = CreateFrame<TfrmSQLBuilder>(tsDiagram_);
    builder_->setObjectName("frmSQLBuilder");
    tsDiagram_->layout()->addWidget(builder_);
    builder_->OnParserError = [this](const QString& message, int column, int line) {
        ShowParserError(message, column, line);
    };
    ApplyBuilderOptions();
    CreateBuilderMenu();
}

void TfmSQLBuilder::CreateBuilderMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("pmQueryBuilder");
    // The menu names some commands otherwise than the navigation bar does; each item runs and follows its command.
    const struct {
        const char* Action;
        const char* Key;
        const char* Caption;
    } items[] = {{"aExecute", "langExecuteQueryItem", "Execute Query"},
                 {"aExecuteCurrentQuery", nullptr, nullptr},
                 {},
                 {"aAddTables", "langAddTablesItem", "Add Table(s)..."},
                 {},
                 {"aLoadDiagram", "langLoadDiagramItem", "Load Diagram..."},
                 {"aSaveDiagram", "langSaveDiagramItem", "Save Diagram..."},
                 {},
                 {"aSaveToProfile", "langSaveToProfileItem", "Save To Profile..."}};
    // An entry without an action is a separator. One without a key takes the command's own text,
    // as aExecuteCurrentQuery does.
    for (const auto& each : items) {
        if (!each.Action) {
            menu->addSeparator();
            continue;
        }
        // Each name must be known by now, as the result is used directly: CreateActions has run,
        // and aExecute comes from the base class.
        QAction* command = ObjectActions().Find(each.Action);
        QAction* item =
            menu->addAction(command->icon(), each.Key ? LookupLangString(each.Key, each.Caption) : command->text());
        // The leading "a" gives way to "bb", so the item for aExecute is named bbExecute.
        item->setObjectName(QString(each.Action).replace(0, 1, "bb"));
        connect(item, &QAction::triggered, command, &QAction::trigger);
        // The item is an action of its own and would not notice when UpdateObjectActions disables
        // or hides the command. The changed signal passes both states on, and the direct call
        // below sets them for the start.
        const auto follow = [item, command] {
            item->setEnabled(command->isEnabled());
            item->setVisible(command->isVisible());
        };
        Connect(command, &QAction::changed, item, follow);
        follow();
    }
    builder_->SetPopupMenu(menu);
}

void TfmSQLBuilder::ApplyBuilderOptions() {
    builder_->Builder().ApplyOptions(BuilderOptions());
    builder_->AutoLink = BuilderOptions().AutoLink;
}

QIcon TfmSQLBuilder::GetImage() const {
    return MenuImage(26);
}

int TfmSQLBuilder::GetHelpContext() const {
    return kWindowHelpContext;
}

QString TfmSQLBuilder::GetCaption() const {
    return LookupLangString("langQueryBuilder", "Visual Query Builder");
}

// Null on the Result page, where GetActiveResult answers instead, so a caller never gets an editor
// and a result pane for the same page.
TfrmSQLEditor* TfmSQLBuilder::GetEditor() const {
    return pcSQLBuilder_->currentWidget() == tsResult_ ? nullptr : edit_;
}

TfrmSQLResult* TfmSQLBuilder::GetActiveResult() const {
    return pcSQLBuilder_->currentWidget() == tsResult_ ? result_ : nullptr;
}

// The parameter dialog counts as part of the run: aExecute is not offered while it is open, and
// FormClose then leaves the pane to the destructor.
bool TfmSQLBuilder::IsExecuting() const {
    return askingParams_ || (result_ && result_->IsExecuting());
}

// The Result page answers with the editor's text. That holds the diagram's query as well, because
// leaving the Diagram page has copied it there, unless the editor is keeping an unparsed text.
QString TfmSQLBuilder::GetQueryText() const {
    return pcSQLBuilder_->currentWidget() == tsDiagram_ ? builder_->GetSQL() : edit_->GetText();
}

void TfmSQLBuilder::SetSQLText(const QString& text) {
    if (pcSQLBuilder_->currentWidget() == tsDiagram_)
        SetBuilderSQL(text);
    else
        edit_->SetText(text);
}

// The trailing terminator is cut off for the parser only. With ";" as the terminator, "SELECT A
// FROM T;" is parsed as "SELECT A FROM T", while unparsed_ would keep the text as it came in.
// Without a database there is no terminator to ask for, and the text is parsed unchanged.
void TfmSQLBuilder::SetBuilderSQL(const QString& text) {
    QString query = text;
    if (const TMetaDatabase* database = GetDatabase())
        ExcludeTrailingText(query, database->GetStatementTerminator());
    try {
        builder_->SetSQL(query);
    } catch (const std::exception&) {
        // Sets the builder back to an empty query, so that nothing half-built from the failed text
        // stays in the diagram.
        builder_->SetSQL({});
    }
    // A blank text is no failure: like a valid query, it clears what was kept before.
    unparsed_ = builder_->IsQueryValid() || query.trimmed().isEmpty() ? QString() : text;
}

// Asks the model as well as unparsed_, because the kept text counts only while the diagram is
// empty. As soon as the user builds something there, the root is no longer empty and the diagram's
// query takes precedence.
bool TfmSQLBuilder::KeepsUnparsedText() const {
    return !unparsed_.isEmpty() && builder_->Builder().Model().Root.IsEmpty();
}

void TfmSQLBuilder::TakeBuilderText() {
    if (KeepsUnparsedText())
        return;
    // From here on the diagram is the source of the query. The modified flag is cleared because
    // both forms now agree; left set, it would make the next exit from the Editor page parse the
    // diagram's own SQL back into it.
    unparsed_.clear();
    edit_->SetText(builder_->GetSQL());
    edit_->SetModified(false);
}

void TfmSQLBuilder::SetActivePage(QWidget* page) {
    // Keeps PageChanged from treating this switch as one made by the user, which would copy or
    // parse the query again. The rollback restores the former value rather than false, so a nested
    // call does not end the outer one's protection.
    const QScopedValueRollback detached(pageChangeDetached_, true);
    pcSQLBuilder_->setCurrentWidget(page);
    currentPage_ = page;
}

void TfmSQLBuilder::PageChanged(int index) {
    QWidget* to = pcSQLBuilder_->widget(index);
    if (pageChangeDetached_ || to == currentPage_)
        return;
    // Qt reports the switch after it has happened, so a refusal means going back to the page that
    // was left. The flag starts as true: if the check breaks off with an exception, the new page
    // stands.
    QWidget* from = currentPage_;
    bool allowed = true;
    RunGuarded([&] { allowed = PageChanging(from, to); });
    // A parser error may have moved to the Editor page meanwhile.
    SetActivePage(allowed ? to : from);
    UpdateObjectActions();
}

// The Diagram page can always be left, and the Result page has nothing to hand over. Only a
// modified editor text is parsed: with "SELEC A" in the editor, a move to the Diagram page is
// refused, but one to the Result page goes through, because running a text does not need the
// diagram.
bool TfmSQLBuilder::PageChanging(QWidget* from, QWidget* to) {
    if (from == tsDiagram_) {
        TakeBuilderText();
    } else if (from == tsEditor_ && edit_->Editor().GetModified()) {
        SetBuilderSQL(edit_->GetText());
        const bool valid = builder_->IsQueryValid();
        // A text that failed stays marked, so the next exit parses it again. A valid one is
        // unmarked, so that the diagram is not rebuilt from a text it already has.
        edit_->SetModified(!valid);
        return valid || to != tsDiagram_;
    }
    return true;
}

void TfmSQLBuilder::ShowParserError(const QString& message, int column, int line) {
    SetActivePage(tsEditor_);
    edit_->Editor().Editor().SetCaretPos({std::max(column, 1), std::max(line, 1)});
    edit_->Editor().FocusEditor();
    // Once FormClose has cleared open_, the caret is still placed but no message box comes up.
    if (open_)
        ShowInfoMessage(message);
}

void TfmSQLBuilder::Execute() {
    if (pcSQLBuilder_->currentWidget() == tsDiagram_)
        TakeBuilderText();
    // RunQuery ends by switching to the Result page, and PageChanging clears the flag there when
    // the text parses. Without putting it back, a text that the user changed would look unchanged
    // merely because it was run.
    const bool modified = edit_->Editor().GetModified();
    RunQuery(edit_->GetText());
    edit_->SetModified(modified);
}

void TfmSQLBuilder::ExecuteCurrentQuery() {
    // Runs the builder's current query alone. The editor still gets the whole query of the
    // diagram, because the switch to the Result page passes through TakeBuilderText.
    RunQuery(builder_->GetCurrentQuerySQL());
}

void TfmSQLBuilder::RunQuery(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    std::vector<TQueryParam> params;
    bool wanted = false;
    {
        // The dialog lets other events through while it waits, so the flag must be set before it
        // opens. The rollback clears it on every way out, also when CheckParams throws.
        const QScopedValueRollback asking(askingParams_, true);
        wanted = Manager().CheckParams(text, params, params_);
    }
    if (!open_) {
        // The window was closed while the dialog was open, and went with its database.
        RunEnded();
        return;
    }
    // A cancelled dialog leaves the window as it was: no Result tab, no connection taken and
    // nothing in the log.
    if (!wanted)
        return;
    pcSQLBuilder_->setTabVisible(2, true);
    EnsureResultFrame();
    MORVANE_ASSERT(result_);
    // Logged before the run, so the text is on record even if the statement fails.
    LogSQL("\r\n/*------ " + QLocale::system().toString(Now(), QLocale::ShortFormat) + " --------*/\r\n\r\n" + text +
           "\r\n");
    // Runs at the end of the function, after the page has changed, whether the query succeeded or
    // threw.
    const auto ended = qScopeGuard([this] { RunEnded(); });
    try {
        result_->Run(text, true, GetDatabase()->GetHost()->GetExecutionOption(), TFetchMode::OpenOrExecute, false,
                     &params);
    } catch (const std::exception&) {
        // The pane shows what went wrong.
    }
    // Reached after a failure too, since the error is shown in the pane. PageChanged then hands
    // the query over between diagram and editor as for a click on the tab.
    pcSQLBuilder_->setCurrentWidget(tsResult_);
}

void TfmSQLBuilder::EnsureResultFrame() {
    TMetaDatabase* database = GetDatabase();
    MORVANE_ASSERT(database);
    TConnectionManager& connections = database->GetHost()->GetConnectionManager();
    TEngConnection* connection = nullptr;
    // A pane already on the main connection keeps it. Any other pane gives back its own connection
    // and has one chosen anew, so this happens on each of its runs.
    if (result_ && result_->Connection() == &connections.MainConnection().Connection())
        return;
    ReleaseResultConnection();
    // True means sharing the main connection. Otherwise the window takes a new one and remembers
    // it in resultConnection_, which marks it as the window's to release; the main connection is
    // never stored there.
    if (Manager().GetConnectionMode(*database->GetHost())) {
        connection = &connections.MainConnection().Connection();
    } else {
        resultConnection_ = &connections.NewConnection();
        connection = &resultConnection_->Connection();
    }
    if (!result_) {
        result_ = GetFormManager().GetBehaviourManager().CreateResultPane(tsResult_, database, connection);
        MORVANE_ASSERT(result_);
        tsResult_->layout()->addWidget(result_);
    } else {
        result_->SetConnection(connection);
    }
    result_->SetSourceObject(database);
}

// The connection manager is reached through the database. If that is gone, only the pointer is
// dropped. Calling this twice is harmless, as the second call finds null.
void TfmSQLBuilder::ReleaseResultConnection() {
    if (resultConnection_ && GetDatabase())
        GetDatabase()->GetHost()->GetConnectionManager().ReleaseConnection(*resultConnection_);
    resultConnection_ = nullptr;
}

void TfmSQLBuilder::ClearQuery() {
    SetBuilderSQL({});
    edit_->Editor().Clear();
    edit_->SetModified(false);
    unparsed_.clear();
}

bool TfmSQLBuilder::SaveToProfile() {
    TMetaDatabase* database = GetDatabase();
    const QString text = GetQueryText();
    if (!GetDatabaseProfile() || !database || text.trimmed().isEmpty())
        return false;
    TMetaQueries& saved = *database->GetQueries();
    // Proposes the name last saved or opened, and for a new query the first free one, counting
    // from 1 after the word "Query".
    QString name =
        queryName_.isEmpty() ? saved.MakeUniqueName(LookupLangString("langQuery", "Query") + " ", 1) : queryName_;
    if (!InputQueryDlg(LookupLangString("langSaveQuery", "Save Query"),
                       LookupLangString("langSaveQueryAs", "Save query as:"), name) ||
        name.trimmed().isEmpty())
        return false;
    // An existing query of that name gets the new SQL without a further question. Saving an opened
    // query under its proposed name therefore updates it.
    if (TMetaQuery* query = saved.FindObject(name))
        query->SetSQL(text);
    else
        AddSavedQuery(saved, name, text);
    queryName_ = name;
    edit_->Editor().MarkChangesSaved();
    return true;
}

void TfmSQLBuilder::OpenSavedQuery(const QString& name) {
    TMetaDatabase* database = GetDatabase();
    const TMetaQuery* query = database && GetDatabaseProfile() ? database->GetQueries()->FindObject(name) : nullptr;
    if (!query)
        return;
    // Goes to whichever form the active page shows. The name is remembered so that SaveToProfile
    // proposes it again.
    SetSQLText(query->GetSQL());
    queryName_ = query->GetName();
}

void TfmSQLBuilder::CreateViewFromSQL() {
    if (TMetaDatabase* database = GetDatabase())
        Manager().CreateViewFromSQL(GetQueryText(), *database);
}

void TfmSQLBuilder::SetEditorHyperlinks(bool enabled) {
    edit_->Editor().SetHyperlinksEnabled(enabled);
}

void TfmSQLBuilder::SetEditorFindObject(bool enabled) {
    edit_->Editor().FindObjectInMenu = enabled;
}

void TfmSQLBuilder::LoadFromFile() {
    if (!edit_->Editor().OpenFile())
        return;
    if (pcSQLBuilder_->currentWidget() == tsDiagram_)
        SetBuilderSQL(edit_->GetText());
    // Marked as modified although it matches the file, because that flag is what makes
    // PageChanging parse the text into the diagram when the Editor page is left.
    edit_->SetModified(true);
}

// Loading and saving both build the key here, so a diagram is found again where it was written.
QString TfmSQLBuilder::StoredDiagramKey() const {
    return GetStorageKey() + "\\" + GetStorageSection();
}

void TfmSQLBuilder::LoadStoredDiagram() {
    // DatabaseChanged and RestoreState may call this before the window is shown. FormShow sets the
    // flag and then loads, so nothing is lost by returning here.
    if (!shown_)
        return;
    QString unparsed;
    if (GetDatabase()) {
        try {
            builder_->LoadDiagramFromRegistry(StoredDiagramKey(), &unparsed);
        } catch (const std::exception&) {
            // A damaged diagram leaves the builder as far as it got.
        }
    }
    // The kept text and the diagram exclude each other: if any diagram was loaded, it wins and the
    // stored text is dropped. The editor then shows whichever of the two remains.
    unparsed_ = builder_->Builder().Model().Root.IsEmpty() ? unparsed : QString();
    edit_->SetText(unparsed_.isEmpty() ? builder_->GetSQL() : unparsed_);
    // A kept text goes to the builder again when the Editor page is left, which then shows where it fails.
    edit_->SetModified(!unparsed_.isEmpty());
}

void TfmSQLBuilder::SaveStoredDiagram() {
    // Someone still typing on the Editor page has not passed through PageChanging, so the text is
    // parsed here first. Otherwise the diagram stored would be the one from before the typing. If
    // parsing fails, the text is stored beside the empty diagram.
    if (pcSQLBuilder_->currentWidget() == tsEditor_ && edit_->Editor().GetModified())
        SetBuilderSQL(edit_->GetText());
    // Also as a database that goes takes the window: the diagram is kept for the next window of that alias.
    if (GetStorageAlias())
        builder_->SaveDiagramToRegistry(StoredDiagramKey(), KeepsUnparsedText() ? unparsed_ : QString());
}

void TfmSQLBuilder::BeforeDatabaseChange() {
    if (GetDatabase()) {
        // Must happen while GetDatabase() is still the old one, as the storage key and the
        // terminator depend on it. The guard keeps a failed save from stopping the clearing below.
        RunGuarded([this] { SaveStoredDiagram(); });
        builder_->ClearQueries();
        unparsed_.clear();
    }
}

void TfmSQLBuilder::DatabaseChanged() {
    delete std::exchange(result_, nullptr);
    ReleaseResultConnection();
    // The tab would be empty without its pane. It comes back with the first run on the new
    // database.
    pcSQLBuilder_->setTabVisible(2, false);
    // Editor and builder get the new database before LoadStoredDiagram fills them, so the diagram
    // is read against the right one.
    edit_->Editor().SetDatabase(GetDatabase());
    builder_->SetDatabase(GetDatabase());
    LoadStoredDiagram();
    UpdateDatabasePanel();
    UpdateCaption();
}

void TfmSQLBuilder::FormShow() {
    TfmCustomSQLEditor::FormShow();
    // Only the first show loads the diagram. Later ones would overwrite what the user has built
    // since.
    if (!std::exchange(shown_, true))
        LoadStoredDiagram();
}

void TfmSQLBuilder::StopRun() {
    if (result_)
        result_->Stop();
}

void TfmSQLBuilder::FormClose() {
    // Cleared before anything else: a RunQuery still waiting in its parameter dialog sees it on
    // return and gives up the run.
    open_ = false;
    // A pane that is still returning from a stopped run goes with the window.
    const bool running = IsExecuting();
    TfmCustomSQLEditor::FormClose();
    // The window itself goes later, perhaps after its database.
    if (!running)
        delete std::exchange(result_, nullptr);
    ReleaseResultConnection();
}

void TfmSQLBuilder::RestoreState() {
    TfmCustomSQLEditor::RestoreState();
    LoadStoredDiagram();
}

void TfmSQLBuilder::SaveState() {
    RunGuarded([this] { SaveStoredDiagram(); });
    TfmCustomSQLEditor::SaveState();
}

void TfmSQLBuilder::UpdateObjectActions() {
    TfmCustomSQLEditor::UpdateObjectActions();
    QWidget* page = pcSQLBuilder_->currentWidget();
    const bool diagram = page == tsDiagram_;
    const bool editor = page == tsEditor_;
    // On the Result page both halves are false, so running, clearing and creating a view are not
    // offered there.
    const bool hasQuery =
        (diagram && !builder_->Builder().Model().Root.IsEmpty()) || (editor && !edit_->Editor().IsEmpty());
    const TMetaDatabase* database = GetDatabase();
    // Where the state of a command changes with the window's, it is offered only while it can run.
    const auto offer = [this](const char* name, bool enabled, bool shown) {
        TAction* action = ObjectActions().Find(name);
        action->setEnabled(enabled);
        action->setVisible(shown);
    };
    offer("aClearQuery", hasQuery, hasQuery);
    const bool viewable = hasQuery && database && Manager().CanCreateViewFromSQL(*database);
    offer("aCreateViewFromSQL", viewable, viewable);
    const bool runnable = hasQuery && !IsExecuting();
    offer("aExecute", runnable, runnable);
    // On the Diagram page the file gets the diagram's query, which the editor may not hold yet.
    if (diagram) {
        // hasQuery is false when the diagram is empty, yet the editor may be holding an unparsed
        // text. That text is what aSave writes then, so the command stays available.
        const bool savable = hasQuery || (KeepsUnparsedText() && !edit_->Editor().IsEmpty());
        offer("aSave", savable, savable);
    }
    // Stays visible on all pages and is merely disabled, unlike the commands above, which
    // disappear.
    offer("aExecuteCurrentQuery", diagram && !builder_->IsCurrentQueryEmpty(), true);
    offer("aAddTables", diagram && database, diagram);
    offer("aLoadDiagram", diagram, diagram);
    const bool savable = diagram && !builder_->Builder().Model().Root.IsEmpty();
    offer("aSaveDiagram", savable, savable);
    // As in the SQL Editor: there while the database has a profile, and ready once there is a text to keep.
    // Not GetQueryText: the builder would end an edit of its grids at every update.
    offer("aSaveToProfile", GetDatabaseProfile() && hasQuery, GetDatabaseProfile() != nullptr);
    offer("aLoad", editor || diagram, editor || diagram);
}

void RegisterQueryBuilderWindow() {
    TFormFactories& factories = Manager().Factories;
    factories.DatabaseWindows[kWindowKind] = [] { return new TfmSQLBuilder; };
    factories.OpenQueryBuilder = [](TMetaDatabase& database) -> TfmDBNavChild* {
        // The cast relies on the factory registered above under the same kind. With
        // MultipleInstances off, the manager is asked not to open several windows.
        auto* window = static_cast<TfmSQLBuilder*>(
            Manager().OpenDatabaseWindow(kWindowKind, database, BuilderOptions().MultipleInstances));
        window->SetEditorHyperlinks(true);
        window->SetEditorFindObject(true);
        return window;
    };
}

} // namespace morvane
