#include "tools/sql/script_window.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/tasks/worker_section.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/frames/message_frames.h"
#include "gui/manager/form_manager.h"
#include "gui/options/tools_options.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/framework/nv_class.h"
#include "metadata/framework/nv_object.h"
#include "metadata/host/host.h"
#include "metadata/scripts/script_processor.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"
#include "tools/sql/query_storage.h"
#include "tools/sql/run_script_dialog.h"
#include "tools/sql/script_execution.h"
#include "tools/sql/script_outline.h"
#include "tools/sql/sql_tools.h"
#include "widgets/guard.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace morvane {
namespace {

constexpr int kParseDelayMs = 3000;
constexpr char kNavBarVisibleValue[] = "spNavBar.Visible";
const QString kFilter = QStringLiteral("SQL scripts (*.sql)|*.sql|Text files (*.txt)|*.txt|All Files (*.*)|*.*");

QString ScriptCaption() {
    return LookupLangString("langScriptEditor", "SQL Script Editor");
}

} // namespace

TfmSQLScript::TfmSQLScript()
    : TfmDBNavChild(GetDBACoreClassManager()),
      processor_(std::make_unique<TDBAScriptProcessor>(GetDBAProperties().Tools()->SQLScript()->ShowServerOutput)) {
    setObjectName("fmSQLScript");
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kParseDelayMs);
    Connect(timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("spMessages");
    splitter->setChildrenCollapsible(false);
    editor_ = CreateFrame<TfrmEdit>(splitter);
    editor_->SetChangeMarkersEnabled(true);
    editor_->SetCodeSnippetsEnabled(true);
    editor_->SetCodeFoldingAllowed(true);
    editor_->SetCodeFolding(true);
    // A dropped object brings its script, which is what a script is made of.
    editor_->InsertStatementMode = false;
    editor_->GetChangeNotifier().Add(this, [this](QObject*) { TextChanged(); });
    splitter->addWidget(editor_);
    messages_ = CreateFrame<TfrmMessageList>();
    messages_->setObjectName("MessageList");
    messages_->hide();
    messages_->OnNavigate = [this](int number) { GoToMessage(number); };
    splitter->addWidget(messages_);
    splitter->setStretchFactor(0, 1);
    Client()->addWidget(splitter);

    auto* status = new QStatusBar;
    status->setObjectName("stScript");
    status->setSizeGripEnabled(false);
    caretPanel_ = new QLabel;
    statusPanel_ = new QLabel;
    filePanel_ = new QLabel;
    status->addWidget(caretPanel_);
    status->addWidget(statusPanel_, 1);
    // Room after the last letter, which the status line's edge would otherwise cut.
    filePanel_->setContentsMargins(0, 0, filePanel_->fontMetrics().averageCharWidth(), 0);
    status->addPermanentWidget(filePanel_);
    layout()->addWidget(status);

    CreateActions();
    outlineGroup_ = AddNavGroup("nbgExplorer", LookupLangString("langScriptOutline", "Script outline"));
    outline_ = new QTreeWidget;
    outline_->setObjectName("tlExplorer");
    outline_->setHeaderHidden(true);
    // Every kind has its root, so the outline needs room for more than a few lines.
    outline_->setMinimumHeight(outline_->fontMetrics().height() * 16);
    Connect(outline_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { SelectStatement(OutlineStatementNumber(item)); });
    outlineGroup_->AddControl(outline_);
    outlineGroup_->OnExpandedChanged = [this](bool expanded) {
        if (expanded)
            timer_->start();
    };

    UpdateFileNamePanel();
}

void TfmSQLScript::CreateActions() {
    TActionList& actions = ObjectActions();
    TNavGroup* general = GeneralGroup();
    general->SetCaption(LookupLangString("langScriptManagement", "Script management"));
    general->AddAction(actions.Add({"aNew",
                                    LookupLangString("langCreateNewScript", "Create new script"),
                                    [this] { NewScript(); },
                                    {},
                                    MenuImage(49),
                                    QKeySequence("Ctrl+N"),
                                    0,
                                    "2_Management"}));
    general->AddAction(actions.Add({"aConfigure",
                                    LookupLangString("langConfigureSQLScriptEditor", "Configure SQL Script Editor"),
                                    [this] { Configure(); },
                                    {},
                                    MenuImage(59)}));
    general->AddAction(actions.Find("aNewInstance"));
    general->AddAction(actions.Find("aRestorePosition"));

    TNavGroup* executing = AddNavGroup("nbgExecuting", LookupLangString("langGeneral", "General"));
    TAction* execute = actions.Add({"aExecute",
                                    LookupLangString("langExecuteScript", "Execute script"),
                                    [this] { Execute(false); },
                                    {},
                                    MenuImage(17),
                                    QKeySequence(Qt::Key_F9),
                                    0,
                                    "1_Execution"});
    execute->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    TAction* selected = actions.Add({"aExecSelected",
                                     LookupLangString("langExecuteSelectedOnly", "Execute selected only"),
                                     [this] { Execute(true); },
                                     {},
                                     MenuImage(42),
                                     QKeySequence("Alt+F9"),
                                     0,
                                     "1_Execution"});
    selected->setShortcuts({QKeySequence("Alt+F9"), QKeySequence("Alt+F8"), QKeySequence("Alt+F5")});
    executing->AddAction(execute);
    executing->AddAction(selected);
    executing->AddAction(actions.Add({"aExecuteScriptFromFile",
                                      LookupLangString("langExecuteScriptFromFile", "Execute script from file"),
                                      [this] { ExecuteScriptFromFile(); },
                                      {},
                                      MenuImage(428),
                                      {},
                                      0,
                                      "2_Management"}));

    TNavGroup* files = AddNavGroup("nbgFiles", LookupLangString("langFiles", "Files"));
    load_ = actions.Add({"aLoad",
                         LookupLangString("langLoadScriptFromFile", "Load script from file"),
                         [this] {
                             const TDialogSection dialog(*this);
                             QString fileName;
                             TNvTextFileEncoding encoding = encoding_;
                             if (ConfirmDiscard() &&
                                 ExecuteTextFileDialog(fdOpen, fileName, encoding, GetScriptFolder(), "sql", kFilter,
                                                       LookupLangString("langOpenScriptFile", "Open script file")) &&
                                 !IsClosed())
                                 LoadScriptFile(fileName, encoding);
                         },
                         {},
                         MenuImage(88),
                         QKeySequence("Ctrl+O"),
                         0,
                         "2_Management"});
    save_ = actions.Add({"aSave",
                         LookupLangString("langSaveCurrentChanges", "Save current changes"),
                         [this] { Save(); },
                         {},
                         MenuImage(57),
                         QKeySequence::Save,
                         0,
                         "2_Management"});
    saveAs_ = actions.Add({"aSaveAs",
                           LookupLangString("langSaveScriptAsNewFile", "Save script as new file"),
                           [this] { SaveAs(); },
                           {},
                           MenuImage(89),
                           {},
                           0,
                           "2_Management"});
    files->AddAction(load_);
    files->AddAction(save_);
    files->AddAction(saveAs_);
}

bool TfmSQLScript::Configure() {
    return GetFormManager().ShowOptionsPage(kSQLScriptPageId);
}

TfmSQLScript::~TfmSQLScript() {
    editor_->GetChangeNotifier().Remove(this);
}

QIcon TfmSQLScript::GetImage() const {
    return MenuImage(73);
}

QWidget* TfmSQLScript::GetInitialFocusControl() const {
    return &editor_->Editor();
}

QString TfmSQLScript::GetCaption() const {
    return fileName_.isEmpty()
               ? ScriptCaption()
               : Format(LookupLangString("langScriptEditorTitle", "SQL Script Editor - [%s]"), fileName_);
}

void TfmSQLScript::DatabaseChanged() {
    TMetaDatabase* database = GetDatabase();
    editor_->SetDatabase(database);
    editor_->SetInitialDir(GetScriptFolder());
    processor_->ReleaseConnection();
    outlineParser_ =
        GetDBACoreClassManager().CreateStatementParser(database ? &database->GetHost()->GetConnection() : nullptr);
    outlineClasses_ = ScriptOutlineClasses(database);
    if (database) {
        TDBASQLScript& options = *GetDBAProperties().Tools()->SQLScript();
        processor_->StopOnError = options.StopOnError;
        processor_->RollbackOnError = options.RollbackError;
        processor_->StartTransactionBeforeExecute = options.StartTransactionBeforeExecute;
        processor_->SetConnection(database->GetHost()->GetConnection(), false);
    }
    // The new database may know other kinds; the text is parsed again a while later.
    outlineParser_->Clear();
    BuildScriptOutline(*outline_, outlineClasses_, *outlineParser_);
    parsed_ = false;
    timer_->start();
    UpdateCaption();
}

void TfmSQLScript::TextChanged() {
    parsed_ = false;
    SetModified(true);
    timer_->start();
}

void TfmSQLScript::SetModified(bool modified) {
    modified_ = modified;
    UpdateFileNamePanel();
}

void TfmSQLScript::UpdateFileNamePanel() {
    const QString mark = modified_ ? "*" : "";
    if (fileName_.isEmpty())
        return filePanel_->setText(mark + LookupLangString("langNewScript", "New script"));
    // The folders give way first, so that the name of the file itself stays readable.
    const QFontMetrics metrics(filePanel_->font());
    const int room = std::max(width() / 3, metrics.averageCharWidth() * 20);
    QString shown = mark + fileName_;
    for (int length = int(fileName_.size()); length > 0 && metrics.horizontalAdvance(shown) > room; --length)
        shown = mark + ShortenFileName(fileName_, length);
    if (metrics.horizontalAdvance(shown) > room)
        shown = mark + QFileInfo(fileName_).fileName();
    filePanel_->setText(shown);
    filePanel_->setToolTip(fileName_);
}

QString TfmSQLScript::FileNamePanelText() const {
    return filePanel_->text();
}

QString TfmSQLScript::StatusText() const {
    return statusPanel_->text();
}

QStringList TfmSQLScript::Messages() const {
    return messageTexts_;
}

bool TfmSQLScript::ShowText(const QString& text, bool modified) {
    if (!ConfirmDiscard())
        return false;
    // The text is another script than the file's, which Save must not overwrite.
    fileName_.clear();
    editor_->SetText(text);
    editor_->ResetChangeMarkers();
    SetModified(modified);
    UpdateCaption();
    return true;
}

QString TfmSQLScript::GetScriptFolder() const {
    return ScriptFolder(GetDatabase());
}

bool TfmSQLScript::CheckLargeScript(const QString& fileName) {
    const TDBASQLScript& options = *GetDBAProperties().Tools()->SQLScript();
    const qint64 limit = options.EditableScriptMaxSize();
    if (options.CanEditLargeScripts || QFileInfo(fileName).size() <= limit)
        return false;
    const TDialogSection dialog(*this);
    if (ConfirmYesNo(Format(LookupLangString("langScriptFileToLargeExecuteWithScriptRunner",
                                             "The script file is larger than %d Kb. Do you want to execute it with the "
                                             "script runner?\r\n(you can change maximum script file in the "
                                             "Options|Tools|SQL Script page)"),
                            limit / 1024)) &&
        !IsClosed())
        OpenRunner(fileName);
    return true;
}

bool TfmSQLScript::LoadScriptFile(const QString& fileName, TNvTextFileEncoding encoding) {
    if (fileName.isEmpty() || CheckLargeScript(fileName))
        return false;
    statusPanel_->setText(LookupLangString("langLoadingScript", "Loading script from file..."));
    repaint();
    const auto clear = qScopeGuard([this] { statusPanel_->clear(); });
    editor_->LoadTextFile(fileName, encoding);
    fileName_ = fileName;
    encoding_ = encoding;
    editor_->ResetChangeMarkers();
    SetModified(false);
    UpdateCaption();
    TimerTimer();
    return true;
}

void TfmSQLScript::NewScript() {
    if (!ConfirmDiscard())
        return;
    fileName_.clear();
    editor_->Clear();
    processor_->Parser().Clear();
    SetModified(false);
    UpdateCaption();
    TimerTimer();
}

void TfmSQLScript::WriteFile(const QString& fileName, TNvTextFileEncoding encoding) {
    if (!editor_->WriteTextFile(fileName, encoding))
        return;
    fileName_ = fileName;
    editor_->MarkChangesSaved();
    SetModified(false);
    UpdateCaption();
}

// The file is still written when the window closes under one of the questions: the text would be lost otherwise.
bool TfmSQLScript::Save() {
    const TDialogSection dialog(*this);
    if (fileName_.trimmed().isEmpty())
        return SaveAs();
    WriteFile(fileName_, editor_->FileEncoding());
    return !modified_;
}

bool TfmSQLScript::SaveAs() {
    const TDialogSection dialog(*this);
    const QString proposed = FirstOutlineObjectName(*outline_);
    QString fileName = proposed.isEmpty() ? fileName_ : QDir(GetScriptFolder()).filePath(proposed);
    TNvTextFileEncoding encoding = editor_->FileEncoding();
    if (!ExecuteTextFileDialog(fdSave, fileName, encoding, GetScriptFolder(), "sql", kFilter,
                               LookupLangString("langSaveScript", "Save script")))
        return false;
    WriteFile(fileName, encoding);
    return !modified_;
}

bool TfmSQLScript::ConfirmDiscard() {
    if (!modified_)
        return true;
    const TDialogSection dialog(*this);
    switch (ConfirmYesNoCancel(
        LookupLangString("langSaveChanges", "The script has been modified.\r\nDo you want to save changes?"))) {
    case mrYes: return Save();
    case mrNo: return true;
    default: return false;
    }
}

bool TfmSQLScript::CanClose(bool force) {
    if (running_)
        return false;
    if (force) {
        if (modified_ && ConfirmYesNo(LookupLangString(
                             "langSaveChanges", "The script has been modified.\r\nDo you want to save changes?")))
            Save();
        return TfmDBNavChild::CanClose(force);
    }
    closeAnswered_ = TfmDBNavChild::CanClose(force) && ConfirmDiscard();
    return closeAnswered_;
}

void TfmSQLScript::FormClose() {
    // A parse would let the deletion of the window through under its feet.
    closed_ = true;
    timer_->stop();
    // The window itself goes later, perhaps after its database.
    processor_->ReleaseConnection();
    // A database that goes closes its windows without asking them; a changed script is offered for saving all the
    // same, unless the user has answered for it already.
    if (!closeAnswered_)
        CanClose(true);
    TfmDBNavChild::FormClose();
}

void TfmSQLScript::Execute(bool selectedOnly) {
    const QString text = selectedOnly ? editor_->GetSelText() : editor_->GetText();
    if (text.trimmed().isEmpty())
        return ShowInfoMessage(selectedOnly ? LookupLangString("langEmptySelection", "Empty Selection.")
                                            : LookupLangString("langEmptyQuery", "Empty Query."));
    messages_->Clear();
    messageTexts_.clear();
    editor_->SetReadOnly(true);
    running_ = true;
    // The file may not change under the run; the window's commands are not refreshed until it ends.
    for (TAction* action : {load_, save_, saveAs_}) {
        action->setEnabled(false);
        action->setVisible(false);
    }
    setCursor(Qt::BusyCursor);
    TScriptExecution execution(*processor_);
    execution.ApplyOptions(*GetDBAProperties().Tools()->SQLScript());
    execution.OnProgress = [this](const QString& status) {
        statusPanel_->setText(status);
        repaint();
    };
    execution.OnMessage = [this](const TScriptMessage& message) {
        messages_->AddMessage(message.Text, message.StatementNumber, message.IsError ? mtError : mtInformation);
        messageTexts_ << (message.StatementNumber > 0 ? QString("%1: %2").arg(message.StatementNumber).arg(message.Text)
                                                      : message.Text);
        messages_->show();
    };
    statusPanel_->setText(execution.Run(text));
    // The statements of a selection count from its start; the messages lead to where they stand in the whole text.
    if (const qint64 offset = selectedOnly ? editor_->Editor().GetSelStart() : 0; offset > 0) {
        for (int i = 0; i < processor_->Parser().GetCount(); ++i)
            PlaceStatementInEditor(*processor_->Parser().GetStatement(i), offset, editor_->Editor());
    }
    unsetCursor();
    running_ = false;
    for (TAction* action : {load_, save_, saveAs_}) {
        action->setEnabled(true);
        action->setVisible(true);
    }
    editor_->SetReadOnly(false);
}

void TfmSQLScript::ExecuteScriptFromFile() {
    OpenRunner({});
}

void TfmSQLScript::OpenRunner(const QString& fileName) {
    if (!processor_->Connection())
        return;
    OpenScriptRunner(this, *processor_->Connection(), GetDatabase() ? GetDatabase()->GetAlias() : QString(),
                     GetScriptFolder(), fileName, [this](TfmRunScriptFromFile* runner) {
                         runner_ = runner;
                         if (!runner)
                             RunEnded();
                     });
}

void TfmSQLScript::StopRun() {
    if (runner_)
        runner_->Stop();
}

void TfmSQLScript::TimerTimer() {
    timer_->stop();
    const bool outlineShown = outlineGroup_->isVisibleTo(this) && outlineGroup_->Expanded();
    if (!parsed_ && (editor_->IsCodeFoldingActive() || outlineShown))
        RefreshOutline();
}

void TfmSQLScript::RefreshOutline() {
    if (!outlineParser_ || parsing_ || closed_)
        return;
    parsing_ = true;
    const auto parsed = qScopeGuard([this] {
        parsing_ = false;
        RunEnded();
    });
    // The outcome of the last run comes back once the text is parsed.
    const QString status = statusPanel_->text();
    statusPanel_->setText(LookupLangString("langParsingScript", "Parsing script..."));
    const QString text = editor_->GetText();
    // A long script would hold up the window, so it is parsed on a worker while the editor keeps taking keys. The
    // parse has a parser of its own: a change of database meanwhile replaces the window's.
    const TDBAStatementParser* replaced = outlineParser_.get();
    std::unique_ptr<TDBAStatementParser> parser =
        GetDBACoreClassManager().CreateStatementParser(outlineParser_->Connection());
    try {
        RunInWorkerSection([&] { parser->ParseText(text); });
    } catch (const EError&) {
        parser->Clear();
    }
    statusPanel_->setText(status);
    if (outlineParser_.get() != replaced)
        return;
    outlineParser_ = std::move(parser);
    BuildScriptOutline(*outline_, outlineClasses_, *outlineParser_);
    outline_->expandAll();
    editor_->UpdateFoldingRegions();
    // A change made while the text was being parsed needs another pass.
    parsed_ = editor_->GetText() == text;
}

void TfmSQLScript::SelectStatement(int number) {
    if (!outlineParser_ || number < 1 || number > outlineParser_->GetCount())
        return;
    SelectStatementText(editor_->Editor(), *outlineParser_->GetStatement(number - 1));
    editor_->Editor().ScrollToCaret();
    editor_->FocusEditor();
}

void TfmSQLScript::GoToMessage(int number) {
    const TDBAStatementParser& parser = processor_->Parser();
    if (number < 1 || number > parser.GetCount())
        return;
    editor_->ShowStatementError(parser.GetStatement(number - 1), messages_->CurrentMessageText());
}

void TfmSQLScript::RegisterStoredValues(TFormStorer& storer) {
    TfmDBNavChild::RegisterStoredValues(storer);
    storer.AddStoredValue(kNavBarVisibleValue, true);
}

void TfmSQLScript::RestoreState() {
    TfmDBNavChild::RestoreState();
    if (!GetFormStorer().ReadBool(kNavBarVisibleValue, true))
        CloseNavBar();
}

void TfmSQLScript::SaveState() {
    GetFormStorer().WriteBool(kNavBarVisibleValue, !IsNavBarClosed());
    TfmDBNavChild::SaveState();
}

void TfmSQLScript::UpdateObjectActions() {
    TfmDBNavChild::UpdateObjectActions();
    load_->setEnabled(!running_);
    saveAs_->setEnabled(!running_);
    save_->setEnabled(!running_);
    const TCaretPos caret = editor_->Editor().GetCaretPos();
    caretPanel_->setText(QString::asprintf("%5d: %5d", caret.Line, caret.Column));
}

} // namespace morvane
