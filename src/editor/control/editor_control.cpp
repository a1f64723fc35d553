/*
 * Adds options, colours, line marks, bracket matching and links to TTextControl, mostly by sending
 * Scintilla messages. Option setters store their values and then rebuild styles and margin widths
 * from the stored state through ApplyColors or UpdateGutter. The error line and the marked line
 * are tied to the caret offset at which they were set, and go once an update finds the caret
 * elsewhere or the text changes. Line colours and gutter dots are asked from callbacks at each
 * painting. Callbacks and caret positions count lines from 1, Scintilla messages from 0.
 */
#include "editor/control/editor_control.h"

#include "editor/control/syntax_styler.h"
#include "settings/editor_model/editor_settings.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace morvane {
namespace {

// Numbering starts at INDIC_CONTAINER because Scintilla leaves the indicators below it to lexers.
enum TIndicator { kMarkTextIndicator = TDBASynMemo::INDIC_CONTAINER, kHoverIndicator, kSpecialTextIndicator };

// With kFirstColorMarker at 4 these are markers 4 to 19, clear of Scintilla's folder markers,
// which begin at 25.
constexpr int kColorMarkerCount = 16;

QFont ToFont(const TEditorFont& stored) {
    // A blank name, as earlier versions stored, would give a proportional font.
    QFont font(stored.Name.trimmed().isEmpty() ? TEditorFont().Name : stored.Name, std::max(stored.Size, 1));
    font.setStyleHint(QFont::Monospace);
    return font;
}

/// A key that the control needs itself, whatever shortcuts its window has.
bool IsEditingKey(const QKeyEvent& key) {
    // Shift and the keypad flag do not count as held. Key codes below Key_Escape are characters,
    // so a plain letter is claimed but Ctrl+A is left to shortcuts. Arrows, Home, End and the
    // deleting keys are claimed with Ctrl too, but not with Alt: Ctrl+Left stays here, Alt+Left
    // goes to the window.
    const Qt::KeyboardModifiers held = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool moves = key.key() >= Qt::Key_Home && key.key() <= Qt::Key_Down;
    const bool edits = key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Insert;
    return (!held && key.key() < Qt::Key_Escape) || ((moves || edits) && !(held & Qt::AltModifier));
}

// The current indicator is state of the control that other calls change, so it is selected anew
// before each use.
void ClearIndicator(const TTextControl& control, TIndicator indicator) {
    control.Send(TTextControl::SCI_SETINDICATORCURRENT, indicator);
    control.Send(TTextControl::SCI_INDICATORCLEARRANGE, 0, control.GetByteLength());
}

void FillIndicator(const TTextControl& control, TIndicator indicator, TByteRange range) {
    control.Send(TTextControl::SCI_SETINDICATORCURRENT, indicator);
    control.Send(TTextControl::SCI_INDICATORFILLRANGE, range.Start, range.Length());
}

} // namespace

TDBASynMemo::TDBASynMemo(QWidget* parent)
    : TTextControl(parent), styler_(std::make_unique<TSyntaxStyler>(*this)), font_(ToFont(TEditorFont())) {
    // Without an OnCheckLink callback no word is a link. The function is set before ApplyColors
    // runs the styler for the first time.
    styler_->IsLink = [this](const QString& word) { return LinksActive() && OnCheckLink && OnCheckLink(word); };
    SetUpKeys();
    SetUpDecorations();
    ApplyColors();
    Connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this] { HandleUpdate(); });
    const auto textChanged = [this] {
        DropAlerts();
        UpdateGutter();
    };
    Connect(this, &TTextControl::Edited, this, textChanged);
    Connect(this, &TTextControl::TextReplaced, this, textChanged);
    // Where a line break is two characters, Scintilla reports both; acting on '\n' alone indents
    // once, after the break is complete.
    Connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int character) {
        if (character == '\n' && autoIndent_)
            IndentNewLine();
    });
    Connect(this, &QsciScintillaBase::SCN_MARGINCLICK, this,
            [this](int offset) { Fire(OnGutterClick, LineOfOffset(offset) + 1); });
}

TDBASynMemo::~TDBASynMemo() {
    // Signals sent while the base classes are being destroyed would otherwise run the lambdas
    // above on members that are already gone.
    disconnect(this, nullptr, this, nullptr);
}

void TDBASynMemo::SetUpKeys() {
    // Scintilla expects a key code in the low 16 bits and its modifiers above them.
    constexpr int kControl = SCMOD_CTRL << 16, kShift = SCMOD_SHIFT << 16;
    // Escape belongs to the dialog, and the others would cut, swap or zoom by surprise.
    for (const int key : {int(SCK_ESCAPE), 'D' | kControl, 'L' | kControl, 'L' | kControl | kShift, 'T' | kControl,
                          'T' | kControl | kShift, 'U' | kControl, 'U' | kControl | kShift})
        Send(SCI_CLEARCMDKEY, key);
    Send(SCI_ASSIGNCMDKEY, 'Z' | kControl | kShift, SCI_REDO);
}

void TDBASynMemo::SetUpDecorations() {
    // Starts from the smallest width and lets tracking widen it to the longest line displayed, so
    // short text gets no needless scroll range.
    Send(SCI_SETSCROLLWIDTH, 1);
    Send(SCI_SETSCROLLWIDTHTRACKING, true);
    Send(SCI_SETMARGINLEFT, 0, 4);
    Send(SCI_SETMARGINTYPEN, kNumberMargin, SC_MARGIN_NUMBER);
    // With no marker assigned to this strip, it stays free for the dots of PaintGutterMarks, and
    // the background markers colour the line's text area instead.
    Send(SCI_SETMARGINMASKN, kSymbolMargin, 0);
    Send(SCI_SETMARGINSENSITIVEN, kSymbolMargin, true);
    Send(SCI_SETMARGINMASKN, kChangeMargin, 1 << kModifiedMarker | 1 << kSavedMarker);
    Send(SCI_MARKERDEFINE, kHighlightMarker, SC_MARK_BACKGROUND);
    Send(SCI_MARKERDEFINE, kErrorMarker, SC_MARK_BACKGROUND);
    Send(SCI_MARKERSETBACK, kErrorMarker, clMaroon);
    Send(SCI_INDICSETSTYLE, kMarkTextIndicator, INDIC_TEXTFORE);
    Send(SCI_INDICSETFORE, kMarkTextIndicator, clWhite);
    Send(SCI_INDICSETSTYLE, kHoverIndicator, INDIC_PLAIN);
    Send(SCI_INDICSETSTYLE, kSpecialTextIndicator, INDIC_TEXTFORE);
    // Takes the colour from the value stored with each range, so one indicator serves any number
    // of text colours. ShowSpecialColors supplies the values.
    Send(SCI_INDICSETFLAGS, kSpecialTextIndicator, SC_INDICFLAG_VALUEBEFORE);
    // Without tracking, moves would arrive only while a button is held, and links could not react
    // to hovering.
    viewport()->setMouseTracking(true);
}

// Options

bool TDBASynMemo::HoldsSQL() const {
    return highlighter_.GetKind() == hkSQL;
}

void TDBASynMemo::SetHighlighter(const TCustomHighlighter& highlighter) {
    highlighter_ = highlighter;
    ApplyColors();
}

// The fields must be set before ApplyColors at the end, which reads the highlighting and line
// number options from them.
void TDBASynMemo::ApplyGeneral(const TEditorGeneral& options) {
    autoIndent_ = options.AutoIndent;
    smartTabs_ = options.SmartTabs;
    syntaxHighlight_ = options.SyntaxHighlight;
    showHyperlinks_ = options.ShowHyperlinks;
    showLineNumbers_ = options.ShowLineNums;
    Send(SCI_SETOVERTYPE, !options.InsertMode);
    Send(SCI_SETTABWIDTH, options.TabStops);
    Send(SCI_SETUSETABS, !options.TabsToSpaces);
    Send(SCI_SETVIEWWS, options.ShowSpecialChars ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
    Send(SCI_SETVIEWEOL, options.ShowSpecialChars);
    ApplyColors();
}

void TDBASynMemo::ApplyDisplay(const TEditorDisplay& options) {
    Send(SCI_SETEDGEMODE, options.VisibleRightMargin ? EDGE_LINE : EDGE_NONE);
    Send(SCI_SETEDGECOLUMN, options.RightMargin);
    // Zero stands for a hidden gutter: UpdateGutter then drops the line numbers too, and
    // paintEvent draws no dots. A visible gutter never gets narrower than the minimum.
    gutterWidth_ = options.VisibleGutter ? std::max(options.GutterWidth, TEditorDisplay::kMinGutterWidth) : 0;
    font_ = ToFont(*options.EditorFont());
    ApplyColors();
}

void TDBASynMemo::SetShowLineNumbers(bool show) {
    showLineNumbers_ = show;
    UpdateGutter();
}

// Also runs on each palette change, as the gutter, edge and line number colours come from the
// widget's palette.
void TDBASynMemo::ApplyColors() {
    styler_->Apply(highlighter_, font_, syntaxHighlight_);
    const auto shown = [](TColor color) { return FromQColor(ToQColor(color)); };
    const TTextAttribute text = highlighter_.Resolve(TTextRole::Default);
    const TTextAttribute selected = highlighter_.Resolve(TTextRole::Selected);
    const TColor gutter = FromQColor(palette().window().color());
    Send(SCI_SETCARETFORE, shown(text.Foreground));
    Send(SCI_SETSELFORE, true, shown(selected.Foreground));
    Send(SCI_SETSELBACK, true, shown(selected.Background));
    Send(SCI_SETEDGECOLOUR, FromQColor(LineColor(palette())));
    Send(SCI_STYLESETFORE, STYLE_LINENUMBER, FromQColor(MutedTextColor(palette())));
    Send(SCI_STYLESETBACK, STYLE_LINENUMBER, gutter);
    Send(SCI_SETFOLDMARGINCOLOUR, true, gutter);
    Send(SCI_SETFOLDMARGINHICOLOUR, true, gutter);
    Send(SCI_STYLESETFORE, STYLE_BRACELIGHT, shown(clHighlight));
    Send(SCI_STYLESETBACK, STYLE_BRACELIGHT, FromQColor(Blend(ToQColor(text.Background), ToQColor(clHighlight), 0.3)));
    Send(SCI_STYLESETBOLD, STYLE_BRACELIGHT, highlighter_.GetAttribute(TTextRole::Symbol).Bold);
    Send(SCI_MARKERSETBACK, kHighlightMarker, shown(clHighlight));
    Send(SCI_INDICSETFORE, kHoverIndicator,
         FromQColor(ReadableColor(highlighter_.Resolve(TTextRole::Link).Foreground, text.Background)));
    // The number margin is measured in the style's font, which may just have changed.
    UpdateGutter();
}

void TDBASynMemo::UpdateGutter() {
    // One digit more than the line count needs: 250 lines reserve the width of 9999.
    const QByteArray widest(QByteArray::number(GetLineCount()).size() + 1, '9');
    const bool numbered = showLineNumbers_ && gutterWidth_ > 0;
    Send(SCI_SETMARGINWIDTHN, kNumberMargin,
         numbered ? SendText(SCI_TEXTWIDTH, STYLE_LINENUMBER, widest.constData()) : 0);
    Send(SCI_SETMARGINWIDTHN, kSymbolMargin, gutterWidth_);
}

// Line marks and brackets

void TDBASynMemo::SetErrorPos(TCaretPos position) {
    // The old alert goes first, since dropping it later would clear the new one. The offset is
    // taken after the caret has moved, because IsAlertCurrent compares it with where the caret
    // really stands.
    DropAlerts();
    SetCaretPos(position);
    errorLine_ = GetCaretLine();
    alertOffset_ = GetCaretOffset();
    ShowLineMarks();
}

void TDBASynMemo::ClearErrorLine() {
    errorLine_ = -1;
    ShowLineMarks();
}

void TDBASynMemo::SetMarkedLine(int line) {
    if (line > 0) {
        DropAlerts();
        GoToLine(line);
        alertOffset_ = GetCaretOffset();
    }
    // Reads the line back from the caret instead of using the argument. Zero or less removes the
    // mark and leaves the caret alone.
    markedLine_ = line > 0 ? GetCaretLine() : -1;
    ShowLineMarks();
}

void TDBASynMemo::SetHighlightedLine(int line) {
    highlightedLine_ = line;
    ShowLineMarks();
}

void TDBASynMemo::DropAlerts() {
    // Runs on each update of the control, so it returns at once when no alert is set. Resetting
    // the offset before the marks are redrawn also keeps an update caused by them from starting
    // over.
    if (std::exchange(alertOffset_, -1) < 0)
        return;
    errorLine_ = markedLine_ = -1;
    ShowLineMarks();
}

// Rebuilds the marks from the three line fields, so a caller changes a field and then calls this.
// Clearing everything first removes marks whose line has since moved.
void TDBASynMemo::ShowLineMarks() {
    Send(SCI_MARKERDELETEALL, kHighlightMarker);
    Send(SCI_MARKERDELETEALL, kErrorMarker);
    ClearIndicator(*this, kMarkTextIndicator);
    const std::pair<int, TMarker> marks[] = {
        {highlightedLine_, kHighlightMarker}, {errorLine_, kErrorMarker}, {markedLine_, kErrorMarker}};
    for (const auto& [line, marker] : marks) {
        if (line <= 0)
            continue;
        Send(SCI_MARKERADD, line - 1, marker);
        FillIndicator(*this, kMarkTextIndicator, GetLineRange(line - 1));
    }
}

QList<int> TDBASynMemo::ShownLines() const {
    QList<int> lines;
    // Rows are counted on the screen and then mapped to document lines, which skips folded ones. A
    // row cut off at the bottom counts: with a height of 100 and rows of 18, rows 0 to 5 are
    // taken. Rows below the end of the text are left out.
    for (int row = 0; row * Send(SCI_TEXTHEIGHT) < viewport()->height(); ++row) {
        const int line = Send(SCI_DOCLINEFROMVISIBLE, Send(SCI_GETFIRSTVISIBLELINE) + row);
        if (line < GetLineCount())
            lines.append(line);
    }
    return lines;
}

// This runs at each painting, so it changes only what differs: any change asks for another one.
void TDBASynMemo::ShowSpecialColors(int line) {
    const std::optional<TLineColors> colors =
        line + 1 == GetMarkedLine() ? std::nullopt : OnSpecialLineColors(line + 1);
    // Comes before the loop because it may add a marker, which the loop's bound must include. When
    // it gives -1, the line loses its colour marker but can still get its text colour.
    const int wanted = colors ? MarkerForBackground(colors->Background) : -1;
    for (int marker = kFirstColorMarker; marker < kFirstColorMarker + markerColors_.size(); ++marker) {
        // If the line carries marker 4 and wants 5, this deletes 4 and adds 5; markers already
        // right are not touched.
        if (bool(Send(SCI_MARKERGET, line) & 1 << marker) != (marker == wanted))
            Send(marker == wanted ? SCI_MARKERADD : SCI_MARKERDELETE, line, marker);
    }
    const TByteRange range = GetLineRange(line);
    Send(SCI_SETINDICATORCURRENT, kSpecialTextIndicator);
    // The extra bit marks the value as a colour and keeps it from being 0, which would mean no
    // indicator: black text would otherwise have none. Filling a range with the value it already
    // has is no change to Scintilla, so it asks for no new painting.
    Send(SCI_SETINDICATORVALUE, colors ? FromQColor(ToQColor(colors->Foreground)) | SC_INDICVALUEBIT : 1);
    Send(colors ? SCI_INDICATORFILLRANGE : SCI_INDICATORCLEARRANGE, range.Start, range.Length());
}

/// -1 when the control's markers are used up.
int TDBASynMemo::MarkerForBackground(TColor color) {
    // Equal backgrounds share a marker, and markers are not given back. The third new colour gets
    // number 4 + 2 = 6.
    if (const qsizetype index = markerColors_.indexOf(color); index >= 0)
        return kFirstColorMarker + int(index);
    if (markerColors_.size() == kColorMarkerCount)
        return -1;
    const int marker = kFirstColorMarker + int(markerColors_.size());
    markerColors_.append(color);
    Send(SCI_MARKERDEFINE, marker, SC_MARK_BACKGROUND);
    Send(SCI_MARKERSETBACK, marker, FromQColor(ToQColor(color)));
    return marker;
}

void TDBASynMemo::HandleUpdate() {
    if (!IsAlertCurrent())
        DropAlerts();
    HighlightBrackets();
}

void TDBASynMemo::HighlightBrackets() {
    // Outside the text the message gives 0, which is in no set, so the offset -1 for a caret at
    // the very start is harmless.
    const auto isOneOf = [this](int offset, QByteArrayView set) {
        return set.contains(char(Send(SCI_GETCHARAT, offset)));
    };
    const int caret = GetCaretOffset();
    // The character after the caret is tried before the one in front of it. The role test below
    // leaves out brackets that are not styled as symbols, such as those in strings and comments.
    const int bracket = isOneOf(caret, "()[]{}<>") ? caret : caret - 1;
    const bool shown =
        IsSelectionEmpty() && isOneOf(bracket, "()[]{}") && styler_->RoleAt(bracket) == TTextRole::Symbol;
    // An offset of -1 clears the highlight. A bracket without a partner is highlighted alone, as
    // the match is then -1.
    Send(SCI_BRACEHIGHLIGHT, shown ? bracket : -1, shown ? Send(SCI_BRACEMATCH, bracket) : -1);
}

// Links

void TDBASynMemo::SetLinksAllowed(bool allowed) {
    linksAllowed_ = allowed;
    RefreshLinks();
}

void TDBASynMemo::RefreshLinks() {
    styler_->Invalidate();
}

// Scans the line again from the lexeme left open by the lines above, adding up byte lengths
// because offsets are in bytes. With "emp.name" starting at 100, emp covers 100 to 103 and name
// 104 to 108, so offset 106 gives name with the qualifier emp. An offset just behind a word still
// belongs to it.
TDBASynMemo::TWord TDBASynMemo::GetWordAt(int offset) const {
    const TByteRange lineRange = GetLineRange(LineOfOffset(offset));
    const QString line = GetRangeText(lineRange);
    TSQLLexeme open = styler_->GetOpenLexeme(LineOfOffset(offset));
    QString qualifier;
    int end = lineRange.Start;
    for (const TScannedToken& token : TSQLScanner().ScanLine(line, open)) {
        const int start = std::exchange(end, end + ByteLength(token.Text));
        if (token.IsWord() && start <= offset && offset <= end)
            return {token.Name(), qualifier, {start, end}};
        // A dot keeps the word before it as qualifier; any other token replaces or clears it.
        if (token.Text != u".")
            qualifier = token.IsWord() ? token.Name() : QString();
    }
    return {};
}

TDBASynMemo::TWord TDBASynMemo::GetWordUnder(QPoint point) const {
    const int offset = LinksActive() ? Send(SCI_POSITIONFROMPOINTCLOSE, point.x(), point.y()) : -1;
    return offset < 0 ? TWord() : GetWordAt(offset);
}

void TDBASynMemo::ShowHoverLink(QPoint point, bool control) {
    const TWord word = control ? GetWordUnder(point) : TWord();
    // Clears the previous word's mark even when another word follows, so that two are never marked
    // at once.
    if (std::exchange(hovering_, !word.Text.isEmpty())) {
        ClearIndicator(*this, kHoverIndicator);
        viewport()->setCursor(Qt::IBeamCursor);
    }
    if (hovering_) {
        FillIndicator(*this, kHoverIndicator, word.Range);
        viewport()->setCursor(Qt::PointingHandCursor);
    }
}

bool TDBASynMemo::FollowLink(const TWord& word) {
    if (!LinksActive() || word.Text.isEmpty())
        return false;
    // The qualifier is passed on only if it is a link itself. Returning true tells the caller that
    // the key or click is used up.
    RunGuarded([&] { Fire(OnLink, word.Text, styler_->IsLink(word.Qualifier) ? word.Qualifier : QString()); });
    return true;
}

// Editing

bool TDBASynMemo::CanPaste() const {
    const QMimeData* content = GetReadOnly() ? nullptr : QApplication::clipboard()->mimeData();
    return content && content->hasText();
}

void TDBASynMemo::Copy() {
    if (!IsSelectionEmpty())
        QApplication::clipboard()->setText(GetSelText());
}

void TDBASynMemo::Cut() {
    Copy();
    SetSelText({});
}

void TDBASynMemo::IndentNewLine() {
    const int previous = GetCaretLine() - 2;
    const TByteRange indentation = {GetLineRange(previous).Start, Send(SCI_GETLINEINDENTPOSITION, previous)};
    if (!indentation.IsEmpty())
        SetSelText(GetRangeText(indentation));
}

/// Pads to the next word of the nearest line above that has text; false when no word begins further right there.
bool TDBASynMemo::InsertSmartTab() {
    int line = GetCaretLine() - 2;
    while (line > 0 && GetLine(line).trimmed().isEmpty())
        --line;
    const QString above = GetLine(line);
    const int column = GetCaretPos().Column - 1;
    // For "SELECT a, b" above and a caret at index 3, the next word begins at 7, so four spaces go
    // in. A tab in the line above rules this out, because character indices then no longer match
    // columns, and the key falls back to a normal tab.
    for (int next = column + 1; next < above.size() && !above.contains(u'\t'); ++next) {
        if (above[next - 1] == u' ' && above[next] != u' ') {
            SetSelText(QString(next - column, u' '));
            return true;
        }
    }
    return false;
}

// Events

bool TDBASynMemo::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsEditingKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting this event makes Qt deliver the key as an ordinary press instead of triggering
        // a shortcut.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::PaletteChange)
        ApplyColors();
    return TTextControl::event(event);
}

bool TDBASynMemo::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave)
        ShowHoverLink({}, false);
    // Drag enter, drag move and drop events all derive from QDropEvent, so one cast covers them; a
    // drag leave does not and goes to the base class.
    auto* drag = dynamic_cast<QDropEvent*>(event);
    return (drag && HandleDrag(*drag)) || TTextControl::viewportEvent(event);
}

// Data that OnDragOver refuses is left to the base class. The callback is asked again at the drop,
// and OnDragDrop runs only then.
bool TDBASynMemo::HandleDrag(QDropEvent& event) {
    if (!OnDragOver || !OnDragOver(*event.mimeData()))
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    if (event.type() == QEvent::Drop)
        RunGuarded([&] { Fire(OnDragDrop, *event.mimeData(), PixelToCaretPos(event.position().toPoint())); });
    return true;
}

void TDBASynMemo::keyPressEvent(QKeyEvent* event) {
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isEnter && event->modifiers().testFlag(Qt::ControlModifier) && FollowLink(GetWordAt(GetCaretOffset())))
        return;
    if (event->key() == Qt::Key_Tab && !event->modifiers() && smartTabs_ && IsSelectionEmpty() && InsertSmartTab())
        return;
    if (event->key() == Qt::Key_Control)
        ShowHoverLink(viewport()->mapFromGlobal(QCursor::pos()), true);
    TTextControl::keyPressEvent(event);
}

void TDBASynMemo::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control)
        ShowHoverLink({}, false);
    TTextControl::keyReleaseEvent(event);
}

void TDBASynMemo::mouseMoveEvent(QMouseEvent* event) {
    TTextControl::mouseMoveEvent(event);
    ShowHoverLink(event->pos(), event->modifiers().testFlag(Qt::ControlModifier));
}

void TDBASynMemo::mousePressEvent(QMouseEvent* event) {
    // Moves the caret to the clicked place, but leaves an existing selection alone.
    if (event->button() == Qt::RightButton && IsSelectionEmpty())
        MoveCaret(OffsetAtPixel(event->pos()));
    const bool linkClick = event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ControlModifier);
    if (!linkClick || !FollowLink(GetWordUnder(event->pos())))
        TTextControl::mousePressEvent(event);
}

void TDBASynMemo::paintEvent(QPaintEvent* event) {
    // Colours are set before the base class paints, so this pass shows them; the dots come after
    // it, or the margin would be painted over them.
    if (OnSpecialLineColors) {
        for (const int line : ShownLines())
            ShowSpecialColors(line);
    }
    TTextControl::paintEvent(event);
    if (OnGutterMark && gutterWidth_ > 0)
        PaintGutterMarks();
}

void TDBASynMemo::PaintGutterMarks() {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const int height = Send(SCI_TEXTHEIGHT);
    // The strip for the dots begins where the number margin ends. Its cell is a square as high as
    // a line, and the inset of 3 turns a height of 18 into a dot of 12.
    QRect cell(Send(SCI_GETMARGINWIDTHN, kNumberMargin), 0, height, height);
    for (const int line : ShownLines()) {
        if (const std::optional<QColor> color = OnGutterMark(line + 1)) {
            painter.setPen(color->darker());
            painter.setBrush(*color);
            painter.drawEllipse(cell.adjusted(3, 3, -3, -3));
        }
        // Moves on for lines without a dot too, keeping the cell level with its row.
        cell.translate(0, height);
    }
}

} // namespace morvane
