/*
 * Joins the text editor to SQL: completion, parameter hints, object links, folding, change
 * markers, statement splitting, error marking and drops. The helpers call back into the form, and
 * those callbacks ask for the database each time they run, so a change of database needs no
 * rebinding. Completion and hints see only the lines near the caret, with the caret's index
 * recomputed for that excerpt. Dropped files go to a handler, while dropped database objects
 * become text at the caret, with line breaks added where a terminator would otherwise be followed
 * by more text.
 */
#include "editor/sql/sql_edit.h"

#include "core/text/lines.h"
#include "editor/control/change_markers.h"
#include "editor/control/code_folder.h"
#include "editor/control/editor_control.h"
#include "editor/sql/code_insight.h"
#include "editor/sql/sql_completion.h"
#include "gui/manager/form_manager.h"
#include "gui/objects/object_menus.h"
#include "metadata/database/database.h"
#include "metadata/objects/interfaces.h"
#include "settings/editor_model/dialect.h"
#include "settings/editor_model/editor_settings.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"
#include "widgets/guard.h"

#include <QUrl>

namespace morvane {
namespace {

/// How many lines on either side of the caret completion and the hint look at.
constexpr int kCompletionReach = 250, kHintReach = 20;

/// The lines round the caret, and the caret's index in them.
std::pair<QString, qsizetype> TextRoundCaret(const TTextControl& editor, int reach) {
    const int caret = editor.GetSelection().Start, line = editor.LineOfOffset(caret);
    const int lastLine = std::min(line + reach, editor.GetLineCount() - 1);
    const QString before = editor.GetRangeText({editor.GetLineRange(std::max(line - reach, 0)).Start, caret});
    return {before + editor.GetRangeText({caret, editor.GetLineRange(lastLine).End}), before.size()};
}

// Falls back to the plain parser when there is no dialect. A dialect's parser is created even
// without a database, and then gets a null connection.
std::unique_ptr<TDBAStatementParser> CreateParser(const TMetaDatabase* database) {
    const TDBACoreClassManager* dialect = FindDialect();
    return dialect ? dialect->CreateStatementParser(database ? &database->GetConnection() : nullptr)
                   : std::make_unique<TDBAStatementParser>();
}

QStringList LocalFilesOf(const QMimeData& data) {
    QStringList names;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            names.append(url.toLocalFile());
    }
    return names;
}

} // namespace

// The folding callback creates a new parser on each run, so the regions follow the database that
// is current at that moment.
TfrmCustomEdit::TfrmCustomEdit(QWidget* parent)
    : TfrmCustomTextEdit(parent),
      folder_(new TCodeFolder(
          Editor(),
          [this](const QStringList& lines) { return FindStatementRegions(lines, *CreateParser(GetDatabase())); })),
      markers_(new TChangeMarkers(Editor())), hint_(new TCodeHint(Editor())), completer_(new TCodeCompleter(Editor())) {
    SetHighlighterKind(hkSQL);
    BindEditorEvents();
    CreateCodeActions();
    CreateExportActions();
    CreateFoldingActions();
}

void TfrmCustomEdit::BindEditorEvents() {
    completer_->OnExecute = [this] {
        const auto [text, caret] = TextRoundCaret(Editor(), kCompletionReach);
        return BuildCompletionList(text, caret, GetDatabase(), OnCompleteQualifier);
    };
    completer_->OnAccept = [this](const TCodeCompletionItem& item) { return AdjustAcceptedWord(item, GetDatabase()); };
    hint_->OnExecute = [this] {
        const auto [text, caret] = TextRoundCaret(Editor(), kHintReach);
        // An empty hint is returned when hints are switched off or no database is set; the
        // database is dereferenced only after that test.
        return ParamHintsEnabled && database_ ? BuildParameterHint(text, caret, *GetDatabase()) : TParameterHint();
    };
    Editor().OnCheckLink = [this](const QString& word) { return database_ && GetDatabase()->IsKnownObjectName(word); };
    Editor().OnLink = [this](const QString& word, const QString& qualifier) { OpenObject(word, qualifier); };
    Editor().OnDragOver = [this](const QMimeData& data) { return AcceptsDrop(data); };
    Editor().OnDragDrop = [this](const QMimeData& data, TCaretPos position) {
        // The caret has to move first, because HandleDrop inserts objects at the caret and not at
        // the drop position.
        Editor().SetCaretPos(position);
        HandleDrop(data);
    };
}

void TfrmCustomEdit::ApplySettings() {
    TfrmCustomTextEdit::ApplySettings();
    const TEditorProperties& options = GetEditorOptions();
    completer_->SetAutomatic(options.CodeInsight()->CodeCompletion);
    completer_->SetDelay(options.CodeInsight()->CodeDelay);
    SetCodeFolding(options.CodeFolding()->Enabled);
    folder_->ApplyColors(*options.CodeFolding());
    RefreshLinks();
}

TMetaDatabase* TfrmCustomEdit::GetDatabase() const {
    // The cast is unchecked, so database_ must hold nothing but a TMetaDatabase or null.
    return static_cast<TMetaDatabase*>(database_.data());
}

void TfrmCustomEdit::SetDatabase(TMetaDatabase* database) {
    if (database == GetDatabase())
        return;
    database_ = database;
    // When the database is cleared, the word delimiters of the previous one stay in force.
    if (database)
        SetNameCaseDelimiters(database->GetWordDelimiters());
    RefreshLinks();
}

void TfrmCustomEdit::RefreshLinks() {
    // The list of names is rebuilt before the editor refreshes its links, since OnCheckLink looks
    // each word up through the database. The rebuild is skipped while links are inactive.
    if (database_ && Editor().LinksActive())
        GetDatabase()->RebuildObjectNameList();
    Editor().RefreshLinks();
}

void TfrmCustomEdit::SetHyperlinksEnabled(bool enabled) {
    // Must precede RefreshLinks, which asks whether links are active before it rebuilds the names.
    Editor().SetLinksAllowed(enabled);
    RefreshLinks();
}

void TfrmCustomEdit::OpenObject(const QString& name, const QString& qualifier) {
    if (TMetaObject* object = database_ ? GetDatabase()->FindObject(name, qualifier) : nullptr)
        GetFormManager().OpenObjectEditor(*object);
}

void TfrmCustomEdit::SetCodeFolding(bool enabled) {
    // The option alone cannot turn folding on where foldingAllowed_ is false.
    folder_->SetEnabled(enabled && foldingAllowed_);
}

bool TfrmCustomEdit::IsCodeFoldingActive() const {
    return folder_->IsActive();
}

void TfrmCustomEdit::UpdateFoldingRegions() {
    folder_->UpdateRegions();
}

void TfrmCustomEdit::SetChangeMarkersEnabled(bool enabled) {
    markers_->SetEnabled(enabled);
}

void TfrmCustomEdit::MarkChangesSaved() {
    markers_->MarkChangesSaved();
}

void TfrmCustomEdit::ResetChangeMarkers() {
    markers_->Reset();
}

// Parses the whole text anew on each call and returns copies, which stay valid after the parser is
// gone.
QStringList TfrmCustomEdit::SplitStatements() const {
    const std::unique_ptr<TDBAStatementParser> parser = CreateParser(GetDatabase());
    parser->SplitText(GetText());
    QStringList statements;
    for (int index = 0; index < parser->GetCount(); ++index)
        statements.append(parser->GetStatement(index)->GetText());
    return statements;
}

QString TfrmCustomEdit::Terminated(const QString& statement) const {
    const QString terminator = database_ ? GetDatabase()->GetStatementTerminator() : ";";
    const QString text = statement.trimmed();
    // Also keeps a terminator from being added twice. An empty terminator matches any non-empty
    // text here, so front() below is not reached with it.
    if (text.endsWith(terminator))
        return text;
    // Appended to a line comment, the terminator would be lost.
    const bool endsInComment = !terminator.front().isSpace() && text.section(u'\n', -1).contains(u"--");
    return text + (endsInComment ? kLineBreak : QString()) + terminator;
}

// Shows the error by character position if one can be worked out, and otherwise by line and
// column. A null statement removes the mark.
void TfrmCustomEdit::ShowStatementError(const TMetaStatement* statement, const QString& errorText) {
    if (!statement)
        return Editor().ClearErrorLine();
    const TErrorLocation error =
        database_ ? GetDatabase()->LocateErrorInStatement(statement->GetText(), errorText) : TErrorLocation();
    // Positions count from 1. A token that is not found gives -1 + 1 = 0, which sends the error to
    // the line and column branch; of several occurrences the first is taken, whatever its case.
    const qint64 position =
        error.Token.isEmpty() ? error.Position : statement->GetText().indexOf(error.Token, 0, Qt::CaseInsensitive) + 1;
    // Both positions count from 1 and the editor's index from 0, hence the two subtractions: a
    // statement that starts at 101 with an error at 8 gives index 107. In the other branch a line
    // of 0 is treated as 1, the statement's first line.
    if (position > 0 && statement->GetStartPosition() > 0)
        Editor().SetErrorPos(Editor().CharIndexToPos(int(statement->GetStartPosition() - 1 + position - 1)));
    else
        Editor().SetErrorPos({error.Column, statement->GetLineIndex() + std::max(error.Line, 1)});
}

void TfrmCustomEdit::GoToPosition(int line, int column) {
    Editor().SetCaretPos({column, line});
    Editor().SetMarkedLine(line);
    FocusEditor();
}

bool TfrmCustomEdit::AcceptsDrop(const QMimeData& data) const {
    // Without a handler for files the drop is refused, as it is when none of the URLs names a
    // local file.
    return OnFilesDropped && !LocalFilesOf(data).isEmpty();
}

void TfrmCustomEdit::HandleDrop(const QMimeData& data) {
    Fire(OnFilesDropped, LocalFilesOf(data));
}

// Database objects need a writable editor and a database. Dropped files depend on neither, as they
// are left to the base class.
bool TfrmEdit::AcceptsDrop(const QMimeData& data) const {
    return qobject_cast<const TDragNvObject*>(&data) ? !GetReadOnly() && GetDatabase()
                                                     : TfrmCustomEdit::AcceptsDrop(data);
}

void TfrmEdit::HandleDrop(const QMimeData& data) {
    const auto* drag = qobject_cast<const TDragNvObject*>(&data);
    if (!drag)
        return TfrmCustomEdit::HandleDrop(data);
    const QString terminator = GetDatabase() ? GetDatabase()->GetStatementTerminator() : QString();
    QString text;
    for (const TNvObject* item : drag->Objects.Items()) {
        const auto* object = dynamic_cast<const TMetaObject*>(item);
        if (!object)
            continue;
        // A terminator followed on its line by the next statement would no longer end the one before.
        if (!terminator.isEmpty() && text.endsWith(terminator))
            text += kLineBreak;
        text += GetDroppedText(*object);
    }
    const int caret = Editor().GetCaretOffset();
    // Dropping "SELECT * FROM a;" in front of existing text on the same line would leave that text
    // behind the terminator, so it is pushed to the next line. At the end of a line no break is
    // needed.
    const bool lineGoesOn = caret < Editor().GetLineRange(Editor().LineOfOffset(caret)).End;
    if (lineGoesOn && !terminator.isEmpty() && text.endsWith(terminator))
        text += kLineBreak;
    Editor().SetSelText(text);
    FocusEditor();
}

// Outside insert statement mode the result is the create script. In that mode, objects that hold
// data give a terminated SELECT, and the others just their qualified name.
QString TfrmEdit::GetDroppedText(const TMetaObject& object) const {
    if (!InsertStatementMode)
        return object.GetCreateScript();
    const auto* container = dynamic_cast<const IDataContainer*>(&object);
    return container ? Terminated(container->GetSelectAllStatement()) : object.GetDisplayNameFor(npQualified);
}

} // namespace morvane
