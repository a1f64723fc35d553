#pragma once

#include <QPoint>
#include <QStringList>

#include <functional>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace morvane {

class TAction;

/// Whether the user can reach the control: it and its parents are enabled and visible.
bool IsControlAccessible(const QWidget* control);
bool IsCtrlDown();

/// Copies caption, hint, picture and handler; with the state also the enabling and the shortcuts. The target is
/// visible only when the source is and has a picture.
void CopyActionProperties(const TAction& source, TAction& target, bool withState);

/// The page whose tab lies at a point of the tab widget, or null.
QWidget* TabSheetAtPoint(const QTabWidget* tabs, const QPoint& point);
/// Makes the tab under the mouse the current one while something is dragged over the row of tabs.
void SelectTabUnderDrag(QTabWidget& tabs);
void EnsureVisibleActivePage(QTabWidget& tabs);

/// value / divisor * multiplier, cut towards zero.
int ScaleValue(int value, int divisor, int multiplier);
/// The printer's paper code for the reports' paper size setting.
int GetDevModePaperSize(int paperSizeSetting);

/// Notes which top-level nodes of a tree are expanded and which is at the top, and brings that back when it goes.
class TTreeListState {
public:
    using TKeyOf = std::function<QString(const QTreeWidgetItem&)>;

    /// Without a callback a node is known by its user data.
    explicit TTreeListState(QTreeWidget& tree, TKeyOf keyOf = {});
    ~TTreeListState();
    Q_DISABLE_COPY_MOVE(TTreeListState)

private:
    QString KeyOf(const QTreeWidgetItem* node) const;

    QTreeWidget& tree_;
    TKeyOf keyOf_;
    QString topKey_;
    QStringList expandedKeys_;
};

} // namespace morvane
