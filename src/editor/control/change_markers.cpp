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

void TChangeMarkers::ShowLine(int line) {
    // A line that others were joined to holds their markers too.
    for (const int marker : {Sci::kModifiedMarker, Sci::kSavedMarker}) {
        while (editor_.Send(Sci::SCI_MARKERGET, line) & 1 << marker)
            editor_.Send(Sci::SCI_MARKERDELETE, line, marker);
    }
    if (const TLineState state = changes_.StateOf(line); state != TLineState::Untouched)
        editor_.Send(Sci::SCI_MARKERADD, line, state == TLineState::Saved ? Sci::kSavedMarker : Sci::kModifiedMarker);
}

} // namespace morvane
