#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace morvane {

/// A turning arc that shows that work of unknown length is under way. It turns while it is visible.
class TBusyIndicator : public QWidget {
    Q_OBJECT

public:
    explicit TBusyIndicator(int size, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBasicTimer timer_;
    int angle_ = 0;
};

} // namespace morvane
