/// The parts of the data grid's table: a header whose columns can be dragged out to group by them, a table view
/// whose fixed band stays at the left, the Group By box, the filter row, the footer and the cards of the card view.
#pragma once

#include "gui/grids/data_grid/grid_model.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QHBoxLayout;
class QLabel;

namespace morvane {

/// The format in which a column header travels to the Group By box: its column number.
inline constexpr char kGridColumnMime[] = "application/x-morvane-grid-column";

/// A horizontal header that starts a drag of the column when the mouse leaves it vertically, and reports clicks
/// that were not such drags.
class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeader(QWidget* parent = nullptr);

    /// A filter button at the right of every section, or of the current column's only.
    void SetFilterButtons(bool shown, bool always);
    void SetCurrentSection(int logicalIndex);
    /// What a filter button takes of each section's width; 0 without buttons.
    int FilterButtonWidth() const;
    /// Where a section's filter button is drawn, in the header's coordinates; empty when it has none.
    QRect FilterButtonRect(int logicalIndex) const;
    /// Each sorted column shows its own arrow, the first as the header's sort indicator too.
    void SetSortMarks(const std::vector<std::pair<int, Qt::SortOrder>>& marks);
    const std::vector<std::pair<int, Qt::SortOrder>>& SortMarks() const { return sortMarks_; }
    /// Asked when a button is drawn: a filtered column's button stands out.
    std::function<bool(int logicalIndex)> IsFiltered;
    /// A column that this denies has no button; null lets every column have one.
    std::function<bool(int logicalIndex)> CanFilter;

signals:
    void ColumnClicked(int logicalIndex, Qt::KeyboardModifiers modifiers);
    void FilterButtonClicked(int logicalIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    /// The sort mark is left to paintSection, since not every style draws it in a section this narrow.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void DrawSortMark(QPainter* painter, const QRect& caption, int logicalIndex) const;
    bool HasFilterButton(int logicalIndex) const;

    std::vector<std::pair<int, Qt::SortOrder>> sortMarks_;
    bool filterButtons_ = false;
    bool alwaysFilterButtons_ = true;
    int currentSection_ = -1;
    QPoint pressed_;
    int pressedSection_ = -1;
    bool dragged_ = false;
};

/// A table view with a second view over it that shows the columns of the fixed band and does not scroll sideways.
class TBandedTableView : public QTableView {
public:
    explicit TBandedTableView(QWidget* parent = nullptr);

    QTableView& FixedView() const { return *fixed_; }
    TGridHeader& Header() const { return *header_; }
    /// The header of the fixed band's columns, which stands over theirs in the main header.
    TGridHeader& FixedHeader() const { return *fixedHeader_; }
    /// Filter buttons in both headers.
    void SetFilterButtons(bool shown, bool always);
    void SetCurrentSection(int logicalIndex);
    /// Columns of the fixed band come first, in the order of the list; the others after them.
    void SetFixedColumns(const std::vector<int>& columns);
    const std::vector<int>& FixedColumns() const { return fixedColumns_; }
    void setModel(QAbstractItemModel* model) override;
    bool IsEditing() const { return state() == EditingState; }
    /// Keeps the fixed view's columns, spans and geometry as those of this view.
    void SyncFixedView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    /// The fixed columns are drawn by the same delegate, and never edited there.
    void ShareDelegateWithFixedView();
    void UpdateFixedGeometry();
    int FixedWidth() const;

    QTableView* fixed_;
    TGridHeader* header_;
    TGridHeader* fixedHeader_;
    std::vector<int> fixedColumns_;
};

/// The box above the grid into which column headers are dragged to group the rows.
class TGroupByBox : public QWidget {
    Q_OBJECT
public:
    explicit TGroupByBox(QWidget* parent = nullptr);
    /// The captions of the grouped columns, outer first, with their orders.
    void SetGroups(const QStringList& captions, const std::vector<Qt::SortOrder>& orders);

signals:
    void ColumnDropped(int column);
    void OrderToggled(int level);
    void Ungrouped(int level);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QHBoxLayout* layout_;
    QLabel* hint_;
    QList<QWidget*> chips_;
};

/// One editor above each column: what is typed there filters the rows.
class TFilterRow : public QWidget {
    Q_OBJECT
public:
    explicit TFilterRow(QTableView& view);
    void Rebuild();
    /// Puts each editor over its column.
    void Arrange();
    void SetText(int column, const QString& text);
    QString Text(int column) const;
    bool ApplyImmediately = false;

signals:
    void FilterEdited(int column, const QString& text);

private:
    QTableView& view_;
    std::vector<QLineEdit*> edits_;
};

/// The summaries of the columns, under each column.
class TGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit TGridFooter(QTableView& view);
    QSize sizeHint() const override;

signals:
    void SummaryRequested(int column, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int ColumnAt(int x) const;
    QTableView& view_;
};

/// Draws a record as a card of caption and value lines, for the card view.
class TCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kCardWidth = 260;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static std::vector<int> ShownColumns(const TGridDataModel& model);
};

} // namespace morvane
