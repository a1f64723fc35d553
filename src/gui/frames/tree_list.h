/// A frame around a tree list with columns, for pickers and lists that hold more than names.
#pragma once

#include "gui/frames/frame_base.h"

class QDragMoveEvent;
class QDropEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

/// The switches that a tree list is set up with.
struct TTreeListOptions {
    bool MultiSelect = false;
    bool ShowHeader = true;
    bool ShowRoot = true;
    /// Nodes can be dragged, within the list or to another.
    bool DragEnabled = false;
    bool Sorted = false;
};

class TfrmcxTreeList : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmcxTreeList(QWidget* parent = nullptr);

    void Setup(const TTreeListOptions& options);
    /// An index of -1 adds the column at the end; answers the column's index.
    int AddColumn(const QString& name, const QString& caption, bool visible = true, int index = -1);
    int ColumnCount() const;
    int ColumnIndex(const QString& name) const;

    /// Nodes added inside the bracket show when it closes.
    void BeginUpdate();
    void EndUpdate();
    /// Under the parent, or at the top; the texts fill the columns in order. The data stays with the node.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QStringList& texts, const QIcon& icon = {},
                             const QVariant& data = {});
    void RemoveNode(QTreeWidgetItem* node);
    void RemoveAllNodes();
    /// The top-level nodes.
    int NodeCount() const;
    QTreeWidgetItem* Node(int index) const;
    QTreeWidgetItem* FocusedNode() const;
    void SetFocusedNode(QTreeWidgetItem* node);
    bool IsSelected(const QTreeWidgetItem* node) const;
    QList<QTreeWidgetItem*> SelectedNodes() const;
    void SelectAll();
    QTreeWidget* Tree() const { return tree_; }

    /// A drag that started in this list.
    bool IsOwnDragSource(const QDropEvent& event) const;

    std::function<void(QTreeWidgetItem* node)> OnDoubleClick;
    /// Answers whether the drop would be taken.
    std::function<bool(QDragMoveEvent& event)> OnDragOver;
    std::function<void(QDropEvent& event)> OnDrop;
    std::function<void()> OnSelectionChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* tree_;
    QStringList columnNames_;
    int updateCount_ = 0;
};

} // namespace morvane
