/// Catches what a painter draws as filled and stroked outlines, so that vector formats that Qt does not write
/// (encapsulated PostScript, enhanced metafiles, VML) can be written from the same drawing as the pictures.
#pragma once

#include <QBrush>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>

#include <memory>
#include <vector>

namespace morvane {

/// One outline in device coordinates, with what fills and strokes it; text comes as outlines of its glyphs.
struct TVectorShape {
    QPainterPath Path;
    /// Invalid for no fill.
    QColor Fill;
    /// Invalid for no outline.
    QColor Stroke;
    double StrokeWidth = 1;
};

class TVectorCapture : public QPaintDevice {
public:
    TVectorCapture(int width, int height);
    ~TVectorCapture() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<TVectorShape>& Shapes() const { return shapes_; }
    void Add(TVectorShape shape) { shapes_.push_back(std::move(shape)); }

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_, height_;
    std::vector<TVectorShape> shapes_;
    std::unique_ptr<QPaintEngine> engine_;
};

QByteArray WriteEps(const TVectorCapture& capture);
QByteArray WriteEmf(const TVectorCapture& capture);
QByteArray WriteVml(const TVectorCapture& capture, const QString& title);

} // namespace morvane
