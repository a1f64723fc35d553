/*
 * Shows two popups beside the caret of a text control: a completion list and a parameter hint.
 * TInsightPopup holds what they share: a trigger character starts a timer, the timer or a shortcut
 * calls Open, and an event filter on the editor sees keys before the editor does. The editor keeps
 * the focus throughout, so the list gets its movement keys by forwarding. TCodeCompleter asks
 * OnExecute for items once per opening, then filters them as the user types, until Accept puts one
 * in the text.
 */
#include "editor/sql/code_insight.h"

#include "editor/control/hint_window.h"
#include "editor/control/syntax_styler.h"
#include "editor/control/text_control.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace morvane {
namespace {

constexpr int kDefaultDelay = 1000;
constexpr QSize kListSize = {440, 240};
// Counted in visible characters, without markup. A row is broken after it reaches this length, so
// it can be longer.
constexpr int kHintRowLength = 120;
constexpr QStringView kEndOfToken = u"()[]. ";

// The order must match the strings given to the item in NewEntry.
enum TColumn { kDescriptionColumn, kCaptionColumn, kTypeColumn, kColumnCount };

// A letter outside the basic plane is two surrogates in a QString; counting them as word
// characters keeps such a name in one piece.
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isSurrogate() || c == u'_';
}

QTreeWidgetItem* NewEntry(const TCodeCompletionItem& item, int index) {
    auto* entry = new QTreeWidgetItem({item.Description, item.Caption, item.TypeText});
    // Rows are a filtered part of the items, so each keeps its index in the full list for Accept:
    // if items 0, 3 and 7 match, row 1 carries 3.
    entry->setData(0, Qt::UserRole, index);
    QFont bold;
    bold.setBold(true);
    entry->setFont(kCaptionColumn, bold);
    entry->setForeground(kTypeColumn, ReadableColor(clMaroon, clWindow));
    if (item.Kind != TCompletionKind::Field && item.Kind != TCompletionKind::Object)
        entry->setForeground(kDescriptionColumn, ReadableColor(clBlue, clWindow));
    return entry;
}

QString ParameterMarkup(const THintParameter& parameter, bool current, const QColor& muted) {
    // One arg call with several strings replaces the markers in a single pass, so a parameter name
    // that contains "%1" is left alone.
    const QString text = QString("<font color=\"%1\">%2</font> %3: <font color=\"%1\">%4</font>")
                             .arg(muted.name(), parameter.Direction.toHtmlEscaped(), parameter.Name.toHtmlEscaped(),
                                  parameter.TypeText.toHtmlEscaped());
    return current ? "<b>" + text + "</b>" : text;
}

/// Joins pieces of markup, given with their visible lengths, into rows of limited length.
QString WrapMarkup(const QList<std::pair<QString, qsizetype>>& pieces, const QString& separator) {
    // With pieces of 50, 50, 30 and 10 and a separator of 2, rowLength goes 52, 104, 136. The
    // third piece still joins the row, as 104 is below 120; the fourth begins a new one, and
    // rowLength becomes 12.
    QString markup;
    qsizetype rowLength = 0;
    for (const auto& [piece, length] : pieces) {
        if (!markup.isEmpty())
            markup += rowLength >= kHintRowLength ? separator + "<br>" : separator;
        rowLength = (rowLength >= kHintRowLength ? 0 : rowLength) + length + separator.size();
        markup += piece;
    }
    return markup;
}

QString HintMarkup(const TParameterHint& hint, const QColor& muted) {
    QList<std::pair<QString, qsizetype>> pieces;
    for (const THintParameter& parameter : hint.Parameters) {
        const QString plain = parameter.Direction + u' ' + parameter.Name + ": " + parameter.TypeText;
        // Before the append, the size of the list is the index of this parameter, so the one at
        // CurrentParam becomes bold. The length comes from the plain text, as tags and escapes
        // take no room on screen.
        pieces.append({ParameterMarkup(parameter, pieces.size() == hint.CurrentParam, muted), plain.size()});
    }
    QString markup = u'(' + WrapMarkup(pieces, ", ") + u')';
    if (!hint.ResultType.isEmpty())
        markup += ": " + hint.ResultType.toHtmlEscaped();
    for (const QString& line : hint.Description.split(u'\n', Qt::SkipEmptyParts)) {
        pieces.clear();
        for (const QString& word : line.simplified().split(u' '))
            pieces.append({word.toHtmlEscaped(), word.size()});
        markup += "<div style=\"margin-left: 16px\">" + WrapMarkup(pieces, " ") + "</div>";
    }
    return markup;
}

} // namespace

TInsightPopup::TInsightPopup(TTextControl& editor, QWidget* window, char trigger, Qt::KeyboardModifiers withSpace)
    : QObject(&editor), editor_(editor), window_(window), withSpace_(withSpace) {
    timer_.setSingleShot(true);
    SetDelay(kDefaultDelay);
    editor.installEventFilter(this);
    Connect(&timer_, &QTimer::timeout, this, [this] { Open(); });
    // Typing the trigger again restarts the wait. In the completer, a letter typed after "." lets
    // the timer run on, while a space stops it.
    Connect(&editor, &QsciScintillaBase::SCN_CHARADDED, this, [this, trigger](int typed) {
        if (typed == trigger && automatic_)
            timer_.start();
        else if (CancelsOpening(QChar(char16_t(typed))))
            timer_.stop();
    });
    Connect(&editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this] {
        if (window_->isVisible())
            Follow();
    });
}

void TInsightPopup::ShowAt(int offset) {
    ShowBelow(*window_, editor_.ScreenPointBelow(offset), editor_.Send(TTextControl::SCI_TEXTHEIGHT));
}

// Stops the timer too, or a popup still waiting to open would appear after the editor has lost the
// focus.
void TInsightPopup::Close() {
    timer_.stop();
    window_->hide();
}

// True means that the key is used up and the editor does not get it. The shortcut is tested first,
// as it must work with the popup hidden; its modifiers must match exactly, so Ctrl+Shift+Space
// does not open the completer.
bool TInsightPopup::FilterKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Space && key.modifiers() == withSpace_) {
        Open();
        return true;
    }
    if (!window_->isVisible())
        return false;
    if (key.key() != Qt::Key_Escape)
        return HandleKey(key);
    Close();
    return true;
}

bool TInsightPopup::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
        Close();
    bool used = false;
    if (event->type() == QEvent::KeyPress)
        RunGuarded([&] { used = FilterKey(*static_cast<QKeyEvent*>(event)); });
    return used;
}

TCodeCompleter::TCodeCompleter(TTextControl& editor)
    : TInsightPopup(editor, new QFrame(&editor, Qt::ToolTip), '.', Qt::ControlModifier),
      title_(NewControl<QLabel>("laCompletionTitle")), entries_(NewControl<QTreeWidget>("CompletionList")) {
    // Keeps QLabel from reading a title that looks like markup as rich text.
    title_->setTextFormat(Qt::PlainText);
    title_->setMargin(4);
    entries_->setColumnCount(kColumnCount);
    entries_->setHeaderHidden(true);
    entries_->setRootIsDecorated(false);
    entries_->setUniformRowHeights(true);
    // A click in the list must not take the focus from the editor, whose FocusOut closes the
    // popup.
    entries_->setFocusPolicy(Qt::NoFocus);
    entries_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Connect(entries_, &QTreeWidget::itemDoubleClicked, this, [this] { Accept(); });

    static_cast<QFrame&>(Window()).setFrameShape(QFrame::StyledPanel);
    QVBoxLayout* column = NewColumn(&Window(), 0, 0);
    column->addWidget(title_);
    column->addWidget(entries_);
    Window().resize(kListSize);
}

bool TCodeCompleter::CancelsOpening(QChar typed) const {
    return !IsWordChar(typed);
}

// Counts word characters back from the caret, no further than the start of the line, and turns the
// count into bytes, the unit of editor offsets. If a line starts at 100 and holds "where t.na"
// with the caret at 110, the result is 108 to 110. After a dot or a space it is empty.
TByteRange TCodeCompleter::GetPrefix() const {
    const int caret = Editor().GetCaretOffset();
    const QString before = Editor().GetRangeText({Editor().GetLineRange(Editor().LineOfOffset(caret)).Start, caret});
    const auto length = std::find_if_not(before.rbegin(), before.rend(), IsWordChar) - before.rbegin();
    return {caret - TTextControl::ByteLength(QStringView(before).last(length)), caret};
}

void TCodeCompleter::Open() {
    if (Editor().GetReadOnly())
        return;
    TCompletionList list = OnExecute();
    items_ = std::move(list.Items);
    title_->setText(list.Title);
    wordStart_ = GetPrefix().Start;
    ShowMatches(Editor().GetRangeText(GetPrefix()));
}

// Hides the list once the caret is in another word. It does not call Close, which would stop the
// timer that a newly typed "." has just started. An unchanged prefix is left alone, because
// ShowMatches would rebuild the list and lose the row that the user moved to.
void TCodeCompleter::Follow() {
    const TByteRange prefix = GetPrefix();
    if (prefix.Start != wordStart_)
        Window().hide();
    else if (const QString typed = Editor().GetRangeText(prefix); typed != shownPrefix_)
        ShowMatches(typed);
}

// An empty prefix matches every item. When nothing matches the popup hides, and it is no longer
// followed, so it takes another Open to bring it back.
void TCodeCompleter::ShowMatches(const QString& prefix) {
    shownPrefix_ = prefix;
    QList<QTreeWidgetItem*> matches;
    for (int index = 0; index < items_.size(); ++index) {
        if (items_[index].Caption.startsWith(prefix, Qt::CaseInsensitive))
            matches.append(NewEntry(items_[index], index));
    }
    entries_->clear();
    if (matches.isEmpty())
        return Window().hide();
    entries_->addTopLevelItems(matches);
    // A name typed in full must not be replaced by a longer one that stands before it in the list.
    const auto exact = std::ranges::find_if(
        matches, [&](const QTreeWidgetItem* entry) { return entry->text(kCaptionColumn).size() == prefix.size(); });
    // The matches begin with the prefix, so one of the same length is the same name, apart from
    // case: for "id", ID is chosen over an earlier IDENT.
    entries_->setCurrentItem(exact == matches.end() ? matches.front() : *exact);
    ShowAt(wordStart_);
}

bool TCodeCompleter::HandleKey(const QKeyEvent& key) {
    // The editor reports a change only when it paints, and the user may be faster.
    Follow();
    if (!Window().isVisible())
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The list never has the focus, so it is sent a copy of the key, without modifiers.
        QKeyEvent move(QEvent::KeyPress, key.key(), Qt::NoModifier);
        QCoreApplication::sendEvent(entries_, &move);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: Accept(); return true;
    default:
        // The entry goes in first, and false lets the editor then insert the typed character after
        // it. With no prefix typed, a dot or a space accepts nothing.
        if (key.text().size() == 1 && kEndOfToken.contains(key.text().front()) && !shownPrefix_.isEmpty())
            Accept();
        return false;
    }
}

void TCodeCompleter::Accept() {
    // Hidden first, so that the update caused by the replacement does not make Follow filter the
    // list again. The prefix is read afresh, and the caret ends up behind the inserted text.
    Window().hide();
    if (const QTreeWidgetItem* entry = entries_->currentItem())
        Editor().MoveCaret(
            Editor().ReplaceRange(GetPrefix(), OnAccept(items_[entry->data(0, Qt::UserRole).toInt()])).End);
}

TCodeHint::TCodeHint(TTextControl& editor)
    : TInsightPopup(editor, NewControl<THintWindow>("ParameterHint", &editor, Qt::RichText), '(',
                    Qt::ControlModifier | Qt::ShiftModifier) {}

void TCodeHint::Open() {
    const TParameterHint hint = OnExecute();
    auto& label = static_cast<THintWindow&>(Window());
    // Also removes a hint that is still on screen from an earlier call.
    if (hint.Parameters.isEmpty())
        return label.hide();
    label.setText(HintMarkup(hint, MutedTextColor(label.palette())));
    // The label may still have the size of the previous hint, so it is fitted to the new text
    // before it is shown.
    label.adjustSize();
    ShowAt(Editor().GetCaretOffset());
}

} // namespace morvane
