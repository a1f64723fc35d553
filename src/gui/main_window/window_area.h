#pragma once

#include "widgets/action.h"

#include <QMdiArea>

class QTabBar;

namespace morvane {

class TfmChild;

/// Holds the child windows, as tabs or as MDI frames, and has the commands that arrange and close them.
class TWindowArea : public QMdiArea {
    Q_OBJECT

public:
    TWindowArea(bool tabbed, QWidget* parent);

    bool IsTabbed() const { return viewMode() == TabbedView; }
    /// Each window may refuse.
    void CloseAll(const TfmChild* except = nullptr);
    void MinimizeAll();
    /// Horizontally the windows become strips, one above the other; vertically, columns.
    void Tile(Qt::Orientation orientation);
    /// Staggers the windows that are not minimized, the one in front last, each as large as the stagger leaves room
    /// for. QMdiArea's own cascade shrinks them to the size of their controls.
    void Cascade();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateTabActions();
    void ShowTabMenu(const QTabBar& tabs, const QPoint& point);

    TActionList* tabActions_;
};

} // namespace morvane
