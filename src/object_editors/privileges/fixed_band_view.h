/// A tree view whose leading columns stay in place while the other columns scroll sideways.
#pragma once

#include <QTreeView>

namespace morvane {

/// The leading columns are shown by a second view laid over the left edge. It shares the model and the selection,
/// scrolls with this view up and down, and follows its column widths, hidden rows and open groups. It also marks the
/// focused row at its left edge, where the row's indicator stands.
class TFixedBandView : public QTreeView {
public:
    explicit TFixedBandView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    /// How many leading columns stay in place.
    void SetFixedColumns(int count);
    QTreeView& FixedBand() const { return *fixed_; }

    /// Hide a row or a column in both views.
    void HideRow(int row, const QModelIndex& parent, bool hide);
    void HideColumn(int column, bool hide);
    /// Open or close every group in both views.
    void ExpandAllRows();
    void CollapseAllRows();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    /// A cell that scrolls is never left under the fixed columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    class TBand;

    int FixedWidth() const;
    void SyncColumns();
    void PlaceBand();

    QTreeView* fixed_;
    int fixedColumns_ = 1;
    /// The band takes this view's widths, and does not hand them back.
    bool syncing_ = false;
};

} // namespace morvane
