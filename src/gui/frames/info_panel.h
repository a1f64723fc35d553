#pragma once

#include "gui/frames/frame_base.h"

class QLabel;

namespace morvane {

/// A tinted notice. Its text is plain except for line breaks, <b>bold</b> and <link>links</link>.
class TfrmModernInfoPanel : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmModernInfoPanel(const QString& text = {}, QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);

    /// The links count from 0.
    std::function<void(int index, const QString& text)> OnLinkClick;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
    QString text_;
    QStringList links_;
};

} // namespace morvane
