/*
 * Places a window near a point of the screen and dresses a label as a tooltip with adjustable
 * colours.
 */
#include "editor/control/hint_window.h"

#include <QScreen>

namespace morvane {

void ShowBelow(QWidget& window, QPoint point, int lineHeight) {
    const QRect screen = window.parentWidget()->screen()->availableGeometry();
    // With the screen's bottom at 1000, a point at y 980, a height of 100 and lines of 20 give
    // 860, so the window ends at 960, where the line of text begins.
    if (point.y() + window.height() > screen.bottom())
        point.ry() -= window.height() + lineHeight;
    // The left edge is applied last, so a window wider than the screen starts there.
    window.move(std::max(std::min(point.x(), screen.right() - window.width()), screen.left()), point.y());
    window.show();
}

THintWindow::THintWindow(QWidget* editor, Qt::TextFormat format) : QLabel(editor, Qt::ToolTip) {
    setTextFormat(format);
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
}

void THintWindow::SetColors(const QColor& text, const QColor& background) {
    QPalette colors = palette();
    colors.setColor(QPalette::ToolTipText, text);
    colors.setColor(QPalette::ToolTipBase, background);
    setPalette(colors);
}

} // namespace morvane
