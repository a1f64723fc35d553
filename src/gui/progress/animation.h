#pragma once

#include "gui/frames/frame_base.h"

class QLabel;

namespace morvane {

/// A busy indicator with a text that covers a control while it waits for something.
class TfrmAnimate : public TfrmBase {
    Q_OBJECT

public:
    /// Hidden until it is started.
    explicit TfrmAnimate(QWidget* covered);

    void Start(const QString& text);
    void SetText(const QString& text);
    void Stop() { hide(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_;
};

/// Shows one busy indicator at a time, over whichever control is named.
class TAnimateManager {
public:
    TAnimateManager() = default;
    ~TAnimateManager() { Stop(); }
    Q_DISABLE_COPY_MOVE(TAnimateManager)

    /// The indicator is painted at once, for callers that keep the main thread busy.
    void Start(QWidget* control, const QString& text);
    void Stop();
    bool IsRunning() const { return !frame_.isNull(); }

private:
    QPointer<TfrmAnimate> frame_;
};

} // namespace morvane
