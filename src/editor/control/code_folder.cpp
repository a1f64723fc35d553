/*
 * Folds regions by writing Scintilla fold levels, then works from what the control holds: which
 * lines are headers and which are collapsed is read back from it, not kept here. An update reads
 * the collapsed regions, passes them with the lines and parsers to AnalyzeRegions, and writes the
 * new levels over the old. An event filter on the viewport finds the drawn ellipsis, shows the
 * hidden text or unfolds it. Lines count from 0 here, but the editor's caret lines from 1.
 */
#include "editor/control/code_folder.h"

#include "core/text/lines.h"
#include "editor/control/editor_control.h"
#include "editor/control/hint_window.h"
#include "settings/editor_model/editor_settings.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QMouseEvent>

namespace morvane {
namespace {

using Sci = TDBASynMemo;

constexpr int kOuterLevel = Sci::SC_FOLDLEVELBASE;
constexpr int kMaxHintLines = 30;
// Serves both as the text drawn after a folded line and as the text that FindEllipsis measures, so
// the two agree.
constexpr char kEllipsis[] = " ... ";
constexpr std::pair<int, int> kBarShapes[] = {{Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_BOXPLUS},
                                              {Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_BOXMINUS},
                                              {Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_VLINE},
                                              {Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_LCORNER}};

} // namespace

// Automatic folding is set without SC_AUTOMATICFOLD_CLICK, so a click in the margin arrives as
// SCN_MARGINCLICK and goes through Toggle, which moves the caret first.
TCodeFolder::TCodeFolder(TDBASynMemo& editor, TRegionParser statementParser)
    : QObject(&editor), editor_(editor), parsers_{FindHardRegions, std::move(statementParser)},
      hint_(new THintWindow(&editor, Qt::PlainText)) {
    for (const auto& [marker, shape] : kBarShapes)
        editor.Send(Sci::SCI_MARKERDEFINE, marker, shape);
    editor.Send(Sci::SCI_SETMARGINMASKN, Sci::kFoldMargin, int(Sci::SC_MASK_FOLDERS));
    editor.Send(Sci::SCI_SETMARGINSENSITIVEN, Sci::kFoldMargin, true);
    editor.Send(Sci::SCI_SETAUTOMATICFOLD, Sci::SC_AUTOMATICFOLD_SHOW | Sci::SC_AUTOMATICFOLD_CHANGE);
    editor.Send(Sci::SCI_FOLDDISPLAYTEXTSETSTYLE, Sci::SC_FOLDDISPLAYTEXT_BOXED);
    editor.viewport()->installEventFilter(this);
    Connect(&editor, &TTextControl::TextReplaced, this, [this] { UpdateRegions(); });
    Connect(&editor, &QsciScintillaBase::SCN_MARGINCLICK, this, [this](int offset, int, int margin) {
        if (margin == Sci::kFoldMargin)
            Toggle(editor_.LineOfOffset(offset));
    });
}

void TCodeFolder::SetEnabled(bool enabled) {
    if (std::exchange(active_, enabled) == enabled)
        return;
    editor_.Send(Sci::SCI_SETMARGINWIDTHN, Sci::kFoldMargin, enabled ? editor_.Send(Sci::SCI_TEXTHEIGHT) : 0);
    // Unfolds while the headers still exist, then flattens all levels. The last call fills them
    // again only if active_ has just become true.
    ExpandAll();
    ShowRegions({});
    UpdateRegions();
}

void TCodeFolder::ApplyColors(const TEditorCodeFolding& options) {
    for (const auto& [marker, shape] : kBarShapes) {
        editor_.Send(Sci::SCI_MARKERSETBACK, marker, FromQColor(ToQColor(options.LineColor)));
        editor_.Send(Sci::SCI_MARKERSETFORE, marker, FromQColor(ToQColor(clWindow)));
    }
    hint_->SetColors(ToQColor(options.HintFontColor), ToQColor(options.HintBackColor));
}

// The collapsed regions must be read before ShowRegions overwrites the levels that hold them.
void TCodeFolder::UpdateRegions() {
    if (active_)
        ShowRegions(AnalyzeRegions(editor_.GetLines(), CollapsedRegions(), parsers_));
}

TFoldingRegion TCodeFolder::RegionAt(int header) const {
    return {header, editor_.Send(Sci::SCI_GETLASTCHILD, header, -1)};
}

TFoldingRegions TCodeFolder::CollapsedRegions() const {
    TFoldingRegions regions;
    for (int line = 0; (line = editor_.Send(Sci::SCI_CONTRACTEDFOLDNEXT, line)) >= 0; line = regions.back().EndLine + 1)
        regions.push_back(RegionAt(line));
    return regions;
}

void TCodeFolder::ShowRegions(const TFoldingRegions& regions) {
    std::vector<int> levels(editor_.GetLineCount(), kOuterLevel);
    for (const auto& [start, end] : regions) {
        levels[start] |= Sci::SC_FOLDLEVELHEADERFLAG;
        std::fill(levels.begin() + start + 1, levels.begin() + end + 1, kOuterLevel + 1);
    }
    for (int line = 0; line < std::ssize(levels); ++line)
        editor_.Send(Sci::SCI_SETFOLDLEVEL, line, levels[line]);
}

bool TCodeFolder::IsHeader(int line) const {
    return editor_.Send(Sci::SCI_GETFOLDLEVEL, line) & Sci::SC_FOLDLEVELHEADERFLAG;
}

bool TCodeFolder::IsCollapsed(int line) const {
    return IsHeader(line) && !editor_.Send(Sci::SCI_GETFOLDEXPANDED, line);
}

int TCodeFolder::HeaderOf(int line) const {
    return IsHeader(line) ? line : editor_.Send(Sci::SCI_GETFOLDPARENT, line);
}

void TCodeFolder::Collapse(int header) {
    // The message toggles, so without the last test a collapsed region would open again.
    if (header >= 0 && IsHeader(header) && !IsCollapsed(header))
        editor_.SendText(Sci::SCI_TOGGLEFOLDSHOWTEXT, header, kEllipsis);
}

void TCodeFolder::Toggle(int line) {
    if (IsCollapsed(line)) {
        editor_.Send(Sci::SCI_FOLDLINE, line, Sci::SC_FOLDACTION_EXPAND);
    } else if (IsHeader(line)) {
        // Puts the caret on the header itself, as it could otherwise stand in a line about to be
        // hidden.
        editor_.GoToLine(line + 1);
        Collapse(line);
    }
}

void TCodeFolder::CollapseAll() {
    UpdateRegions();
    // Needs the fresh levels from the update, which decide the header that the caret belongs to.
    MoveCaretToHeader();
    for (int line = 0; line < editor_.GetLineCount(); ++line)
        Collapse(line);
    editor_.ScrollToCaret();
}

void TCodeFolder::ExpandAll() {
    editor_.Send(Sci::SCI_FOLDALL, Sci::SC_FOLDACTION_EXPAND);
}

void TCodeFolder::CollapseCurrent() {
    UpdateRegions();
    MoveCaretToHeader();
    Collapse(editor_.GetCaretLine() - 1);
}

void TCodeFolder::ExpandCurrent() {
    if (const int line = editor_.GetCaretLine() - 1; IsCollapsed(line))
        Toggle(line);
}

void TCodeFolder::MoveCaretToHeader() {
    if (const int header = HeaderOf(editor_.GetCaretLine() - 1); header >= 0)
        editor_.GoToLine(header + 1);
}

void TCodeFolder::CollapseSelected(const QString& name) {
    const TByteRange selection = editor_.GetSelection();
    const int first = editor_.LineOfOffset(selection.Start), last = editor_.LineOfOffset(selection.End);
    // Finds the first collapsed header from the selection's first line on; one within the
    // selection stops the command.
    const int firstCollapsed = editor_.Send(Sci::SCI_CONTRACTEDFOLDNEXT, first);
    if (!active_ || (firstCollapsed >= 0 && firstCollapsed <= last))
        return;
    {
        const TUndoGroup step(editor_);
        const int start = editor_.GetLineRange(first).Start, end = editor_.GetLineRange(last).End;
        // The end goes in first, since an insertion at the start would shift the offset in end.
        // The group makes both one undo step.
        editor_.ReplaceRange({end, end}, kLineBreak + RegionEndMarker());
        editor_.ReplaceRange({start, start}, RegionStartMarker(name) + kLineBreak);
    }
    // The start marker now stands on line first, so CollapseCurrent finds the new region from
    // there.
    editor_.SetCaretPos({1, first + 1});
    CollapseCurrent();
}

int TCodeFolder::FindEllipsis(QPoint point) const {
    const int line = editor_.LineOfOffset(editor_.OffsetAtPixel(point));
    const int left = editor_.Send(Sci::SCI_POINTXFROMPOSITION, 0, editor_.GetLineRange(line).End);
    const int width = editor_.SendText(Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, kEllipsis);
    // The strip is a quarter wider than the bare text: a text width of 40 pixels gives 50.
    return IsCollapsed(line) && point.x() > left && point.x() < left + width * 5 / 4 ? line : -1;
}

void TCodeFolder::ShowHiddenText(int header) {
    if (header < 0)
        return hint_->hide();
    const int last = std::min(RegionAt(header).EndLine, header + kMaxHintLines);
    QString text = editor_.GetRangeText({editor_.GetLineRange(header + 1).Start, editor_.GetLineRange(last).End});
    hint_->setFont(editor_.GetEditorFont());
    hint_->setText(text.remove(u'\r').replace(u'\t', "  "));
    hint_->setMaximumWidth(editor_.width());
    hint_->adjustSize();
    ShowBelow(*hint_, editor_.ScreenPointBelow(editor_.GetLineRange(header).Start), editor_.Send(Sci::SCI_TEXTHEIGHT));
}

bool TCodeFolder::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Leave)
        hint_->hide();
    const bool moved = event->type() == QEvent::MouseMove;
    if (!active_ || (!moved && event->type() != QEvent::MouseButtonDblClick))
        return false;
    const int header = FindEllipsis(static_cast<QMouseEvent*>(event)->pos());
    // A double click passes -1, which hides the hint before the lines unfold.
    ShowHiddenText(moved ? header : -1);
    if (moved || header < 0)
        return false;
    // Taking the event keeps the editor from also selecting a word.
    Toggle(header);
    return true;
}

} // namespace morvane
