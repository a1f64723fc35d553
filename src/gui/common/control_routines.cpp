/*
 * Offers independent helpers for controls, actions, tabs and trees. Only TTreeListState keeps
 * anything between calls: its constructor records the tree's state and its destructor applies it
 * to whatever nodes the tree then holds.
 */
#include "gui/common/control_routines.h"

#include "widgets/action.h"

#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace morvane {

bool IsControlAccessible(const QWidget* control) {
    return control && control->isEnabled() && control->isVisible();
}

bool IsCtrlDown() {
    // Asks for the keys as they are now, not as they were at the last event handled.
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

void CopyActionProperties(const TAction& source, TAction& target, bool withState) {
    target.setText(source.text());
    target.setToolTip(source.toolTip());
    target.setIcon(source.icon());
    target.setVisible(source.isVisible() && !source.icon().isNull());
    target.OnExecute = source.OnExecute;
    if (withState) {
        target.setEnabled(source.isEnabled());
        target.setShortcuts(source.shortcuts());
    }
}

QWidget* TabSheetAtPoint(const QTabWidget* tabs, const QPoint& point) {
    // The tab bar expects its own coordinates, hence the mapping. Where there is no tab the index
    // is -1, for which widget() returns null.
    return tabs ? tabs->widget(tabs->tabBar()->tabAt(tabs->tabBar()->mapFromParent(point))) : nullptr;
}

void SelectTabUnderDrag(QTabWidget& tabs) {
    tabs.tabBar()->setAcceptDrops(true);
    tabs.tabBar()->setChangeCurrentOnDrag(true);
}

void EnsureVisibleActivePage(QTabWidget& tabs) {
    if (tabs.currentIndex() >= 0 && tabs.isTabVisible(tabs.currentIndex()))
        return;
    // Picks the first visible page; if all are hidden, the current index stays as it is.
    for (int index = 0; index < tabs.count(); ++index) {
        if (tabs.isTabVisible(index)) {
            tabs.setCurrentIndex(index);
            return;
        }
    }
}

int ScaleValue(int value, int divisor, int multiplier) {
    // Dividing as double keeps the fraction: 10 / 4 * 2 gives 5, where whole numbers would give 4.
    return int(double(value) / divisor * multiplier);
}

int GetDevModePaperSize(int paperSizeSetting) {
    constexpr int kLetter = 1;
    constexpr int kA4 = 9;
    return paperSizeSetting == kLetter ? kLetter : kA4;
}

// KeyOf already uses keyOf_ while topKey_ is being set, so keyOf_ must stay declared before it. An
// empty tree gives an empty top key.
TTreeListState::TTreeListState(QTreeWidget& tree, TKeyOf keyOf)
    : tree_(tree), keyOf_(std::move(keyOf)), topKey_(KeyOf(tree.itemAt(0, 0))) {
    for (int index = 0; index < tree.topLevelItemCount(); ++index) {
        if (const QTreeWidgetItem* node = tree.topLevelItem(index); node->isExpanded() && !KeyOf(node).isEmpty())
            expandedKeys_.append(KeyOf(node));
    }
}

// Nodes are found again by key, so the tree may be refilled in between, but it must outlive this
// object. Nodes are only expanded here, never collapsed.
TTreeListState::~TTreeListState() {
    QTreeWidgetItem* top = nullptr;
    for (int index = 0; index < tree_.topLevelItemCount(); ++index) {
        QTreeWidgetItem* node = tree_.topLevelItem(index);
        if (expandedKeys_.contains(KeyOf(node)))
            node->setExpanded(true);
        if (!top && !topKey_.isEmpty() && KeyOf(node) == topKey_)
            top = node;
    }
    // Scrolls only after all the expanding, which would otherwise shift the rows again.
    if (top)
        tree_.scrollToItem(top, QAbstractItemView::PositionAtTop);
}

QString TTreeListState::KeyOf(const QTreeWidgetItem* node) const {
    if (!node)
        return {};
    return keyOf_ ? keyOf_(*node) : node->data(0, Qt::UserRole).toString();
}

} // namespace morvane
