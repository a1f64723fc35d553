/*
 * Wraps a QTreeWidget and hands its signals and its viewport's drag events on as callbacks. Each
 * column has a name in columnNames_, kept in the same order as the tree's columns, so a position
 * in that list serves as the tree's column number. Setup sets the switches, AddColumn builds the
 * columns, and AddNode then fills them from column 0 on. Large fills belong between BeginUpdate
 * and EndUpdate, which must be paired.
 */
#include "gui/frames/tree_list.h"

#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QDragMoveEvent>
#include <QHeaderView>
#include <QTreeWidget>

namespace morvane {

TfrmcxTreeList::TfrmcxTreeList(QWidget* parent) : TfrmBase(parent), tree_(NewControl<QTreeWidget>("tlItems", this)) {
    // A QTreeWidget starts with one column; zero makes it agree with the empty columnNames_.
    tree_->setColumnCount(0);
    tree_->setUniformRowHeights(true);
    // Qt delivers drag and drop events to the viewport of a scroll area, so the filter has to sit
    // there and not on the tree.
    tree_->viewport()->installEventFilter(this);
    NewColumn(this)->addWidget(tree_);
    UseContextMenuFor(tree_);
    Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { Fire(OnDoubleClick, node); });
    Connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { Fire(OnSelectionChanged); });
}

void TfrmcxTreeList::Setup(const TTreeListOptions& options) {
    tree_->setSelectionMode(options.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    tree_->setHeaderHidden(!options.ShowHeader);
    tree_->setRootIsDecorated(options.ShowRoot);
    tree_->setDragEnabled(options.DragEnabled);
    tree_->setAcceptDrops(options.DragEnabled);
    tree_->setDragDropMode(options.DragEnabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    tree_->setSortingEnabled(options.Sorted);
}

int TfrmcxTreeList::AddColumn(const QString& name, const QString& caption, bool visible, int index) {
    // With three columns, -1, 3 and 4 all give position 3, the end.
    const int position = index < 0 || index > ColumnCount() ? ColumnCount() : index;
    columnNames_.insert(position, name);
    // The count grows first, so that the last caption has a free place to move to. Inserting at 1
    // among three columns moves caption 2 to 3, then 1 to 2, and then writes the new one at 1.
    tree_->setColumnCount(int(columnNames_.size()));
    QTreeWidgetItem* header = tree_->headerItem();
    // Inserting moves the captions after the position along.
    for (int column = ColumnCount() - 1; column > position; --column)
        header->setText(column, header->text(column - 1));
    header->setText(position, caption);
    tree_->setColumnHidden(position, !visible);
    tree_->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree_->header()->setStretchLastSection(true);
    return position;
}

int TfrmcxTreeList::ColumnCount() const {
    return int(columnNames_.size());
}

// Answers -1 for an unknown name.
int TfrmcxTreeList::ColumnIndex(const QString& name) const {
    return int(columnNames_.indexOf(name));
}

// Brackets may nest: only the outermost one stops and resumes painting.
void TfrmcxTreeList::BeginUpdate() {
    if (updateCount_++ == 0)
        tree_->setUpdatesEnabled(false);
}

// Fits the columns to their contents when the outermost bracket closes. The last column is left
// out because the header stretches it.
void TfrmcxTreeList::EndUpdate() {
    if (--updateCount_ == 0) {
        tree_->setUpdatesEnabled(true);
        for (int column = 0; column < ColumnCount() - 1; ++column)
            tree_->resizeColumnToContents(column);
    }
}

QTreeWidgetItem* TfrmcxTreeList::AddNode(QTreeWidgetItem* parent, const QStringList& texts, const QIcon& icon,
                                         const QVariant& data) {
    auto* node = new QTreeWidgetItem(texts);
    node->setIcon(0, icon);
    node->setData(0, Qt::UserRole, data);
    parent ? parent->addChild(node) : tree_->addTopLevelItem(node);
    return node;
}

// Deleting an item also takes it out of the tree and deletes its children, so pointers to any of
// them are void afterwards.
void TfrmcxTreeList::RemoveNode(QTreeWidgetItem* node) {
    delete node;
}

void TfrmcxTreeList::RemoveAllNodes() {
    tree_->clear();
}

int TfrmcxTreeList::NodeCount() const {
    return tree_->topLevelItemCount();
}

QTreeWidgetItem* TfrmcxTreeList::Node(int index) const {
    return tree_->topLevelItem(index);
}

QTreeWidgetItem* TfrmcxTreeList::FocusedNode() const {
    return tree_->currentItem();
}

void TfrmcxTreeList::SetFocusedNode(QTreeWidgetItem* node) {
    tree_->setCurrentItem(node);
}

bool TfrmcxTreeList::IsSelected(const QTreeWidgetItem* node) const {
    return node && node->isSelected();
}

QList<QTreeWidgetItem*> TfrmcxTreeList::SelectedNodes() const {
    return tree_->selectedItems();
}

void TfrmcxTreeList::SelectAll() {
    tree_->selectAll();
}

bool TfrmcxTreeList::IsOwnDragSource(const QDropEvent& event) const {
    return event.source() == tree_;
}

bool TfrmcxTreeList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tree_->viewport())
        return false;
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. Without a callback the
    // event goes on to the tree's own handling.
    if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) && OnDragOver) {
        auto& move = *static_cast<QDragMoveEvent*>(event);
        // Stays refused unless the callback has returned true.
        bool accepted = false;
        RunGuarded([&] { accepted = OnDragOver(move); });
        move.setAccepted(accepted);
        return true;
    }
    if (event->type() == QEvent::Drop && OnDrop) {
        RunGuarded([&] { OnDrop(*static_cast<QDropEvent*>(event)); });
        return true;
    }
    return false;
}

} // namespace morvane
