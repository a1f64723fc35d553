#pragma once

#include <QLabel>

namespace morvane {

/// Shows a window below a point of the screen, or above its line of text when there is no room.
void ShowBelow(QWidget& window, QPoint point, int lineHeight);

/// A framed text that floats over an editor and never takes the focus.
class THintWindow : public QLabel {
public:
    THintWindow(QWidget* editor, Qt::TextFormat format);

    void SetColors(const QColor& text, const QColor& background);
};

} // namespace morvane
