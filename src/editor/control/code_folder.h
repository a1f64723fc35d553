#pragma once

#include "settings/editor_model/folding_regions.h"

#include <QObject>

namespace morvane {

class TDBASynMemo;
class TEditorCodeFolding;
class THintWindow;

/// Folds REGION blocks and statements. Folding only hides lines in the view: the text stays whole. Regions move with
/// the edits, and are sought anew only on request, never while typing.
class TCodeFolder : public QObject {
public:
    TCodeFolder(TDBASynMemo& editor, TRegionParser statementParser);

    bool IsActive() const { return active_; }
    void SetEnabled(bool enabled);
    void ApplyColors(const TEditorCodeFolding& options);
    /// Folded regions stay as they are.
    void UpdateRegions();

    void CollapseAll();
    void ExpandAll();
    void CollapseCurrent();
    void ExpandCurrent();
    /// Puts the selected lines between REGION comments, and folds them.
    void CollapseSelected(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFoldingRegion RegionAt(int header) const;
    TFoldingRegions CollapsedRegions() const;
    void ShowRegions(const TFoldingRegions& regions);
    /// The first line of the region that holds the line; -1 outside all.
    int HeaderOf(int line) const;
    bool IsHeader(int line) const;
    bool IsCollapsed(int line) const;
    void Collapse(int header);
    void Toggle(int line);
    void MoveCaretToHeader();
    /// The folded line whose ellipsis is at the point, or -1.
    int FindEllipsis(QPoint point) const;
    void ShowHiddenText(int header);

    TDBASynMemo& editor_;
    std::vector<TRegionParser> parsers_;
    THintWindow* hint_;
    bool active_ = false;
};

} // namespace morvane
