#pragma once

#include <QLabel>

#include <functional>

namespace morvane {

/// A command shown as a link; the keyboard reaches it too.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLinkLabel(const QString& text = {}, QWidget* parent = nullptr);

    void Click();

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/// One line of plain text that is shortened to the room it has.
class TElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit TElidedLabel(Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
};

/// An icon of a fixed size that follows the icon theme and the enabled state; hidden while it has none.
class TIconLabel : public QWidget {
    Q_OBJECT

public:
    TIconLabel(int size, QWidget* parent);

    void SetIcon(const QIcon& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};

/// A hairline that separates parts of a window.
class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A wrapping plain-text label in the colour of secondary text.
QLabel* NewMutedLabel(const QString& text, QWidget* parent = nullptr);

/// Makes a widget's font bold, and larger by the factor.
void SetHeadingFont(QWidget* widget, double scale = 1.0);

} // namespace morvane
