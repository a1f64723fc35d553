#pragma once

#include "import/options/source_columns.h"

#include <QAbstractScrollArea>

#include <optional>
#include <set>

namespace morvane {

/// The first lines of a fixed-width file between two rulers, on which the user draws the borders of columns.
/// A border is known by the number of characters to its left.
class TDocImportTXTViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TDocImportTXTViewer(QWidget* parent = nullptr);

    /// A limit of 0 or less reads every line. A byte-order mark overrides the code page.
    void LoadFromFile(const QString& fileName, int codePage, int lineLimit = 100);
    const QStringList& Lines() const { return lines_; }

    void AddBorderAt(int border);
    const std::set<int>& Borders() const { return borders_; }
    /// Selects nothing unless there is a border at each end.
    void SelectRange(TFixedWidthRange range);
    /// Invalid while nothing is selected.
    TFixedWidthRange GetSelection() const { return selection_; }
    /// Where a border is in the viewport.
    int BorderX(int border) const;

    QSize sizeHint() const override { return {520, 260}; }

    /// Only for the user's clicks.
    std::function<void()> OnSelectionChanged;
    std::function<void(int border)> OnBorderDeleted;
    std::function<void()> OnDragStarted;
    /// Fires for every step of a drag, always with the place where the drag began.
    std::function<void(int from, int to)> OnBorderMoved;
    std::function<void(int border)> OnBordersCollided;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TDrag {
        int From;
        int To;
    };

    int CharWidth() const;
    int LineHeight() const;
    QRect TextBand() const;
    /// The boundary nearest to x; negative to the left of the text.
    int Snap(int x) const;
    std::optional<int> BorderNear(int x) const;
    void UpdateScrollBars();
    void SetSelection(TFixedWidthRange range);
    void ToggleColumnAt(int x);
    void DeleteBorder(int border);
    void DragTo(int border);
    void PaintLines(QPainter& painter) const;
    void PaintBorders(QPainter& painter) const;
    void PaintRuler(QPainter& painter, Qt::Edge edge) const;

    QFont textFont_;
    QStringList lines_;
    int longestLine_ = 0;
    /// Without the one that is being dragged.
    std::set<int> borders_;
    std::optional<TDrag> drag_;
    TFixedWidthRange selection_;
};

} // namespace morvane
