/*
 * Wraps the editor control in a frame with a menu, shortcuts, file access and search. Keys and
 * menu items run the same action list, in which each action carries its own test of whether it may
 * run. Bytes from a stream or file pass through LoadBytes, which settles the code page and records
 * it with the byte order mark, so that a save can write the same form again. The search settings
 * live in the form manager and are shared between frames: a dialog fills them, and RepeatSearch
 * acts on them for the first search as well as for later ones.
 */
#include "editor/frames/text_edit.h"

#include "core/io/text_file.h"
#include "core/localization/localizer.h"
#include "editor/control/editor_control.h"
#include "editor/control/text_search.h"
#include "editor/frames/find_dialog.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/forms/child_form.h"
#include "gui/manager/form_manager.h"
#include "platform/files/file.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"
#include "settings/editor_model/editor_settings.h"
#include "settings/editor_model/text_edits.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <optional>

namespace morvane {
namespace {

const QString kFileFilter = "SQL Files (*.sql)|*.sql|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

TSearchInfo& SearchInfo() {
    return GetFormManager().SearchInfo;
}

// Asks about the match that ReplaceNextMatch has just selected. Nothing is asked when the
// replacement equals the text to find; the match is passed over.
TReplaceAction AskToReplace() {
    if (SearchInfo().FindText == SearchInfo().ReplaceText)
        return TReplaceAction::Skip;
    const QString question =
        Format(LookupLangString("langReplaceOccurence", "Replace this occurence of '%s'?"), SearchInfo().FindText);
    const QStringList buttons = {ButtonCaption(mrYes), ButtonCaption(mrNo), ButtonCaption(mrCancel),
                                 LookupLangString("langYesToAll", "Yes to &All")};
    using enum TReplaceAction;
    // The answer is the index of the button, so this list has to keep the order of the captions: 0
    // replaces, 1 skips, 3 replaces the rest unasked. An index outside the list counts as Cancel.
    return QList{Replace, Skip, Cancel, ReplaceAll}.value(CustomButtonsDlg({}, question, mtConfirmation, buttons),
                                                          Cancel);
}

bool RepeatSearch(TTextControl& editor) {
    if (SearchInfo().LastOperation == TSearchOperation::Find)
        return FindNextMatch(editor, SearchInfo());
    return SearchInfo().LastOperation == TSearchOperation::Replace && !editor.GetReadOnly() &&
           ReplaceNextMatch(editor, SearchInfo(), AskToReplace);
}

// Plain ASCII and an empty text count as UTF-8. The bytes 63 61 66 E9 do not, as E9 has to be
// followed by further bytes there, so they are taken for the ANSI page.
int GuessCodePage(const QByteArray& bytes) {
    return bytes.isValidUtf8() ? kCodePageUtf8 : kCodePageAnsi;
}

/// The file dialogs know one byte order only. A file is read in the page that OEM or Mac stands for in the locale,
/// which is what the page of the file is compared with.
TNvTextFileEncoding EncodingOf(int codePage) {
    for (const TNvTextFileEncoding encoding : {teUTF8, teUTF16, teUTF32, teOEM, teMAC}) {
        if (ResolveCodePage(EncodingToCodePage(encoding)) == codePage)
            return encoding;
    }
    // The two byte orders share one answer: both UTF-16 pages give teUTF16. The exact page
    // therefore has to be kept apart from it, as codePage_ does. A page that nothing here matches
    // gives teAnsi.
    return codePage == kCodePageUtf32BE ? teUTF32 : codePage == kCodePageUtf16BE ? teUTF16 : teAnsi;
}

/// A text read in a code page, and whether writing it in that page gives back the bytes that it was read from.
struct TDecodedBytes {
    QString Text;
    int CodePage;
    bool Exact;
};

TDecodedBytes DecodeBytes(QByteArrayView bytes, int codePage) {
    QString text = DecodeText(bytes, codePage);
    // Found by a round trip. A lone byte E9 read as UTF-8 fails it, since what is encoded again is
    // valid UTF-8 and so cannot be that byte.
    const bool exact = EncodeText(text, codePage) == bytes;
    return {std::move(text), codePage, exact};
}

QString EncodingNameOf(int codePage) {
    return GetTextEncodingName(EncodingOf(codePage));
}

} // namespace

TfrmCustomTextEdit::TfrmCustomTextEdit(QWidget* parent) : TfrmBase(parent), editor_(NewControl<TDBASynMemo>("Editor")) {
    NewColumn(this)->addWidget(editor_);
    setFocusProxy(editor_);
    SetActionsLocked(false);
    UseContextMenuFor(editor_);
    editor_->installEventFilter(this);
    editor_->OnChange = [this] { changeNotifier_.Notify(); };
    editor_->OnStatusChange = [this] { statusNotifier_.Notify(); };
    CreateEditActions();
    CreateSearchAndFileActions();
}

// The control outlives the members of this class, and reports the loss of its focus.
TfrmCustomTextEdit::~TfrmCustomTextEdit() {
    editor_->OnChange = editor_->OnStatusChange = nullptr;
}

void TfrmCustomTextEdit::CreateEditActions() {
    const auto addCommand = [this](const char* name, const char* caption, auto run, auto can, const char* icon,
                                   const char* keys) {
        FrameActions().Add({name, caption, std::bind_front(run, editor_), std::bind_front(can, editor_),
                            ThemeIcon(icon), QKeySequence(keys), 0, "Edit"});
    };
    using E = TDBASynMemo;
    addCommand("aUndo", "&Undo", &E::Undo, &E::CanUndo, "edit-undo", "Ctrl+Z");
    addCommand("aRedo", "Re&do", &E::Redo, &E::CanRedo, "edit-redo", "Ctrl+Shift+Z");
    addCommand("aCut", "Cu&t", &E::Cut, &E::CanCut, "edit-cut", "Ctrl+X");
    addCommand("aCopy", "&Copy", &E::Copy, &E::CanCopy, "edit-copy", "Ctrl+C");
    addCommand("aPaste", "&Paste", &E::Paste, &E::CanPaste, "edit-paste", "Ctrl+V");
    addCommand("aSelectAll", "Select &All", &E::SelectAll, &E::CanSelectAll, "edit-select-all", "Ctrl+A");

    const auto addConversion = [this](const char* name, const char* caption, const char* keys, auto convert) {
        FrameActions().Add({name,
                            caption,
                            [=, this] { editor_->ReplaceSelection(convert(GetSelText())); },
                            WhenWritable(),
                            {},
                            QKeySequence(keys),
                            0,
                            "Case conversion"});
    };
    addConversion("aConvertToLowerCase", "To lower case", "Alt+Down",
                  [](const QString& text) { return text.toLower(); });
    addConversion("aConvertToUpperCase", "To upper case", "Alt+Up", [](const QString& text) { return text.toUpper(); });
    addConversion("aConvertToNameCase", "To namecase", "",
                  [this](const QString& text) { return ToNameCase(text, nameCaseDelimiters_); });
}

void TfrmCustomTextEdit::CreateSearchAndFileActions() {
    TActionList& actions = FrameActions();
    actions.Add({"aFind", "&Find...", [this] { Find(); }, [this] { return CanFind(); }, ThemeIcon("edit-find"),
                 QKeySequence("Ctrl+F"), afBeginGroup});
    actions.Add({"aReplace", "&Replace...", [this] { Replace(); }, [this] { return CanReplace(); },
                 ThemeIcon("edit-find-replace"), QKeySequence("Ctrl+H")});
    actions.Add({"aSearchAgain",
                 "Search A&gain",
                 [this] { FindNext(); },
                 [this] { return CanFindNext(); },
                 {},
                 QKeySequence("F3")});
    actions.Add(
        {"aGoToLine", "Go to line...", [this] { AskLineNumber(); }, WhenNotEmpty(), {}, QKeySequence("Ctrl+G")});
    actions
        .Add({"aLoadFromFile",
              "&Load From File...",
              [this] { OpenFile(); },
              WhenWritable(),
              ThemeIcon("document-open"),
              {},
              afBeginGroup})
        ->setShortcuts({QKeySequence("Ctrl+O"), QKeySequence("Ctrl+L")});
    actions.Add({"aSaveToFile", "&Save To File...", [this] { SaveFile(); }, WhenNotEmpty(), ThemeIcon("document-save"),
                 QKeySequence("Ctrl+S")});
}

std::function<bool()> TfrmCustomTextEdit::WhenWritable() const {
    return [this] { return !GetReadOnly(); };
}

std::function<bool()> TfrmCustomTextEdit::WhenNotEmpty() const {
    return [this] { return !IsEmpty(); };
}

void TfrmCustomTextEdit::AddToMenu(QMenu* menu, const QStringList& names) const {
    // A bar is not an item but marks the next name as the start of a group: "|", "aUndo", "aRedo",
    // "|", "aCut" starts groups at aUndo and aCut. A bar at the end has no effect.
    bool beginGroup = false;
    for (const QString& name : names) {
        if (name != u"|")
            AddItemLink(menu, FrameActions().Find(name), beginGroup);
        beginGroup = name == u"|";
    }
}

void TfrmCustomTextEdit::DoFillContextMenu(QMenu* menu) {
    AddToMenu(menu, {"|", "aUndo", "aRedo", "|", "aCut", "aCopy", "aPaste", "|", "aGoToLine"});
    AddToMenu(CreateBarSubItem(menu, LookupLangString("langCaseConversion", "Case conversion"), true),
              {"aConvertToLowerCase", "aConvertToUpperCase", "aConvertToNameCase"});
    AddToMenu(menu, {"|", "aSelectAll", "|", "aFind", "aReplace", "aSearchAgain", "|", "aLoadFromFile", "aSaveToFile"});
}

TAction* TfrmCustomTextEdit::FindShortcutAction(const QKeyEvent& key) {
    for (TAction* action : FrameActions().Actions()) {
        if (!action->shortcuts().contains(QKeySequence(key.keyCombination())))
            continue;
        // The enabled state may date from before the last edit, so it is brought up to date before
        // it decides. The first action with the key settles the matter: when it is disabled, the
        // key goes on as if no action had it.
        UpdateFrameActions();
        return action->isEnabled() ? action : nullptr;
    }
    return nullptr;
}

// The window often has the same shortcuts, and Qt runs neither of two. So the editor takes its own as plain keys.
bool TfrmCustomTextEdit::eventFilter(QObject*, QEvent* event) {
    // One key can come here twice. Accepting the ShortcutOverride makes Qt deliver it as a
    // KeyPress instead of running a shortcut, and the action runs at that second event; triggering
    // at both would run it twice. With no enabled action, neither event is taken and the key goes
    // on to the editor.
    const bool pressed = event->type() == QEvent::KeyPress;
    if (!pressed && event->type() != QEvent::ShortcutOverride)
        return false;
    TAction* action = FindShortcutAction(*static_cast<QKeyEvent*>(event));
    if (!action)
        return false;
    event->accept();
    if (pressed)
        action->trigger();
    return true;
}

void TfrmCustomTextEdit::ApplySettings() {
    const TEditorProperties& options = GetEditorOptions();
    editor_->ApplyDisplay(*options.Display());
    editor_->ApplyGeneral(*options.General());
    // Sets the same kind again to have a highlighter made from the current options.
    SetHighlighterKind(editor_->GetHighlighter().GetKind());
}

void TfrmCustomTextEdit::SetHighlighterKind(int kind) {
    editor_->SetHighlighter(GetEditorOptions().CreateHighlighter(kind));
    highlighterNotifier_.Notify();
}

void TfrmCustomTextEdit::FocusEditor() {
    editor_->setFocus();
}

QString TfrmCustomTextEdit::GetText() const {
    return editor_->GetText();
}

void TfrmCustomTextEdit::SetText(const QString& text) {
    // Text that did not come from a file has no page or mark to keep, so the next WriteTextFile
    // goes by the chosen encoding alone.
    fromFile_ = false;
    editor_->SetText(text);
}

void TfrmCustomTextEdit::SetStoredText(const QString& text) {
    editor_->LoadText(text);
}

bool TfrmCustomTextEdit::IsEmpty() const {
    return editor_->IsEmpty();
}

QString TfrmCustomTextEdit::GetSelText() const {
    return editor_->GetSelText();
}

bool TfrmCustomTextEdit::GetReadOnly() const {
    return editor_->GetReadOnly();
}

void TfrmCustomTextEdit::SetReadOnly(bool readOnly) {
    editor_->SetReadOnly(readOnly);
}

bool TfrmCustomTextEdit::GetModified() const {
    return editor_->GetModified();
}

void TfrmCustomTextEdit::SetModified(bool modified) {
    editor_->SetModified(modified);
}

QString TfrmCustomTextEdit::GetStatusText() const {
    const TCaretPos caret = editor_->GetCaretPos();
    return QString("%1: %2").arg(caret.Line, 5).arg(caret.Column, 5);
}

void TfrmCustomTextEdit::AskLineNumber() {
    QString answer = QString::number(editor_->GetCaretLine());
    if (!InputQueryDlg("Go to line", "Enter line number", answer))
        return;
    bool isNumber = false;
    if (const int line = answer.toInt(&isNumber); isNumber)
        editor_->GoToLine(line);
}

// Files

// A file that is not what it was said to be is read in the page of the locale when that keeps every byte, as the
// script runner does; either way the user is told, since a save would otherwise write what the file never held.
void TfrmCustomTextEdit::LoadBytes(const QByteArray& bytes, int codePage, const QString& fileName) {
    const TByteOrderMark mark = DetectByteOrderMark(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark.Length);
    // A byte order mark outweighs the page that the caller names, be it guessed or chosen by the
    // user.
    TDecodedBytes decoded = DecodeBytes(body, mark.Length > 0 ? mark.CodePage : ResolveCodePage(codePage));
    if (!decoded.Exact) {
        const TDecodedBytes ansi = DecodeBytes(body, ResolveCodePage(kCodePageAnsi));
        // With a mark the bytes have named their own encoding, so the ANSI page is no candidate,
        // however well it fits. When the page asked for is the ANSI page itself, the second
        // reading fails like the first and nothing changes.
        const bool fallsBack = mark.Length == 0 && ansi.Exact;
        if (!fileName.isEmpty())
            ShowWarningMessage(
                fallsBack ? Format(LookupLangString("langFileReadInOtherEncoding",
                                                    "The file '%s' is not valid %s text. It was read as %s."),
                                   fileName, EncodingNameOf(decoded.CodePage), EncodingNameOf(ansi.CodePage))
                          : Format(LookupLangString("langFileNotValidInEncoding",
                                                    "The file '%s' is not valid %s text. What could not be read "
                                                    "shows as \"\uFFFD\", and a save writes that instead."),
                                   fileName, EncodingNameOf(decoded.CodePage)));
        if (fallsBack)
            decoded = ansi;
    }
    // WriteTextFile relies on these four fields together. The page recorded has to be the one in
    // use after the fallback, since saveEncoding_ is derived from it and a save would otherwise
    // return to the page that did not fit.
    byteOrderMark_ = mark.Length > 0;
    codePage_ = decoded.CodePage;
    saveEncoding_ = EncodingOf(codePage_);
    fromFile_ = true;
    editor_->LoadText(decoded.Text);
}

QByteArray TfrmCustomTextEdit::EncodedText() const {
    const QString text = GetText();
    // A text with a character outside the page, such as a Cyrillic letter typed into a
    // Windows-1252 file, goes out as UTF-8 instead. The mark is added whatever byteOrderMark_
    // says, so that reading it back does not depend on a guess.
    if (!CanEncodeInCodePage(text, codePage_))
        return ByteOrderMark(kCodePageUtf8) + text.toUtf8();
    return (byteOrderMark_ ? ByteOrderMark(codePage_) : QByteArray()) + EncodeText(text, codePage_);
}

void TfrmCustomTextEdit::LoadFromStream(QIODevice& stream) {
    const QByteArray bytes = stream.readAll();
    LoadBytes(bytes, GuessCodePage(bytes), {});
}

void TfrmCustomTextEdit::LoadFromStream(QIODevice& stream, TNvTextFileEncoding encoding) {
    LoadBytes(stream.readAll(), EncodingToCodePage(encoding), {});
}

void TfrmCustomTextEdit::LoadFile(const QString& fileName) {
    if (GetReadOnly())
        return;
    const QByteArray bytes = ReadWholeFile(fileName);
    LoadBytes(bytes, GuessCodePage(bytes), fileName);
}

void TfrmCustomTextEdit::SaveToStream(QIODevice& stream) const {
    WriteBytes(stream, EncodedText());
}

void TfrmCustomTextEdit::SaveToFile(const QString& fileName) const {
    SaveStringToFile(fileName, EncodedText());
}

bool TfrmCustomTextEdit::OpenFile() {
    // Held until the method returns, so it spans the load and its warnings as well as the dialog.
    std::optional<TfmChild::TDialogSection> dialog;
    if (auto* window = dynamic_cast<TfmChild*>(GetParentForm()))
        dialog.emplace(*window);
    QString fileName;
    if (!ExecuteTextFileDialog(fdOpen, fileName, openEncoding_, initialDir_, "sql", kFileFilter))
        return false;
    LoadTextFile(fileName, openEncoding_);
    return true;
}

void TfrmCustomTextEdit::LoadTextFile(const QString& fileName, TNvTextFileEncoding encoding) {
    LoadBytes(ReadWholeFile(fileName), EncodingToCodePage(encoding), fileName);
}

bool TfrmCustomTextEdit::SaveFile() {
    std::optional<TfmChild::TDialogSection> dialog;
    if (auto* window = dynamic_cast<TfmChild*>(GetParentForm()))
        dialog.emplace(*window);
    QString fileName = saveFileName_;
    // A copy, since WriteTextFile compares the choice with saveEncoding_, and a cancelled dialog
    // has to leave the record of the loaded file as it is.
    TNvTextFileEncoding encoding = saveEncoding_;
    return ExecuteTextFileDialog(fdSave, fileName, encoding, initialDir_, "sql", kFileFilter) &&
           WriteTextFile(fileName, encoding);
}

bool TfrmCustomTextEdit::WriteTextFile(const QString& fileName, TNvTextFileEncoding encoding) {
    const QString text = GetText();
    if (!ConfirmSaveWithEncoding(encoding, text))
        return false;
    // The choice names an encoding but no byte order or mark, so an unchanged choice keeps those
    // of the file. A big-endian UTF-16 file saved as teUTF16 stays big-endian; saved as teUTF8 it
    // takes the UTF-8 page and gets a mark, as a Unicode page does here unless the file's own form
    // is kept.
    const bool kept = fromFile_ && encoding == saveEncoding_;
    const int codePage = kept ? codePage_ : EncodingToCodePage(encoding);
    const bool mark = kept ? byteOrderMark_ : IsUnicodeCodePage(codePage);
    SaveStringToFile(fileName, (mark ? ByteOrderMark(codePage) : QByteArray()) + EncodeText(text, codePage));
    // Recorded only after the write, so a save that raises leaves the fields describing the
    // earlier file. The next save with the same encoding then repeats this page and mark.
    codePage_ = codePage;
    byteOrderMark_ = mark;
    saveEncoding_ = encoding;
    fromFile_ = true;
    return true;
}

// Search

bool TfrmCustomTextEdit::CanFind() const {
    return editor_->HasEditFocus() && !IsEmpty();
}

bool TfrmCustomTextEdit::CanFindNext() const {
    return CanFind() && SearchInfo().LastOperation != TSearchOperation::None && !SearchInfo().FindText.isEmpty();
}

void TfrmCustomTextEdit::Find() {
    Search(false);
}

void TfrmCustomTextEdit::Replace() {
    Search(true);
}

void TfrmCustomTextEdit::FindNext() {
    RepeatSearch(*editor_);
}

void TfrmCustomTextEdit::Search(bool replacing) {
    TSearchInfo& search = SearchInfo();
    const QString initialText = editor_->IsSelectionEmpty() ? editor_->GetWordAtCaret() : GetSelText();
    if (!ShowSearchDialog(window(), replacing, initialText, search))
        return;
    // Has to come before RepeatSearch, which picks find or replace by it.
    search.LastOperation = replacing ? TSearchOperation::Replace : TSearchOperation::Find;
    // Once something is found, later searches go on from the caret; with the entire scope kept, F3
    // would find the same first match each time. Cancelling the replace prompt counts as found, so
    // it brings no message.
    if (RepeatSearch(*editor_))
        search.EntireScope = false;
    else
        ShowInfoMessage(
            Format(LookupLangString("langStringNotFound", "Search string '%s' not found."), search.FindText));
}

} // namespace morvane
