#pragma once

#include <QWidget>

namespace morvane {

/// The window shown while the program starts, and as its About box.
class TfmSplash : public QWidget {
    Q_OBJECT

public:
    explicit TfmSplash(const QString& resourceName);

    /// Lets a click, Enter, Escape or the loss of activation close the window.
    void SetClosable(bool closable) { closable_ = closable; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Dismiss();

    bool closable_ = false;
};

} // namespace morvane
