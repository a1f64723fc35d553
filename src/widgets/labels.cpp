/*
 * Small widgets that mostly paint themselves, taking font, palette and enabled state afresh at
 * each paint, so a change of theme needs no stored colours to be renewed. In the link, mouse and
 * keyboard both end in Click, which runs the handler guarded.
 */
#include "widgets/labels.h"

#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QKeyEvent>
#include <QPainter>

namespace morvane {

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Repaints the label when the mouse enters or leaves, which the underline in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TLinkLabel::Click() {
    // The handler may replace itself, so it runs from a copy.
    if (isEnabled())
        RunGuarded(std::function(OnClick));
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    // Accepting the left press brings the matching release here; other buttons pass on to the
    // parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        Click();
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Click();
    else
        QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont linkFont = font();
    linkFont.setUnderline(isEnabled() && (underMouse() || hasFocus()));
    painter.setFont(linkFont);
    painter.setPen(palette().color(isEnabled() ? QPalette::Link : QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

TElidedLabel::TElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// A width of 0 lets a layout squeeze the label below the length of its text, which paintEvent then
// shortens.
QSize TElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void TElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    // Shortened only while painting, so text() still returns the whole text and a wider label
    // shows more of it.
    painter.drawText(area, int(alignment()), fontMetrics().elidedText(text(), mode_, area.width()));
}

TIconLabel::TIconLabel(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
    hide();
}

void TIconLabel::SetIcon(const QIcon& icon) {
    icon_ = icon;
    // A null icon hides the widget, and a later one brings it back.
    setVisible(!icon.isNull());
    update();
}

void TIconLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icon_.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

TBevel::TBevel(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    // Only the thickness is fixed; the length is left to the layout.
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), LineColor(palette()));
}

QLabel* NewMutedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Scales the font the widget has now, so calls add up: 10 points by 1.2 give 12, and a second call
// 14.4.
void SetHeadingFont(QWidget* widget, double scale) {
    QFont font = widget->font();
    font.setWeight(QFont::DemiBold);
    font.setPointSizeF(font.pointSizeF() * scale);
    widget->setFont(font);
}

} // namespace morvane
