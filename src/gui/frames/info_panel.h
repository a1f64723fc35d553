#pragma once

#include "gui/frames/frame_base.h"

class QLabel;

namespace morvane {

/// Rich text for a label from plain text with line breaks, <b>bold</b> and <link>links</link>. Each link's target is
/// its index in links, which receives the links' texts.
QString LinkMarkupToHtml(const QString& text, QStringList& links);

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
