#include "editor/control/change_markers.h"

#include "editor/control/editor_control.h"
#include "widgets/guard.h"

namespace morvane {
namespace {

using Sci = TDBASynMemo;

constexpr TColor kSavedColor = 0x6CE26C, kModifiedColor = 0x62EEFF;
constexpr int kBarWidth = 4;

TEditOrigin OriginOf(int flags) {
    if (flags & Sci::SC_PERFORMED_UNDO)
        return TEditOrigin::Undo;
    return flags & Sci::SC_PERFORMED_REDO ? TEditOrigin::Redo : TEditOrigin::User;
}

} // namespace

TChangeMarkers::TChangeMarkers(TDBASynMemo& editor) : QObject(&editor), editor_(editor) {
    for (const auto& [marker, color] :
         {std::pair(Sci::kModifiedMarker, kModifiedColor), {Sci::kSavedMarker, kSavedColor}}) {
        editor.Send(Sci::SCI_MARKERDEFINE, marker, Sci::SC_MARK_FULLRECT);
        editor.Send(Sci::SCI_MARKERSETBACK, marker, color);
    }
    Connect(&editor, &TTextControl::Edited, this, &TChangeMarkers::Follow);
    editor.Send(Sci::SCI_SETMODEVENTMASK, editor.Send(Sci::SCI_GETMODEVENTMASK) | Sci::SC_MOD_BEFOREDELETE);
    Connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this, [this](int offset, int flags, const char*, int length) {
        if (flags & Sci::SC_MOD_BEFOREDELETE)
            BeforeDelete(offset, length);
    });
    Connect(&editor, &TTextControl::TextReplaced, this, &TChangeMarkers::Reset);
}

void TChangeMarkers::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) == enabled)
        return;
    editor_.Send(Sci::SCI_SETMARGINWIDTHN, Sci::kChangeMargin, enabled ? kBarWidth : 0);
    Reset();
}

void TChangeMarkers::MarkChangesSaved() {
    changes_.MarkSaved();
    for (const int line : changes_.TouchedLines())
        ShowLine(line);
}

void TChangeMarkers::Reset() {
    changes_ = {};
    editor_.Send(Sci::SCI_MARKERDELETEALL, Sci::kModifiedMarker);
    editor_.Send(Sci::SCI_MARKERDELETEALL, Sci::kSavedMarker);
}

void TChangeMarkers::Follow(int line, int linesAdded, int flags) {
    if (!enabled_)
        return;
    changes_.Follow(line, linesAdded, OriginOf(flags));
    for (int touched = line; touched <= line + std::max(linesAdded, 0); ++touched)
        ShowLine(touched);
}

// The control joins the markers of removed lines to the line above, walking that line's markers for each one, so a
// deletion of many marked lines would take time in the square of their number. The markers are drawn from our own
// counts anyway, and the first line gets its own afterwards.
void TChangeMarkers::BeforeDelete(int offset, int length) {
    const int first = editor_.LineOfOffset(offset) + 1;
    const int last = editor_.LineOfOffset(offset + length);
    if (!enabled_ || first > last)
        return;
    const int markers = 1 << Sci::kModifiedMarker | 1 << Sci::kSavedMarker;
    for (int line = editor_.Send(Sci::SCI_MARKERNEXT, first, markers); line >= 0 && line <= last;
         line = editor_.Send(Sci::SCI_MARKERNEXT, line + 1, markers))
        ClearLine(line);
}

void TChangeMarkers::ClearLine(int line) {
    // A line that others were joined to holds their markers too.
    for (const int marker : {Sci::kModifiedMarker, Sci::kSavedMarker}) {
        while (editor_.Send(Sci::SCI_MARKERGET, line) & 1 << marker)
            editor_.Send(Sci::SCI_MARKERDELETE, line, marker);
    }
}

void TChangeMarkers::ShowLine(int line) {
    ClearLine(line);
    if (const TLineState state = changes_.StateOf(line); state != TLineState::Untouched)
        editor_.Send(Sci::SCI_MARKERADD, line, state == TLineState::Saved ? Sci::kSavedMarker : Sci::kModifiedMarker);
}

} // namespace morvane
