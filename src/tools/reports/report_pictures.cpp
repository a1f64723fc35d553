/*
 * Draws a report's built-in pictures as 16 by 16 GIFs, recognises the format of picture bytes and
 * keeps loaded pictures for the whole process. ReportResource turns a name into bytes,
 * TReportGraphic decodes such bytes, and the list from CommonGraphics owns the result under its
 * name and source. Callers get bare pointers that the list keeps ownership of.
 */
#include "tools/reports/report_pictures.h"

#include "platform/errors.h"
#include "platform/files/file.h"
#include "tools/images/raster_writers.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace morvane {
namespace {

using TDrawing = void (*)(QPainter&);

void Tick(QPainter& painter) {
    painter.setPen(QPen(QColor(0x1E, 0x8C, 0x2D), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}}));
}

void Cross(QPainter& painter) {
    painter.setPen(QPen(QColor(0xC8, 0x28, 0x28), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
}

/// A round blue button with a white arrow in the given direction.
void Arrow(QPainter& painter, int degrees) {
    painter.setPen(QPen(QColor(0x2F, 0x4E, 0x9A), 1));
    painter.setBrush(QColor(0x5E, 0x7D, 0xC2));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    // Moving the origin to the button's centre makes the rotation turn the arrow in place; the
    // circle is already drawn and stays as it is.
    painter.translate(8, 8);
    painter.rotate(degrees);
    QPainterPath head;
    head.moveTo(4, 0);
    head.lineTo(-1, -4);
    head.lineTo(-1, 4);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(head);
    painter.drawRect(QRectF(-4, -1.2, 4, 2.4));
}

void Previous(QPainter& painter) {
    Arrow(painter, 180);
}
void Next(QPainter& painter) {
    Arrow(painter, 0);
}
void Chapter(QPainter& painter) {
    // Angles run clockwise, as y grows downwards, so -90 turns the right-pointing arrow upwards.
    Arrow(painter, -90);
}

QByteArray Draw(TDrawing drawing) {
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    // The painter must let go of the image before it is encoded.
    painter.end();
    return EncodeGif(image);
}

} // namespace

TReportGraphic::TReportGraphic(QByteArray bytes) : bytes_(std::move(bytes)) {
    QBuffer buffer(&bytes_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is asked for before read(), since QImageReader may no longer report it
    // afterwards.
    extension_ = QString::fromLatin1(reader.format()).toLower();
    if (extension_.isEmpty() || !reader.read(&image_))
        throw EError("Cannot detect image format");
    if (extension_ == "jpeg")
        extension_ = "jpg";
}

void TReportGraphic::SaveToFile(const QString& path) const {
    TOutputFile file(path);
    file.Write(bytes_);
    file.Close();
}

const TReportGraphic* TCommonGraphicList::FindPicture(const QString& name, quint8 source) const {
    for (const TGraphicResource& item : items_) {
        if (item.Name == name && item.Source == source)
            return item.Picture.get();
    }
    return nullptr;
}

const TReportGraphic* TCommonGraphicList::Add(const QString& name, quint8 source,
                                              std::unique_ptr<TReportGraphic> picture) {
    // A second picture with the same name and source is appended too, and FindPicture keeps
    // returning the first. The returned pointer stays valid when the vector grows, because the
    // picture itself lives on the heap.
    items_.push_back({std::move(picture), name, source});
    return items_.back().Picture.get();
}

TCommonGraphicList& CommonGraphics() {
    static TCommonGraphicList graphics;
    return graphics;
}

QByteArray ReportResource(const QString& name) {
    static const std::pair<const char*, TDrawing> kDrawings[] = {
        {"YES", Tick}, {"NO", Cross}, {"PREV", Previous}, {"CHAPTER", Chapter}, {"NEXT", Next}};
    for (const auto& [resource, drawing] : kDrawings) {
        if (name == QLatin1String(resource))
            return Draw(drawing);
    }
    throw EError(QString("The program has no resource \"%1\"").arg(name));
}

} // namespace morvane
