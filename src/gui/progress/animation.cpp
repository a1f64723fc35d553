/*
 * Covers a control with a translucent veil, a busy indicator and a text. The frame is a child of
 * the control and follows its size through an event filter, while TAnimateManager creates and
 * deletes such frames, one at a time.
 */
#include "gui/progress/animation.h"

#include "widgets/busy_indicator.h"
#include "widgets/layouts.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace morvane {

TfrmAnimate::TfrmAnimate(QWidget* covered) : TfrmBase(covered), text_(new QLabel(this)) {
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    QVBoxLayout* column = NewColumn(this, kPageMargin, 10);
    column->addStretch();
    column->addWidget(new TBusyIndicator(40, this), 0, Qt::AlignHCenter);
    column->addWidget(text_);
    column->addStretch();
    setAttribute(Qt::WA_NoMousePropagation);
    // The frame lies in no layout of the control, so it must watch for resizing itself.
    covered->installEventFilter(this);
    hide();
}

void TfrmAnimate::Start(const QString& text) {
    SetText(text);
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

void TfrmAnimate::SetText(const QString& text) {
    text_->setText(text);
}

bool TfrmAnimate::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // False lets the control still handle its own event.
    return false;
}

void TfrmAnimate::paintEvent(QPaintEvent*) {
    QColor veil = palette().window().color();
    veil.setAlphaF(0.9F);
    QPainter(this).fillRect(rect(), veil);
}

void TAnimateManager::Start(QWidget* control, const QString& text) {
    Stop();
    if (!control)
        return;
    frame_ = new TfrmAnimate(control);
    frame_->Start(text);
    // Paints now, without waiting for the event loop.
    frame_->repaint();
}

void TAnimateManager::Stop() {
    // The QPointer becomes null on deletion, also when the control took the frame with it, so
    // repeated stops do nothing.
    delete frame_;
}

} // namespace morvane
