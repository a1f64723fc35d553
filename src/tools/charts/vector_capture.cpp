/*
 * Lets a QPainter draw on a device that keeps shapes instead of pixels. The painter gets the
 * engine from the device, tells it of changes in pen, brush and transform, and the engine turns
 * the drawing calls it records into paths. These are mapped to device coordinates and appended to
 * the capture in painting order, so later shapes lie over earlier ones. An invalid colour means
 * that a fill or an outline is left out.
 */
#include "tools/charts/vector_capture.h"

#include <QPaintEngine>
#include <QTextItem>
#include <QtEndian>

namespace morvane {
namespace {

/// The colour that stands for a brush on a shape. A gradient across the plot area, which gives each bar its colour,
/// is taken where the shape's middle stands on it; any other gradient is drawn in the colour of its middle.
QColor BrushColor(const QBrush& brush, const QRectF& bounds = {}) {
    if (brush.style() == Qt::NoBrush)
        return {};
    if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty()) {
        const auto& stops = gradient->stops();
        // The bounds are valid only with a width and a height above zero, so a level or upright
        // line takes the middle stop below instead.
        if (gradient->type() == QGradient::LinearGradient && gradient->coordinateMode() == QGradient::LogicalMode &&
            bounds.isValid()) {
            const auto* linear = static_cast<const QLinearGradient*>(gradient);
            const QLineF axis(linear->start(), linear->finalStop());
            const QPointF along = bounds.center() - axis.p1();
            const double length = axis.length();
            // Projects the middle of the shape onto the axis, as a fraction of its length. With an
            // axis from (0,0) to (200,0) and a bar centred at x = 50, it is 50 * 200 / 40000 =
            // 0.25.
            const double place = length > 0 ? (along.x() * axis.dx() + along.y() * axis.dy()) / (length * length) : 0;
            // The last stop at or before the place wins, without blending: with stops at 0, 0.2
            // and 0.5, a place of 0.25 takes the colour at 0.2. A place before the first stop
            // takes the first colour.
            QColor colour = stops.front().second;
            for (const QGradientStop& stop : stops) {
                if (stop.first <= place)
                    colour = stop.second;
            }
            return colour;
        }
        return stops.at(stops.size() / 2).second;
    }
    return brush.color().alpha() == 0 ? QColor() : brush.color();
}

class TCaptureEngine : public QPaintEngine {
public:
    // QPainter emulates what an engine does not claim; with all features claimed, gradients and
    // transforms arrive as they were set.
    explicit TCaptureEngine(TVectorCapture& capture) : QPaintEngine(AllFeatures), capture_(capture) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // The painter reports only what has changed, so the last pen, brush and transform are kept for
    // the shapes that follow.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }

    // The bounds are taken before the transform, in the coordinates in which a logical gradient is
    // laid out.
    void drawPath(const QPainterPath& path) override { Add(path, BrushColor(brush_, path.boundingRect())); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // A polyline stays open and unfilled, even when a brush is set.
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Add(path, mode == PolylineMode ? QColor() : BrushColor(brush_, path.boundingRect()));
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> real(points, points + count);
        drawPolygon(real.data(), count, mode);
    }
    void drawRects(const QRectF* rects, int count) override {
        // Each rectangle becomes a shape of its own, so that a gradient across the plot gives each
        // its own colour.
        for (int index = 0; index < count; ++index) {
            QPainterPath path;
            path.addRect(rects[index]);
            drawPath(path);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int index = 0; index < count; ++index) {
            QPainterPath path(lines[index].p1());
            path.lineTo(lines[index].p2());
            Add(path, {});
        }
    }
    void drawEllipse(const QRectF& rect) override {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    }
    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        QPainterPath path;
        path.addText(origin, item.font(), item.text());
        // Glyph outlines are filled with the pen's colour and get no stroke.
        const QColor colour = pen_.style() == Qt::NoPen ? QColor(Qt::black) : pen_.color();
        capture_.Add({transform_.map(path), colour, {}, 0});
    }
    // A chart draws no pictures of its own, only shapes and text.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    void Add(const QPainterPath& path, const QColor& fill) {
        // A line in the colours of its points has a gradient for a pen, which these formats draw in one colour.
        const QColor stroke = pen_.style() == Qt::NoPen ? QColor() : BrushColor(pen_.brush(), path.boundingRect());
        if (!fill.isValid() && !stroke.isValid())
            return;
        // A pen of width 0 is a hairline, drawn as 1. Other widths grow with the square root of
        // the area scale: a transform that doubles both axes has the determinant 4, so a pen of 2
        // becomes 4.
        const double width = pen_.widthF() <= 0 ? 1 : pen_.widthF() * std::sqrt(std::abs(transform_.determinant()));
        capture_.Add({transform_.map(path), fill, stroke, width});
    }

    TVectorCapture& capture_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

} // namespace

// The engine only stores the reference here, so it does not matter that the capture is still being
// built.
TVectorCapture::TVectorCapture(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<TCaptureEngine>(*this)) {}

// Defined here, where QPaintEngine is a complete type, as deleting engine_ needs.
TVectorCapture::~TVectorCapture() = default;

QPaintEngine* TVectorCapture::paintEngine() const {
    return engine_.get();
}

int TVectorCapture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    // Pixels at 96 to the inch of 25.4 mm, in whole numbers: 960 pixels are 254 mm. It must agree
    // with the resolution below, by which a font of 12 points comes out 16 pixels high.
    case PdmWidthMM: return width_ * 254 / 960;
    case PdmHeightMM: return height_ * 254 / 960;
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

} // namespace morvane
