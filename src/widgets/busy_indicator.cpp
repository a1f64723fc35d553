/*
 * Paints a faint ring with a highlighted arc that a timer moves on. Showing the widget starts the
 * timer and hiding it stops it, so a hidden indicator causes no wake-ups, and the angle carries on
 * from where it stopped.
 */
#include "widgets/busy_indicator.h"

#include "widgets/palettes.h"

#include <QPainter>

namespace morvane {
namespace {

constexpr int kFrameMs = 33;
// A full turn takes 360 / 12 = 30 frames of 33 ms, about one second.
constexpr int kDegreesPerFrame = 12;
constexpr int kArcDegrees = 100;
// QPainter counts arc angles in sixteenths of a degree.
constexpr int kArcUnitsPerDegree = 16;

} // namespace

TBusyIndicator::TBusyIndicator(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

void TBusyIndicator::showEvent(QShowEvent*) {
    timer_.start(kFrameMs, this);
}

void TBusyIndicator::hideEvent(QHideEvent*) {
    timer_.stop();
}

void TBusyIndicator::timerEvent(QTimerEvent*) {
    angle_ = (angle_ + kDegreesPerFrame) % 360;
    update();
}

void TBusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double thickness = width() / 9.0;
    // The pen is centred on the outline, so the inset keeps the stroke inside: at width 36 the pen
    // is 4 wide and its outer edge stays 2 from the border.
    const QRectF ring = QRectF(rect()).adjusted(thickness, thickness, -thickness, -thickness);
    painter.setPen(QPen(LineColor(palette()), thickness));
    painter.drawEllipse(ring);
    painter.setPen(QPen(palette().highlight(), thickness, Qt::SolidLine, Qt::RoundCap));
    // Positive angles run counter-clockwise in Qt, so the minus sign makes the arc turn clockwise.
    painter.drawArc(ring, -angle_ * kArcUnitsPerDegree, kArcDegrees * kArcUnitsPerDegree);
}

} // namespace morvane
