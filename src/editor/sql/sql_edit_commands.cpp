// The commands of the SQL editor, and its context menu.
#include "core/io/text_file.h"
#include "core/localization/localizer.h"
#include "core/sql/sql_text.h"
#include "core/text/lines.h"
#include "core/text/source_literals.h"
#include "editor/control/code_folder.h"
#include "editor/control/editor_control.h"
#include "editor/control/text_export.h"
#include "editor/sql/editor_dialogs.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "platform/files/file.h"
#include "settings/editor_model/code_snippets.h"
#include "settings/editor_model/dialect.h"
#include "settings/editor_model/text_edits.h"
#include "settings/option_groups/dba_settings.h"
#include "sqltext/format/sql_formatter.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QMenu>

namespace morvane {
namespace {

constexpr int kEditorOptionsTab = 1;
// The limit counts the three dots that stand for the part cut off.
constexpr int kMaxRegionNameLength = 20;

// Built afresh for each export, so it takes the highlighter and the font that the editor has at
// that moment.
TTextExporter ExporterOf(const TDBASynMemo& editor) {
    return {editor.GetHighlighter(), editor.GetEditorFont()};
}

/// The document is complete before the file is touched.
void SaveDocument(const QByteArray& document, const QString& filter, const QString& extension) {
    // The document arrives here already built, so cancelling the dialog only discards it and no
    // file is written.
    if (QString fileName; ExecuteFileDialog(fdSave, fileName, filter + "|All Files (*.*)|*.*", {}, extension))
        SaveStringToFile(fileName, document);
}

} // namespace

// Each action pairs a command with a test that says when it is enabled. DoFillContextMenu and
// DoUpdateActions find the actions by these names as plain text, so a name has to be changed in
// all the places together.
void TfrmCustomEdit::CreateCodeActions() {
    TActionList& actions = FrameActions();
    // The database is held by a QPointer, which turns null when the object is destroyed, so the
    // test also covers a database that has gone since it was set.
    actions.Add({"aFindObject", "Find Object", [this] { OpenObject(Editor().GetWordAtCaret(), {}); },
                 [this] { return database_ && GetFormManager().CanOpenObjectEditor(); }});
    actions.Add({"aFormat",
                 LookupLangString("langFormatCode", "Format code"),
                 [this] { FormatCode(); },
                 [this] { return formatEnabled_ && !GetReadOnly(); },
                 ThemeIcon("format-indent-more"),
                 {},
                 afBeginGroup});
    // Passing true prefers the selection; DesignQuery itself falls back to the whole text when
    // nothing is selected.
    actions.Add({"aDesignQuery",
                 LookupLangString("langDesignQuery", "Design query"),
                 [this] { DesignQuery(true); },
                 [this] { return CanDesignQuery(); },
                 {},
                 {},
                 afBeginGroup});
    actions.Add({"aInsertCodeSnippet",
                 "Insert code snippet...",
                 [this] { InsertCodeSnippet(); },
                 [this] { return snippetsEnabled_ && !GetReadOnly(); },
                 {},
                 QKeySequence("Ctrl+J")});
    // With Shift held, the two keys arrive as the characters above them.
    actions.Add({"aCommentSelected", "Comment selected", [this] { ChangeComment(true); }, WhenWritable()})
        ->setShortcuts({QKeySequence("Ctrl+Shift+."), QKeySequence("Ctrl+Shift+>")});
    // In the text form of a key sequence a comma also separates one chord from the next, so the
    // comma key is given by its key code.
    actions.Add({"aUncommentSelected", "Uncomment selected", [this] { ChangeComment(false); }, WhenWritable()})
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma), QKeySequence("Ctrl+Shift+<")});
    actions.Add({"aProperties", "Properties", [this] { ShowProperties(); }, {}, ThemeIcon("configure")});
}

void TfrmCustomEdit::CreateExportActions() {
    // Gives each export action the same test, so none of them runs on an empty text.
    const auto add = [this](const QString& name, const QString& caption, std::function<void()> run,
                            const QIcon& icon = {}) {
        FrameActions().Add({name, caption, std::move(run), WhenNotEmpty(), icon, {}, 0, "Export"});
    };
    // These two read the text when a command runs, not when the actions are made. The commands
    // below copy them by value, because the locals are gone by then.
    const auto rtf = [this] { return ExporterOf(Editor()).ToRTF(GetText()); };
    const auto html = [this] { return ExporterOf(Editor()).ToHTML(GetText()); };
    add("aExportTextToRTF", "Export text to RTF file",
        [=] { SaveDocument(rtf(), "Rich text format (*.rtf)|*.rtf", "rtf"); });
    add("aExportTextToHTML", "Export text to HTML file",
        [=] { SaveDocument(html(), "HTML files (*.html)|*.html", "html"); });
    // RTF is offered under its own MIME type, while the HTML below goes out as text, so pasting
    // that gives the markup itself.
    add("aExportTextToRTFClipborard", "Export text to clipboard in RTF",
        [=] { GetClipboard().SetBuffer("text/rtf", rtf()); });
    add("aExportTextToHTMLClipboard", "Export text to clipboard in HTML", [=] { GetClipboard().SetAsText(html()); });
    add(
        "aPreview", "Pre&view", [this] { PrintText(true); }, ThemeIcon("document-print-preview"));
    add(
        "aPrint", "&Print", [this] { PrintText(false); }, ThemeIcon("document-print"));

    // The helper may capture by reference because it is used only inside this method. The command
    // it registers runs later and therefore copies the quoting function. A selection is quoted if
    // there is one, otherwise the whole text.
    const auto addLiteral = [&](const QString& name, const QString& language, QString (*quote)(const QString&)) {
        add(name, "Copy to clipboard as " + language + " string",
            [this, quote] { GetClipboard().SetAsText(quote(Editor().IsSelectionEmpty() ? GetText() : GetSelText())); });
    };
    addLiteral("aCopyAsCSharpString", "C#", QuoteAsCSharpString);
    addLiteral("aCopyAsCppString", "C++", QuoteAsCppString);
    addLiteral("aCopyAsDelphiString", "Delphi", QuoteAsDelphiString);
    addLiteral("aCopyAsJavaString", "Java", QuoteAsJavaString);
}

// The folder pointer is bound by value here, so the folder must exist before this method is
// called.
void TfrmCustomEdit::CreateFoldingActions() {
    const auto add = [this](const QString& name, const QString& caption, auto command, const char* keys) {
        FrameActions().Add({name,
                            caption,
                            std::bind_front(command, folder_),
                            [this] { return folder_->IsActive(); },
                            {},
                            QKeySequence(keys)});
    };
    add("acCFCollapseCurrent", "Collapse Current Statement", &TCodeFolder::CollapseCurrent, "Ctrl+Num+-");
    add("acCFExpandCurrent", "Expand Current Statement", &TCodeFolder::ExpandCurrent, "Ctrl+Num++");
    add("acCFCollapseAll", "Collapse All Statements", &TCodeFolder::CollapseAll, "Ctrl+Shift+Num+-");
    add("acCFExpandAll", "Expand All Statements", &TCodeFolder::ExpandAll, "Ctrl+Shift+Num++");
    // Unlike the four commands above, this one also needs a selection and a writable editor.
    FrameActions().Add({"acCFCollapseSelected",
                        "Collapse Selected...",
                        [this] { CollapseSelected(); },
                        [this] { return folder_->IsActive() && !GetReadOnly() && !Editor().IsSelectionEmpty(); },
                        {},
                        QKeySequence("Ctrl+Num+*")});
}

// Hides the command only where it can have no use: switched off or read-only. A missing database
// or query builder leaves it visible but disabled, through CanDesignQuery.
void TfrmCustomEdit::DoUpdateActions() {
    FrameActions().Find("aDesignQuery")->setVisible(DesignQueryEnabled && !GetReadOnly());
}

// The order of the calls is the order of the menu, with the inherited items in the middle.
// Snippets and folding are tested on each call, so their items appear only while the feature is
// on.
void TfrmCustomEdit::DoFillContextMenu(QMenu* menu) {
    if (FindObjectInMenu)
        AddToMenu(menu, {"aFindObject"});
    AddToMenu(menu, {"|", "aFormat", "|", "aDesignQuery"});
    if (snippetsEnabled_)
        AddToMenu(menu, {"|", "aInsertCodeSnippet"});
    TfrmCustomTextEdit::DoFillContextMenu(menu);
    AddToMenu(menu, {"|", "aCommentSelected", "aUncommentSelected"});
    AddToMenu(CreateBarSubItem(menu, LookupLangString("langExport", "Export"), true),
              {"aExportTextToRTF", "aExportTextToHTML", "|", "aExportTextToRTFClipborard", "aExportTextToHTMLClipboard",
               "|", "aCopyAsCSharpString", "aCopyAsCppString", "aCopyAsDelphiString", "aCopyAsJavaString"});
    AddToMenu(menu, {"|", "aPreview", "aPrint"});
    if (folder_->IsActive()) {
        AddToMenu(CreateBarSubItem(menu, LookupLangString("langCodeFolding", "Code Folding"), true),
                  {"acCFCollapseCurrent", "acCFExpandCurrent", "|", "acCFCollapseAll", "acCFExpandAll", "|",
                   "acCFCollapseSelected"});
    }
    AddToMenu(menu, {"|", "aProperties"});
}

void TfrmCustomEdit::ChangeComment(bool comment) {
    TDBASynMemo& editor = Editor();
    // Without a database the default comment markers apply.
    const TTextCommenter commenter(GetText(), database_ ? GetDatabase()->GetSQLMarkers() : TSQLMarkers());
    const int start = editor.GetSelStart(), end = editor.GetSelEnd();
    const QList<TTextEdit> edits = comment ? commenter.Comment(start, end) : commenter.Uncomment(start, end);
    if (edits.isEmpty())
        return;
    // Opened only once there is something to change; it joins all the replacements into one undo
    // step.
    const TUndoGroup step(editor);
    // Positions are converted anew for each edit, against a text that the earlier edits have
    // already changed, so the order of the list matters.
    for (const TTextEdit& edit : edits)
        editor.ReplaceRange(
            {editor.IndexToOffset(int(edit.Start)), editor.IndexToOffset(int(edit.Start + edit.Length))}, edit.NewText);
    editor.SetSelStart(start);
}

// Asks for the options, formats statement by statement, and puts the result back as one text. A
// read-only editor is kept out by the action's test, not by this method, so a direct caller has to
// check that itself.
void TfrmCustomEdit::FormatCode() {
    TDBAFormatter& settings = *GetDBAOptions().Formatter();
    TDBASQLFormatter formatter;
    formatter.GetOptions() = settings.ToOptions();
    // The dialog works on the formatter's own copy of the options. Cancelling leaves both the
    // stored settings and the text untouched, and OnFormatted is not fired.
    if (!EditFormatterOptions(formatter.GetOptions()))
        return;
    settings.FromOptions(formatter.GetOptions());

    QStringList statements = SplitStatements();
    int failed = 0, comments = 0;
    for (QString& statement : statements) {
        // A comment after the last terminator is no statement, and stays as it is.
        if (StripSQLComments(statement).trimmed().isEmpty()) {
            // Comments are counted apart, so that they weigh neither as formatted nor as failed,
            // and they get no terminator.
            statement = statement.trimmed();
            ++comments;
            continue;
        }
        // FormatText changes the statement in place and reports success. A failed statement is
        // counted but stays in the list, so its place in the text is not lost.
        failed += formatter.FormatText(statement) ? 0 : 1;
        statement = Terminated(statement);
    }
    // The text is replaced only if at least one statement was formatted. With five pieces, one of
    // them a comment, four failures give 4 < 4 and nothing changes, while three give 3 < 4 and all
    // five pieces are written back. An empty list gives 0 < 0 and is left alone too.
    if (failed < statements.size() - comments) {
        Editor().ReplaceAllText(statements.join(kLineBreak + kLineBreak));
        // The old folding regions belong to the text just replaced.
        UpdateFoldingRegions();
    }
    // Fired even when every statement failed, so the listener can report that; the count leaves
    // comments out.
    Fire(OnFormatted, int(statements.size()) - comments, failed);
}

// Serves both as the action's test and as the guard inside DesignQuery, which is public and can be
// called without the action.
bool TfrmCustomEdit::CanDesignQuery() const {
    return DesignQueryEnabled && !GetReadOnly() && database_ && GetFormManager().Factories.QueryBuilder;
}

void TfrmCustomEdit::DesignQuery(bool selectionOnly) {
    selectionOnly &= !Editor().IsSelectionEmpty();
    QString text = selectionOnly ? GetSelText() : GetText();
    // The order matters: CanDesignQuery proves that the database and the factory exist before
    // either is used. The builder edits the local copy, and when it returns false the editor keeps
    // its text.
    if (!CanDesignQuery() || !GetFormManager().Factories.QueryBuilder(text, *GetDatabase()))
        return;
    if (selectionOnly) {
        Editor().ReplaceSelection(text);
        return;
    }
    Editor().ReplaceAllText(text);
    // The place of the caret in the old text means nothing in the new one, and would leave it scrolled sideways.
    Editor().SetCaretPos({});
    Editor().ScrollToCaret();
}

void TfrmCustomEdit::CollapseSelected() {
    QString name = GetSelText();
    // A selection of 30 characters keeps its first 17 and gains three dots, which makes 20.
    if (name.size() > kMaxRegionNameLength)
        name = name.left(kMaxRegionNameLength - 3) + "...";
    // Done after the cut, so the name may end up shorter than the limit. It turns line breaks and
    // runs of spaces into single spaces, which gives a selection of several lines a name on one
    // line.
    name = name.simplified();
    // The shortened selection is only a suggestion that the user can overwrite; the limit is not
    // applied again to what is typed. Cancelling folds nothing.
    if (InputQueryDlg(LookupLangString("langRegionName", "Region name"),
                      LookupLangString("langEnterNewRegionName", "Please enter a name for the new region:"), name))
        folder_->CollapseSelected(name);
}

void TfrmCustomEdit::InsertCodeSnippet() {
    TCodeSnippetGroup snippets;
    // Without a dialect the group stays empty, and the selection dialog is still called with it.
    if (const TDBACoreClassManager* dialect = FindDialect())
        dialect->GetCodeSnippets(snippets);
    // No value means that nothing was chosen, and the selection in the editor is then kept.
    if (const std::optional<QString> text = SelectCodeSnippet(window(), snippets))
        Editor().SetSelText(*text);
}

void TfrmCustomEdit::ShowProperties() {
    if (OnProperties)
        OnProperties();
    else
        GetFormManager().ShowOptionsDialog(kEditorOptionsTab);
}

void TfrmCustomEdit::PrintText(bool preview) {
    ExporterOf(Editor()).Print(window(), GetText(), preview);
}

// Gives the same document as the menu command, but without a file dialog and without the test for
// an empty text.
void TfrmCustomEdit::ExportHTMLTo(QIODevice& stream) const {
    WriteBytes(stream, ExporterOf(Editor()).ToHTML(GetText()));
}

void TfrmCustomEdit::ExportRTFTo(QIODevice& stream) const {
    WriteBytes(stream, ExporterOf(Editor()).ToRTF(GetText()));
}

} // namespace morvane
