/*
 * Lets the user edit a string, in a highlighting memo or in a plain edit box. EditText and
 * EditUnicodeText fill a modal dialog, note the text as the control gives it back, and write to
 * the caller's string only when the dialog was confirmed and that text has changed. The
 * highlighting frame holds a memo whose colouring follows the box above it.
 */
#include "editor/frames/memo.h"

#include "core/localization/localizer.h"
#include "core/text/lines.h"
#include "gui/common/help.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace morvane {
namespace {

constexpr QSize kDialogSize = {640, 440};

bool ExecuteTextDialog(TfmOKDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption.isEmpty() ? LookupLangString("langTextEditor", "Text editor") : caption);
    dialog.resize(kDialogSize);
    return dialog.Execute();
}

/// A value goes back where it came from, so a line that the user adds gets the break that the text already has: its
/// first, or CR LF when it has none.
QString LineBreakOf(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression("[\r\n]"));
    // CR LF is tested first, because the search stops at its CR: "a\r\nb" gives CR LF, "a\rb" a
    // lone CR, and "a\nb" a lone LF.
    if (end < 0 || QStringView(text).sliced(end).startsWith(kLineBreak))
        return kLineBreak;
    return text.at(end);
}

} // namespace

TfrmHighlightMemo::TfrmHighlightMemo(QWidget* parent)
    : TfrmBase(parent), highlighters_(NewControl<QComboBox>("cbHighlighters")), memo_(NewControl<TfrmMemo>("Memo")) {
    highlighters_->addItems(HighlighterNames());
    // The index in the box is the highlighter kind, so the names have to stay in the order of the
    // kinds.
    highlighters_->setCurrentIndex(hkPlainText);
    Connect(highlighters_, &QComboBox::currentIndexChanged, this,
            [this] { memo_->SetHighlighterKind(GetHighlighterKind()); });

    QFormLayout* chooser = NewForm();
    chooser->addRow("Highlight as", highlighters_);
    QVBoxLayout* column = NewColumn(this);
    column->addLayout(chooser);
    column->addWidget(memo_, 1);
}

int TfrmHighlightMemo::GetHighlighterKind() const {
    return highlighters_->currentIndex();
}

void TfrmHighlightMemo::SetHighlighterKind(int kind) {
    highlighters_->setCurrentIndex(kind);
}

TfmCustomTextEditor::TfmCustomTextEditor(QWidget* owner) : TfmOKDialog(owner), memo_(NewControl<TfrmMemo>("Memo")) {
    Client()->addWidget(memo_, 1);
}

bool EditText(QWidget* owner, QString& text, const QString& caption, bool readOnly, int highlighterKind,
              int helpContext) {
    TfmCustomTextEditor dialog(owner);
    SetHelpContext(&dialog, helpContext);
    TfrmMemo& memo = dialog.Memo();
    memo.SetHighlighterKind(highlighterKind);
    memo.SetStoredText(text);
    memo.SetReadOnly(readOnly);
    // The later comparison uses this and not the argument, so a difference made by loading alone
    // does not count as an edit.
    const QString shown = memo.GetText();
    if (!ExecuteTextDialog(dialog, caption) || memo.GetText() == shown)
        return false;
    text = memo.GetText();
    return true;
}

bool EditUnicodeText(QWidget* owner, QString& text, const QString& caption, bool readOnly) {
    TfmOKDialog dialog(owner);
    auto* memo = NewControl<QPlainTextEdit>("Memo", text);
    memo->setReadOnly(readOnly);
    dialog.Client()->addWidget(memo, 1);
    memo->setFocus();
    // The raw text keeps no-break spaces, which toPlainText would turn into ordinary ones.
    const QString shown = memo->document()->toRawText();
    if (!ExecuteTextDialog(dialog, caption) || readOnly || memo->document()->toRawText() == shown)
        return false;
    // The raw text parts its lines with U+2029. LineBreakOf still sees the old text, as the
    // assignment comes last: "a\nb" with a line "c" added becomes "a\nb\nc".
    text = memo->document()->toRawText().replace(QChar::ParagraphSeparator, LineBreakOf(text));
    return true;
}

} // namespace morvane
