/*
 * Keeps two tree views on one model in step, so that the overlay looks like part of the view
 * beneath it. Signals connected in the constructor carry scrolling, column widths and open groups
 * both ways; the loops end because a setter given the value it already has emits nothing.
 * SyncColumns picks the columns the overlay shows and ends in PlaceBand, which sets its size and
 * place.
 */
#include "object_editors/privileges/fixed_band_view.h"

#include "widgets/guard.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace morvane {

/// The overlay of the leading columns; its branch area of the focused row is painted as the row's indicator.
class TFixedBandView::TBand : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    // The row is matched by row number and parent, not by column, because the current index may
    // lie in a scrolling column. Top-level rows keep the normal branch drawing with its open and
    // close sign.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
        const QModelIndex current = currentIndex();
        if (!index.parent().isValid() || !current.isValid() || current.row() != index.row() ||
            current.parent() != index.parent()) {
            QTreeView::drawBranches(painter, rect, index);
            return;
        }
        painter->save();
        painter->fillRect(rect, palette().brush(QPalette::Highlight));
        // With a row 20 pixels high, side is min(10, 8) = 8 and the points lie at (0, -5), (5, 0)
        // and (0, 5) from middle: an arrow pointing right.
        const int side = std::min(rect.height() / 2, 8);
        const QPoint middle(rect.right() - side - 2, rect.center().y());
        const QPoint arrow[] = {middle + QPoint(0, -side / 2 - 1), middle + QPoint(side / 2 + 1, 0),
                                middle + QPoint(0, side / 2 + 1)};
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().brush(QPalette::HighlightedText));
        painter->drawPolygon(arrow, 3);
        painter->restore();
    }
};

TFixedBandView::TFixedBandView(QWidget* parent) : QTreeView(parent), fixed_(new TBand(this)) {
    fixed_->setObjectName("tvFixedBand");
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setUniformRowHeights(true);
    fixed_->setEditTriggers(NoEditTriggers);
    fixed_->header()->setStretchLastSection(false);
    fixed_->header()->setSectionsMovable(false);
    setHorizontalScrollMode(ScrollPerPixel);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    Connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < fixedColumns_) {
            fixed_->setColumnWidth(column, size);
            PlaceBand();
        }
    });
    // The band covers the handles of its columns in this view's header, so they are resized in the band's.
    Connect(fixed_->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!syncing_ && column < fixedColumns_ && columnWidth(column) != size)
            setColumnWidth(column, size);
    });
    // A group opened or closed in one view is opened or closed in the other.
    connect(this, &QTreeView::expanded, fixed_, &QTreeView::expand);
    connect(this, &QTreeView::collapsed, fixed_, &QTreeView::collapse);
    connect(fixed_, &QTreeView::expanded, this, &QTreeView::expand);
    connect(fixed_, &QTreeView::collapsed, this, &QTreeView::collapse);
}

void TFixedBandView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    fixed_->setModel(model);
    // QTreeView::setModel gives each view a selection model of its own, so the shared one is set
    // only after both calls.
    fixed_->setSelectionModel(selectionModel());
    connect(selectionModel(), &QItemSelectionModel::currentChanged, fixed_->viewport(), qOverload<>(&QWidget::update));
    Connect(model, &QAbstractItemModel::modelReset, this, [this] { SyncColumns(); });
    Connect(model, &QAbstractItemModel::layoutChanged, this, [this] { SyncColumns(); });
    SyncColumns();
}

void TFixedBandView::SetFixedColumns(int count) {
    fixedColumns_ = count;
    SyncColumns();
}

// SyncColumns carries over columns only, so a row is hidden in each view here; otherwise the rows
// below it would stand at different heights.
void TFixedBandView::HideRow(int row, const QModelIndex& parent, bool hide) {
    setRowHidden(row, parent, hide);
    fixed_->setRowHidden(row, parent, hide);
}

void TFixedBandView::HideColumn(int column, bool hide) {
    setColumnHidden(column, hide);
    SyncColumns();
}

// QTreeView::expandAll emits no expanded signal for the groups, so the link made in the
// constructor would not reach the band.
void TFixedBandView::ExpandAllRows() {
    expandAll();
    fixed_->expandAll();
}

void TFixedBandView::CollapseAllRows() {
    collapseAll();
    fixed_->collapseAll();
}

// With fixedColumns_ 2, widths 150 and 80 and the second column hidden, the result is 150. No
// model gives 0, and PlaceBand then hides the band.
int TFixedBandView::FixedWidth() const {
    int width = 0;
    for (int column = 0; model() && column < std::min(fixedColumns_, model()->columnCount()); ++column) {
        if (!isColumnHidden(column))
            width += columnWidth(column);
    }
    return width;
}

void TFixedBandView::SyncColumns() {
    if (!model())
        return;
    // Showing a column in the band makes its header report the width it last had, before the right
    // one is set. Without the flag, the constructor's handler would copy that old width into this
    // view.
    const QScopedValueRollback syncing(syncing_, true);
    fixed_->setIndentation(indentation());
    fixed_->setRootIsDecorated(rootIsDecorated());
    for (int column = 0; column < model()->columnCount(); ++column) {
        const bool shown = column < fixedColumns_ && !isColumnHidden(column);
        fixed_->setColumnHidden(column, !shown);
        if (shown)
            fixed_->setColumnWidth(column, columnWidth(column));
    }
    PlaceBand();
}

void TFixedBandView::PlaceBand() {
    const int width = FixedWidth();
    fixed_->setVisible(width > 0);
    // The band is a child of the view, not of its viewport, so it starts inside the frame and
    // covers the header as well as the rows.
    fixed_->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + header()->height());
    fixed_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TFixedBandView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    PlaceBand();
}

void TFixedBandView::updateGeometries() {
    QTreeView::updateGeometries();
    PlaceBand();
}

void TFixedBandView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int sideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    if (index.column() < fixedColumns_) {
        // The fixed columns are always in view; only the rows scroll.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // With a band 200 wide and a cell starting at 150, hidden is 50; lowering the bar by 50 pixels
    // moves the cell right to 200, the band's edge.
    const int hidden = FixedWidth() - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

} // namespace morvane
